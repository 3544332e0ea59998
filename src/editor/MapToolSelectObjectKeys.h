#pragma once
// Every palette key of the level editor with its tab, the side list that
// holds it and its picture. The pictures are the game's own piece pictures
// (PieceSprites), tinted, with a short caption where the editor needs a mark
// the game draws no picture for (a generator, a drop arrow, a rail piece).
// The cell views draw their layers from the same table, so a cell shows what
// the palette showed.
#include <string>
#include <vector>

#include "editor/MapToolMainMenu.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

struct MapToolSelectObjectKey {
  std::string key;
  MapToolMainMenu::MenuType tab = MapToolMainMenu::MenuType::Slot;
  // The side list that holds the item ("O8", "ImgRail", ...); "" for the
  // palette's own row. "-" for a key that has a picture but no item.
  std::string list;
  std::string sprite;
  engine::Color tint;
  std::string caption;
};

class MapToolSelectObjectKeys {
 public:
  static const std::vector<MapToolSelectObjectKey>& All();
  // Nothing for a key the table lacks.
  static const MapToolSelectObjectKey* Find(const std::string& key);
  // The items of a tab's row (list "") or of one of its side lists.
  static std::vector<const MapToolSelectObjectKey*> Items(MapToolMainMenu::MenuType tab, const std::string& list);

  // A picture of the key as a child of `parent`, `size` across, named after
  // the key; nullptr for a key the table lacks. Pictures of cell layers take
  // no pointer hits, so the cell under them does.
  static engine::GameObject* MakePicture(const std::string& key, engine::GameObject* parent, engine::Vec2 size,
                                         bool takesHits);
};
