/*
 * Builds one table of palette entries on first use and answers lookups from it. BuildTable writes
 * the plain rows itself and takes chips from ChipKey and obstacles from BlockKey, which derive
 * picture, tint and caption from the level code. Find and Items hand out pointers into that table,
 * and MakePicture turns an entry into a scene object. Table order is the order in which Items
 * returns a row, so moving a line in BuildTable moves the item.
 */
#include "editor/MapToolSelectObjectKeys.h"

#include <algorithm>
#include <map>

#include "board/pieces/PieceSprites.h"
#include "editor/MapToolSlotKeys.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "level/BoardCodeTable.h"
#include "level/LevelText.h"
#include "level/MapBoardData.h"

namespace {

using MenuType = MapToolMainMenu::MenuType;
using engine::Color;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.6f, 0.6f, 0.65f, 1};
constexpr Color kGreen{0.35f, 0.8f, 0.4f, 1};
constexpr Color kPurple{0.7f, 0.45f, 0.9f, 1};
constexpr Color kOrange{1, 0.65f, 0.25f, 1};
constexpr Color kSteel{0.55f, 0.6f, 0.75f, 1};

// Takes an index from 0, while the codes count colours from 1, so callers subtract 1. An index out
// of range gives the first name, which means the name list must not be empty.
std::string ColourWord(int id) {
  const auto& names = PieceSprites::ColorNames();
  return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)] : names[0];
}

// The picture of an obstacle kind, from its level code.
MapToolSelectObjectKey BlockKey(const std::string& code) {
  // Starts as an entry of the palette's own row with the jail picture, which a family with no line
  // below keeps.
  MapToolSelectObjectKey k{code, MenuType::Obstacle, "", "block/jail", kWhite, ""};
  const std::vector<std::string> parts = LevelText::Split(code, '.');
  // Reads a single character as a number, so H2 at index 1 gives 2. A part that is too short gives
  // 1; a character that is no digit is not caught.
  const auto digit = [](const std::string& s, std::size_t i) { return i < s.size() ? s[i] - '0' : 1; };
  const std::string& family = parts[0];
  if (family == "O1") k.sprite = "block/jail";
  // From here some families read parts[1], and O11 also parts[2], without a size check, so their
  // codes must have those parts.
  if (family == "O2") k.sprite = "block/crunky/" + parts[1];
  if (family == "O3") k.sprite = "block/factory/" + ColourWord(digit(parts[1], 0) - 1);
  if (family == "O4") k.sprite = "block/crow";
  if (family == "O5") k.sprite = "block/rescue";
  if (family == "O6") k.sprite = "block/pastrybag";
  if (family == "O7") k.sprite = "block/magicalcrow";
  if (family == "O9") k.sprite = "block/slime";
  if (family == "O10") k.sprite = "block/milkcarton";
  if (family == "O12") k.sprite = "block/pocket";
  if (family == "O8") {
    // O8.H<hits>[.C1|.B<n>], or a treasure O8.<G|S|B><hits>.T1
    k.list = "O8";
    // O8.H2.C1 becomes block/dig/2/collect, and O8.S2.T1 becomes block/dig/2/treasure/2. O8.H2.B5
    // becomes block/dig/2/bomb with the caption 5; the caption takes all characters after the B,
    // so longer numbers work too.
    const int hits = digit(parts[1], 1);
    k.sprite = "block/dig/" + std::to_string(hits);
    if (parts.size() == 3 && parts[2] == "C1") k.sprite += "/collect";
    if (parts.size() == 3 && parts[2][0] == 'B') {
      k.sprite += "/bomb";
      k.caption = parts[2].substr(1);
    }
    if (parts.size() == 3 && parts[2][0] == 'T') {
      const char group = parts[1][0];
      k.sprite += "/treasure/" + std::string(group == 'G' ? "1" : group == 'S' ? "2" : "3");
    }
  }
  if (family == "O11") {
    k.list = "O11";
    k.sprite = "block/drink/" + ColourWord(digit(parts[1], 0) - 1) + "/" + std::to_string(digit(parts[2], 1));
  }
  if (family == "O13") {
    k.list = "O13";
    // The colours share one picture and differ by tint: 0 stays white, and 2 takes ChipColor(1).
    const int colour = digit(parts[1], 0);
    k.sprite = "block/numberchoc/1";
    k.tint = colour == 0 ? kWhite : PieceSprites::ChipColor(colour - 1);
  }
  return k;
}

// "N3", "N2H", "N0W", "E", "R": the chip pictures.
MapToolSelectObjectKey ChipKey(const std::string& code) {
  MapToolSelectObjectKey k{code, MenuType::Block, "", "", kWhite, ""};
  if (code == "R") {
    k.sprite = "ui/round";
    k.tint = kGrey;
    k.caption = "?";
  } else if (code == "E") {
    k.sprite = "cell/hole";
    k.caption = "E";
  } else if (code == "N0W") {
    k.sprite = "chip/rainbow";
  } else if (code == "N0L") {
    k.sprite = "chip/candy";
  } else if (code == "N0D") {
    k.sprite = "chip/bringdown";
  } else if (code == "N0O") {
    k.sprite = "chip/cracker";
  } else if (code == "N0R") {
    k.sprite = "chip/green/chameleon";
  } else {
    // N3 gives '3' - '1' = 2, the third colour name, and N2H adds /hbomb to the second. The N0
    // codes must be matched above, because their 0 would give -1 and fall back to the first
    // colour.
    k.sprite = "chip/" + ColourWord(code[1] - '1');
    if (code.size() == 3) k.sprite += code[2] == 'H' ? "/hbomb" : code[2] == 'V' ? "/vbomb" : "/bomb";
  }
  return k;
}

