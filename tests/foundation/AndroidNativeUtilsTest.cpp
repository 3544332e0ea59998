/*
 * Checks through the engine's own clipboard and text components that copied text can be read back,
 * and that a toast replaces the one before it and ends on time while game time stands still.
 */
#include <gtest/gtest.h>

#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/AndroidNativeUtils.h"
#include "support/EngineFixture.h"

namespace {

using AndroidNativeUtilsTest = EngineTest;

TEST_F(AndroidNativeUtilsTest, CopiedTextReachesTheClipboard) {
  AndroidNativeUtils::SetTextToClipboard("0123abcd");
  EXPECT_EQ(engine::Clipboard::GetText(), "0123abcd");
}

TEST_F(AndroidNativeUtilsTest, ToastShowsItsTextForItsTimeEvenWhileTheGameIsPaused) {
  engine::Time::SetTimeScale(0);
  AndroidNativeUtils::ShowToast("first");
  AndroidNativeUtils::ShowToast("Copied");  // takes the first one's place
  engine::Engine::Step();
  engine::GameObject* toast = AndroidNativeUtils::CurrentToast();
  ASSERT_NE(toast, nullptr);
  auto texts = toast->GetComponentsInChildren<engine::Text>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "Copied");

  const int frames = static_cast<int>(AndroidNativeUtils::kToastSeconds / engine::Time::FixedStep());
  // One frame has already run, so this stops about four frames short of the toast's end and the
  // next ten pass it; the margins absorb the truncated frame count.
  engine::Engine::StepFrames(frames - 5);
  EXPECT_NE(AndroidNativeUtils::CurrentToast(), nullptr);
  engine::Engine::StepFrames(10);
  EXPECT_EQ(AndroidNativeUtils::CurrentToast(), nullptr);
}

}  // namespace
