#include <cstdio>

int main() {
  std::puts("No scenes exist yet.");
  return 0;
}