std::vector<MapToolSelectObjectKey> BuildTable() {
  std::vector<MapToolSelectObjectKey> t;
  auto add = [&t](std::string key, MenuType tab, std::string list, std::string sprite, Color tint = kWhite,
                  std::string caption = "") {
    t.push_back({std::move(key), tab, std::move(list), std::move(sprite), tint, std::move(caption)});
  };

  // Cells.
  add("SLOT", MenuType::Slot, "", "cell/light", kWhite, "");
  add("B1", MenuType::Slot, "", "block/rockcandy/1");
  add("B2", MenuType::Slot, "", "block/rockcandy/2");
  add("J", MenuType::Slot, "", "cell/jelly");
  add("MK", MenuType::Slot, "", "cell/milk");
  add("SlotMoving", MenuType::Slot, "", "ui/panel", kSteel, "Move");
  add("SlotRotation", MenuType::Slot, "", "ui/panel", kSteel, "Turn");

  // Directions, generators, gates and the marks over a cell.
  add("Eraser", MenuType::Direction, "", "icon/cross");
  add("G", MenuType::Direction, "", "ui/round", kGreen, "G");
  add("GS", MenuType::Direction, "", "ui/round", kPurple, "GS");
  add("GateEnter", MenuType::Direction, "", "cell/exit", kGreen, "IN");
  add("GateExit", MenuType::Direction, "", "cell/exit", kOrange, "OUT");
  const char* arrows[4][2] = {{"DD", "\u2193"}, {"DR", "\u2192"}, {"DL", "\u2190"}, {"DU", "\u2191"}};
  // Each arrow makes two entries, such as DD and DDL. The list "-" keeps the locked one out of the
  // palette's row, while Find still returns it.
  for (const auto& [key, arrow] : arrows) {
    add(key, MenuType::Direction, "", "ui/round", kWhite, arrow);
    // The locked form the drop-lock toggle selects: a red badge.
    add(std::string(key) + "L", MenuType::Direction, "-", "ui/round", Color{1, 0.45f, 0.45f, 1}, arrow);
  }
  add("BDS", MenuType::Direction, "", "chip/bringdown", kWhite, "S");
  add("BDE", MenuType::Direction, "", "chip/bringdown", kGrey, "E");
  // The four Img keys are used three times: as items here, as the list of the rows below, and in
  // the direction palette's Panels, which compares them with the clicked name. A rename has to
  // reach all three.
  add("ImgRibbon", MenuType::Direction, "", "block/ribbon");
  add("ImgYarn", MenuType::Direction, "", "block/yarn");
  add("ImgRail", MenuType::Direction, "", "ui/bar", kSteel, "Rail");
  add("ImgTunnel", MenuType::Direction, "", "ui/panel/dark", kWhite, "TN");
  add("Tutorial", MenuType::Direction, "", "icon/star");
  add("Safe", MenuType::Direction, "", "icon/check");
  for (int r = 1; r <= MapToolSlotKeys::kRibbons; ++r) {
    // Pads to two digits: 1 gives RBN01 and 10 gives RBN10.
    add("RBN" + std::string(r < 10 ? "0" : "") + std::to_string(r), MenuType::Direction, "ImgRibbon", "block/ribbon",
        kWhite, MapToolSlotKeys::RibbonPiece(r));
  }
  add("YARN", MenuType::Direction, "ImgYarn", "block/yarn");
  for (int n = 1; n <= MapToolSlotKeys::kKnots; ++n) {
    add("KNOT." + std::to_string(n), MenuType::Direction, "ImgYarn", "block/knot", kWhite, std::to_string(n));
  }
  for (int n = 1; n <= MapToolSlotKeys::kClothButtons; ++n) {
    add("CBTN." + std::to_string(n), MenuType::Direction, "ImgYarn", "ui/round", kOrange, std::to_string(n));
  }
  add("Rail", MenuType::Direction, "ImgRail", "ui/bar", kSteel, "Rail");
  for (int n = 1; n <= MapToolSlotKeys::kRailImages; ++n) {
    add("RI" + std::to_string(n), MenuType::Direction, "ImgRail", "ui/bar", kSteel, std::to_string(n));
  }
  for (int n = 1; n <= MapToolSlotKeys::kTunnels; ++n) {
    add("TN" + std::to_string(n), MenuType::Direction, "ImgTunnel", "ui/panel/dark", kWhite, std::to_string(n));
  }

  // Chips.
  add("Eraser", MenuType::Block, "", "icon/cross");
  for (const char* code : {"R", "E"}) t.push_back(ChipKey(code));
  // The suffix is the outer loop, so the six plain colours come first, then six chips for each
  // suffix, 24 in all.
  for (const char* letter : {"", "H", "V", "B"}) {
    for (int c = 1; c <= 6; ++c) t.push_back(ChipKey("N" + std::to_string(c) + letter));
  }
  for (const char* code : {"N0W", "N0L", "N0R", "N0D", "N0O"}) t.push_back(ChipKey(code));

  // Obstacles: every kind with a level code, the families in their side lists.
  add("Eraser", MenuType::Obstacle, "", "icon/cross");
  add("WH", MenuType::Obstacle, "", "wall/h");
  add("WV", MenuType::Obstacle, "", "wall/v");
  std::map<std::string, bool> familyItem;
  // Walks the enum by number up to NumberChocolate_6, so a kind added after that one is not listed
  // until this bound moves. Kinds without a level code are skipped.
  for (int k = 1; k <= static_cast<int>(IBlockType::NumberChocolate_6); ++k) {
    const auto kind = static_cast<IBlockType>(k);
    const std::string code = BoardCodeTable::BlockCode(kind);
    if (code.empty()) continue;
    MapToolSelectObjectKey entry = BlockKey(code);
    if (!entry.list.empty() && !familyItem[entry.list]) {
      // The family's own item opens its side list.
      familyItem[entry.list] = true;
      // The first O8 entry is copied into an item with the key O8 and an empty list, which puts it
      // in the main row; the obstacle palette's SetSubList compares against that key. The original
      // is added after it with its list intact.
      MapToolSelectObjectKey opener = entry;
      opener.key = entry.list;
      opener.list = "";
      opener.caption = "...";
      t.push_back(opener);
    }
    t.push_back(std::move(entry));
  }

  // Rescue figures, and the common picture the badge shows while one is chosen.
  add("Eraser", MenuType::Collect, "", "icon/cross");
  add("RB", MenuType::Collect, "-", "block/rescue");
  for (int w = 1; w <= 8; ++w) {
    // Width and height stay within one digit, so the key reads only one way: 2 by 3 gives RB23
    // with the caption 2x3. Sizes that map to Null are left out.
    for (int h = 1; h <= 8; ++h) {
      if (MapBoardData::RescueSizeOf(w, h) == RescueGingerManSize::Null) continue;
      add("RB" + std::to_string(w) + std::to_string(h), MenuType::Collect, "", "block/rescue", kWhite,
          std::to_string(w) + "x" + std::to_string(h));
    }
  }
  return t;
}

}  // namespace

