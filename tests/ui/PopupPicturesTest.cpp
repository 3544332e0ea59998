// Draws every popup kind with a view headless and writes its picture to
// <GAME_TEST_OUTPUT or the test temp dir>/popup-<Kind>.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/HeadlessBackend.h"
#include "engine/Screen.h"
#include "foundation/LocalizingStringManager.h"
#include "support/EngineFixture.h"
#include "support/PictureFolder.h"
#include "support/PopupProbe.h"
#include "ui/IPopupData.h"
#include "ui/PopupList.h"
#include "ui/PopupLiteTutorial.h"
#include "ui/PopupManager.h"
#include "ui/PopupViews.h"

namespace {

std::string Lang(const std::string& key) { return LocalizingStringManager::Instance()->GetLangValue(key); }

const std::map<PopupType, std::pair<std::string, std::string>>& CommonSamples() {
  static const std::map<PopupType, std::pair<std::string, std::string>> samples{
      {PopupType::PopupCommonYesNo, {Lang("POPUP_RATING_TITLE"), Lang("POPUP_RATING_DESC")}},
      {PopupType::PopupCommonInfo, {Lang("POPUP_UPDATED_LEVEL_TITLE"), Lang("POPUP_UPDATED_LEVEL_DESC")}},
      {PopupType::PopupCommonAlarm, {"Error", "Sorry, Map board data is lost"}},
  };
  return samples;
}

// The start popup of level 7; the other kinds need none.
PopupDataPtr SamplePayload(PopupType type) {
  if (type == PopupType::PopupGameStart) return std::make_shared<PopupDataGameStart>(7);
  return {};
}

class PopupPicturesTest : public EngineTest {
 protected:
};

}  // namespace

TEST_F(PopupPicturesTest, EveryKindDrawsItsPanelAndWritesItsPicture) {
  engine::HeadlessBackend backend;
  const int w = engine::Screen::kDesignWidth, h = engine::Screen::kDesignHeight;
  engine::Screen::SetSize(w, h);
  popuptest::EnsureEventSystem();
  PopupManager* popups = PopupManager::Instance();
  backend.StepFrames(1);
  // The list client's popup shows only with the promoted title's banner.
  popuptest::LoadPromotionList();
  const std::vector<PopupType> kinds = popups->m_PopupList->listPopupType;
  ASSERT_GE(kinds.size(), 40u);
  // The panel's middle part in pixels, top row first.
  const int x0 = (w - static_cast<int>(PopupViews::kPanelWidth)) / 2 + 20;
  const int x1 = (w + static_cast<int>(PopupViews::kPanelWidth)) / 2 - 20;
  const int y0 = (h - static_cast<int>(PopupViews::kPanelHeight)) / 2 + 20;
  const int y1 = (h + static_cast<int>(PopupViews::kPanelHeight)) / 2 - 20;
  for (PopupType type : kinds) {
    const std::string name(PopupTypeName(type));
    SCOPED_TRACE(name);
    popups->CloseAllPopup(false);
    backend.StepFrames(1);
    // The common kinds with the texts one of their openers gives.
    const auto sample = CommonSamples().find(type);
    Popup* popup = sample != CommonSamples().end()
                       ? popups->OpenCommonPopup(type, sample->second.first, sample->second.second)
                       : popups->Open(type, true, {}, {}, {}, false, false, false, false, false, true, SamplePayload(type));
    ASSERT_NE(popup, nullptr);
    if (auto* tutorial = dynamic_cast<PopupLiteTutorial*>(popup)) tutorial->SetData(0);
    // The goal banner is a strip that slides in after the scene's veil.
    const bool banner = type == PopupType::PopupGameMessageStart;
    // The level's end popups slide their panel up for two seconds.
    const bool slides = type == PopupType::PopupGameOver || type == PopupType::PopupGameOverCollectInfo ||
                        type == PopupType::PopupGameQuit;
    backend.StepFrames(banner ? 150 : slides ? 110 : popuptest::kSettleFrames);
    const std::vector<uint8_t> pixels = backend.Render(w, h);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
    auto at = [&](int x, int y) {
      const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
      return (uint32_t{pixels[i]} << 16) | (uint32_t{pixels[i + 1]} << 8) | pixels[i + 2];
    };
    const uint32_t outside = at(4, 4);
    std::set<uint32_t> colours;
    int unlike = 0, total = 0;
    const int bx0 = banner ? 0 : x0, bx1 = banner ? w : x1, by0 = banner ? 0 : y0, by1 = banner ? h : y1;
    for (int y = by0; y < by1; y += 3)
      for (int x = bx0; x < bx1; x += 3) {
        colours.insert(at(x, y));
        unlike += at(x, y) != outside ? 1 : 0;
        ++total;
      }
    EXPECT_GT(colours.size(), 30u);   // a panel, a title and buttons, not a flat fill
    if (!banner) {
      EXPECT_GT(unlike, total * 9 / 10);  // the panel covers its place
    }
    EXPECT_TRUE(backend.RenderToPng(testsupport::PictureFolder() + "popup-" + name + ".png", w, h));
  }
}
