#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int>* destroyed = nullptr;
struct Destroy {
  void operator()(int t) const { destroyed->push_back(t); }
};

}  // namespace

// The cache holds bytes, not counts: large textures push out the least
// recently used ones, small ones pile up to the same budget.
TEST(TextureCache, KeepsItsBytesWithinTheBudgetDroppingTheLeastRecentlyUsed) {
  std::vector<int> gone;
  destroyed = &gone;
  size_t left = 0;
  {
    // 10 x 10 textures are 400 bytes: ten fill the budget.
    engine::TextureCache<std::string, int, Destroy> cache(4000);
    for (int i = 0; i < 10; ++i) cache.Add("t" + std::to_string(i), i, 10, 10);
    EXPECT_EQ(cache.Bytes(), 4000u);
    EXPECT_TRUE(gone.empty());
    // t0 and t1 used again: the next drop takes t2 to t5 (down to 3/4 of the budget with room for it).
    ASSERT_NE(cache.Find("t0"), nullptr);
    ASSERT_NE(cache.Find("t1"), nullptr);
    cache.Add("t10", 10, 10, 10);
    EXPECT_EQ(gone, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_LE(cache.Bytes(), 3000u);
    EXPECT_NE(cache.Find("t0"), nullptr);
    EXPECT_EQ(cache.Find("t2"), nullptr);
    // A texture as large as the budget is kept alone.
    gone.clear();
    cache.Add("big", 99, 50, 20);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 4000u);
    EXPECT_EQ(gone.size(), 7u);
    // Many small ones never pass the budget.
    for (int i = 0; i < 1000; ++i) {
      cache.Add("s" + std::to_string(i), 1000 + i, 3, 7);
      ASSERT_LE(cache.Bytes(), 4000u) << i;
    }
    left = cache.Count();
    gone.clear();
  }
  EXPECT_EQ(gone.size(), left);  // the rest freed as the cache goes
  destroyed = nullptr;
}