// Built once and not changed afterwards, so the pointers from Find and Items stay valid while the
// program runs.
const std::vector<MapToolSelectObjectKey>& MapToolSelectObjectKeys::All() {
  static const std::vector<MapToolSelectObjectKey> table = BuildTable();
  return table;
}

// Returns the first match in table order. Eraser is listed under four tabs, so its tab here is
// Direction, but the picture is the same in each.
const MapToolSelectObjectKey* MapToolSelectObjectKeys::Find(const std::string& key) {
  for (const MapToolSelectObjectKey& k : All()) {
    if (k.key == key) return &k;
  }
  return nullptr;
}

std::vector<const MapToolSelectObjectKey*> MapToolSelectObjectKeys::Items(MenuType tab, const std::string& list) {
  std::vector<const MapToolSelectObjectKey*> out;
  for (const MapToolSelectObjectKey& k : All()) {
    if (k.tab == tab && k.list == list) out.push_back(&k);
  }
  return out;
}

engine::GameObject* MapToolSelectObjectKeys::MakePicture(const std::string& key, engine::GameObject* parent,
                                                         engine::Vec2 size, bool takesHits) {
  const MapToolSelectObjectKey* k = Find(key);
  // Checked before anything is created, so an unknown key leaves no empty object under the parent.
  if (k == nullptr) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(key, parent);
  auto* image = go->AddComponent<engine::Image>(k->sprite);
  image->SetColor(k->tint);
  image->raycastTarget = takesHits;
  engine::RectTransform::Of(go)->SetSizeDelta(size);
  if (!k->caption.empty()) {
    engine::GameObject* label = engine::GameObject::Create("Caption", go);
    auto* text = label->AddComponent<engine::Text>(k->caption);
    // For a size of 50 by 50, G gets font size 22 and OUT gets 15. The length is in bytes, so an
    // arrow, three bytes in UTF-8, takes the smaller factor.
    text->fontSize = static_cast<int>(std::min(size.x, size.y) * (k->caption.size() > 2 ? 0.3f : 0.45f));
    text->SetColor(k->sprite.starts_with("ui/") || k->sprite.starts_with("cell/") ? engine::Color{0.15f, 0.1f, 0.2f, 1}
                                                                                  : kWhite);
    // The caption lies over the picture and would otherwise take the hits meant for it or for the
    // cell below.
    text->raycastTarget = false;
    engine::RectTransform::Of(label)->SetSizeDelta(size);
  }
  return go;
}
