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

// What the frame under way drew stays even past the budget (dropping it
// would make it again at once, every frame); the next frame may drop it.
// Entries unused since a reading of the use count can be swept out.
TEST(TextureCache, KeepsWhatTheFrameDrewAndSweepsWhatWentUnused) {
  std::vector<int> gone;
  destroyed = &gone;
  {
    engine::TextureCache<std::string, int, Destroy> cache(4000);
    cache.BeginFrame();
    for (int i = 0; i < 10; ++i) cache.Add("t" + std::to_string(i), i, 10, 10);
    cache.Add("t10", 10, 10, 10);  // all eleven drawn this frame
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(cache.Bytes(), 4400u);
    cache.BeginFrame();
    ASSERT_NE(cache.Find("t3"), nullptr);
    cache.Add("t11", 11, 10, 10);  // room made below 3/4 of the budget, t3 kept
    EXPECT_EQ(gone, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_LE(cache.Bytes(), 3000u);
    EXPECT_NE(cache.Find("t3"), nullptr);
    // A smaller budget (a smaller screen) applies at the next texture.
    gone.clear();
    cache.BeginFrame();
    cache.SetBudget(1000);
    cache.Add("t12", 12, 10, 10);
    EXPECT_EQ(gone, (std::vector<int>{6, 7, 8, 9, 10, 11, 3}));
    EXPECT_EQ(cache.Count(), 1u);
    // The sweep: of what is there at a reading, what goes unused after it.
    cache.Add("t13", 13, 10, 10);
    const uint64_t mark = cache.Clock();
    ASSERT_NE(cache.Find("t12"), nullptr);
    gone.clear();
    cache.DropUnusedSince(mark);
    EXPECT_EQ(gone, std::vector<int>{13});
    EXPECT_NE(cache.Find("t12"), nullptr);
    EXPECT_EQ(cache.Bytes(), 400u);
  }
  destroyed = nullptr;
}
