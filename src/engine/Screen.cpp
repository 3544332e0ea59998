#include "engine/Screen.h"

namespace engine {
namespace {
int g_width = Screen::kDesignWidth;
int g_height = Screen::kDesignHeight;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
void Screen::SetSize(int width, int height) {
  g_width = width > 0 ? width : 1;
  g_height = height > 0 ? height : 1;
}

}  // namespace engine
