// Draws the editor's side panels headless on the editor's desktop canvas
// and writes the picture to <GAME_TEST_OUTPUT or the test temp dir>/editor-panels.png.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "EditorPanelFixture.h"
#include "board/pieces/PieceSprites.h"
#include "editor/MapToolGeneratorMenu.h"
#include "editor/MapToolGeneratorSpecialMenu.h"
#include "editor/MapToolMainMenuCollect.h"
#include "editor/MapToolMainMenuDrop.h"
#include "editor/MapToolMainMenuMode.h"
#include "editor/MapToolMainMenuSlotSubMenuMoving.h"
#include "editor/MapToolMovingButton.h"
#include "engine/HeadlessBackend.h"
#include "support/PictureFolder.h"
#include "ui/SceneMapTool.h"

namespace {

// Fills the level data and five editor panels with sample values, renders the canvas off screen
// and checks that the middle of each panel holds many different colours. The panels share one
// canvas and the board of MapData::main, so the data is set before the refresh calls that show it.
// Frames are stepped before the pixels are read, and the same scene is then saved as a PNG to look
// at.
class PanelPicturesTest : public EditorPanelTest {};

// Each panel draws a framed box with its rows, not a flat fill, where it stands.
TEST_F(PanelPicturesTest, ThePanelsDrawTheirRowsOnTheEditorsCanvas) {
  engine::HeadlessBackend backend;
  PieceSprites::Register();
  const int w = SceneMapTool::kCanvasWidth, h = SceneMapTool::kCanvasHeight;
  MapData::main->collectBlocks[0] = MapDataCollectBlock("O1", 12);
  MapData::main->collectBlocks[1] = MapDataCollectBlock("J", 0);
  Board().dropBlockProb = {20, 20, 20, 20, 20, 0};
  MapToolGeneratorMenu* normal = MapToolGeneratorMenu::Create(canvas, {-715, 130});
  MapToolGeneratorSpecialMenu* special = MapToolGeneratorSpecialMenu::Create(canvas, {-260, 130});
  MapToolMainMenuCollect::Create(canvas, {180, 130});
  MapToolMainMenuDrop::Create(canvas, {600, 240});
  MapToolMainMenuMode::CreateParams(canvas, {600, -190});
  for (const BoardPosition p : {BoardPosition(2, 8), BoardPosition(6, 8)}) {
    // Each cell goes into the board data and, separately, into the panel's numbering. (2, 8) comes
    // first, so it is refreshed below as number 1.
    Board().AddGeneratorDropList(p);
    normal->numbering.AddGeneratorList(p);
  }
  Board().SetGeneratorDropBlock(BoardPosition(2, 8), 0, "N3");
  Board().SetGeneratorDropBlock(BoardPosition(2, 8), 1, "N5V");
  normal->RefreshFromMapData(2, 8, 1);
  special->numbering.AddGeneratorList(BoardPosition(4, 8));
  special->SetProb(1, "N1", 60);
  special->SetProb(1, "N0W", 40);
  backend.StepFrames(2);
  special->RefreshFromMapData(4, 8, 1);
  backend.StepFrames(2);
  const std::vector<uint8_t> pixels = backend.Render(w, h);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
  // Four bytes per pixel, rows packed without gaps; the fourth byte is left out of the packed
  // colour.
  auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
    return (uint32_t{pixels[i]} << 16) | (uint32_t{pixels[i + 1]} << 8) | pixels[i + 2];
  };
  // Panel centres in pixels (top row first).
  const std::vector<std::pair<int, int>> centres = {{235, 320}, {690, 320}, {1130, 320}, {1550, 210}, {1550, 640}};
  // Canvas positions count from the middle with y upwards, pixels from the top left: the panel at
  // (-715, 130) is looked for at (950 - 715, 450 - 130) = (235, 320). Moving a panel means moving
  // its centre here too.
  for (const auto& [cx, cy] : centres) {
    std::set<uint32_t> colours;
    // Every third pixel of a 300 by 200 window gives 100 x 67 = 6700 samples.
    for (int y = cy - 100; y < cy + 100; y += 3)
      for (int x = cx - 150; x < cx + 150; x += 3) colours.insert(at(x, y));
    EXPECT_GT(colours.size(), 20u) << cx << "," << cy;
  }
  EXPECT_TRUE(backend.RenderToPng(testsupport::PictureFolder() + "editor-panels.png", w, h));
}

}  // namespace
