#include "engine/UiHitLists.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/ResetRegistry.h"
#include "engine/Scene.h"
#include "engine/UiChanges.h"
#include "engine/UiClip.h"

namespace engine {
namespace {

// A root canvas that is drawn, with what orders it.
struct Drawn {
  Canvas* canvas;
  Camera* camera;
  bool overlay;
  float depth;
  uint64_t cameraSerial;
  int layer;
  int order;
};

// A mask area: its object and the mask area around it (-1: none).
struct Clip {
  GameObject* go;
  int outer;
  Rect rect{};
  bool reaches = false;  // the point is inside it and every area around it
};

struct Entry {
  Graphic* graphic;
  int clip;  // the nearest mask area above it, -1: none
};

// One canvas's share of the lists, topmost element first.
struct Block {
  Canvas* canvas;
  Camera* camera;
  size_t firstEntry, endEntry;
  size_t firstClip, endClip;
};

struct Lists {
  std::vector<Canvas*> canvases;  // enabled, in no order
  std::vector<Drawn> drawn;
  std::vector<Block> blocks;      // topmost canvas first
  std::vector<Entry> entries;
  std::vector<Clip> clips;
  bool built = false;
  uint64_t builtAt = 0;  // UiChanges::OrderCount
  uint64_t raycasts = 0;
};

Lists& L() {
  static Lists* lists = new Lists;
  return *lists;
}

bool DrawnBefore(const Drawn& a, const Drawn& b) {
  const auto ka = std::make_tuple(a.overlay, a.overlay ? 0.0f : a.depth, a.overlay ? 0 : a.cameraSerial, a.layer, a.order);
  const auto kb = std::make_tuple(b.overlay, b.overlay ? 0.0f : b.depth, b.overlay ? 0 : b.cameraSerial, b.layer, b.order);
  if (ka != kb) return ka < kb;
  const GameObject* ga = a.canvas->gameObject();
  const GameObject* gb = b.canvas->gameObject();
  if (ga != gb) return TreeOrderBefore(ga, gb);
  return ComponentIndex(a.canvas) < ComponentIndex(b.canvas);
}

// Lists the raycast targets under `go` in hierarchy order, as the drawing
// walks them; subtrees that hold no raycast target are not entered.
void Walk(GameObject* go, const CanvasGroup::Effect& parent, int clip, Lists& l) {
  if (!go->ActiveInHierarchy() || !go->HoldsHitTargets()) return;
  const CanvasGroup::Effect e = CanvasGroup::Combine(parent, go);
  if (e.blocksRaycasts)
    for (const auto& c : go->Components())
      if (auto* g = As<Graphic>(c.get()); g != nullptr && g->raycastTarget && g->IsActiveAndEnabled())
        l.entries.push_back({g, clip});
  if (go->ChildCount() == 0) return;
  int inner = clip;
  if (UiClip::Clips(go)) {
    l.clips.push_back({go, clip});
    inner = static_cast<int>(l.clips.size()) - 1;
  }
  for (size_t i = 0; i < go->ChildCount(); ++i) Walk(go->Child(i), e, inner, l);
}

void Build(Lists& l) {
  l.drawn.clear();
  l.blocks.clear();
  l.entries.clear();
  l.clips.clear();
  for (Canvas* c : l.canvases) {
    if (!c->raycastTarget || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    Camera* cam = c->RenderCamera();
    if (cam != nullptr && !(cam->IsActiveAndEnabled() && cam->Draws(c->gameObject()->Layer()))) continue;
    l.drawn.push_back({c, cam, cam == nullptr, cam != nullptr ? static_cast<float>(cam->depth) : 0.0f,
                       cam != nullptr ? cam->CreationSerial() : 0, c->SortingLayerId(), c->SortingOrder()});
  }
  std::sort(l.drawn.begin(), l.drawn.end(), DrawnBefore);
  for (auto it = l.drawn.rbegin(); it != l.drawn.rend(); ++it) {
    Block b{it->canvas, it->camera, l.entries.size(), 0, l.clips.size(), 0};
    GameObject* go = it->canvas->gameObject();
    // Groups above the canvas count too.
    const GameObject* above = go->Parent();
    Walk(go, above != nullptr ? CanvasGroup::EffectAt(above) : CanvasGroup::Effect{}, -1, l);
    b.endEntry = l.entries.size();
    b.endClip = l.clips.size();
    // Later in the hierarchy is on top.
    std::reverse(l.entries.begin() + static_cast<std::ptrdiff_t>(b.firstEntry), l.entries.end());
    l.blocks.push_back(b);
  }
  l.built = true;
  l.builtAt = UiChanges::OrderCount();
}

const ClassStateReset kClassStateReset{"UiHitLists", &UiHitLists::ResetClassState};

}  // namespace

void UiHitLists::Join(Component* part) {
  if (auto* c = As<Canvas>(part)) L().canvases.push_back(c);
  Changing(part);
}

void UiHitLists::Leave(Component* part) {
  if (auto* c = As<Canvas>(part)) std::erase(L().canvases, c);
  Changing(part);
}

void UiHitLists::Changing(Component* part) {
  // A group or a mask over no target changes no hit.
  if (part->gameObject()->HoldsHitTargets() || As<Canvas>(part) != nullptr) UiChanges::Reordered();
}

void UiHitLists::Raycast(Vec2 screen, std::vector<RaycastResult>& out, bool topOnly) {
  Lists& l = L();
  ++l.raycasts;
  out.clear();
  if (!l.built || l.builtAt != UiChanges::OrderCount()) Build(l);
  for (const Block& b : l.blocks) {
    Canvas* c = b.canvas;
    Camera* cam = b.camera;
    // One on its way out (destroyed this frame) is hit no more.
    if (!c->IsActiveAndEnabled()) continue;
    if (cam != nullptr && !cam->PixelRect().Contains(screen)) continue;
    c->RefreshLayout();
    // The mask areas, outer ones first: one that does not hold the point
    // hides every element under it.
    for (size_t i = b.firstClip; i < b.endClip; ++i) {
      Clip& k = l.clips[i];
      const Clip* outer = k.outer >= 0 ? &l.clips[static_cast<size_t>(k.outer)] : nullptr;
      k.reaches = false;
      if (outer != nullptr && !outer->reaches) continue;
      const std::optional<Rect> own = UiClip::OwnClip(k.go);
      if (!own) continue;
      k.rect = outer != nullptr ? UiClip::Intersect(outer->rect, *own) : *own;
      k.reaches = k.rect.Contains(screen);
    }
    for (size_t i = b.firstEntry; i < b.endEntry; ++i) {
      const Entry& e = l.entries[i];
      if (e.clip >= 0 && !l.clips[static_cast<size_t>(e.clip)].reaches) continue;
      Graphic* g = e.graphic;
      if (!g->IsActiveAndEnabled() || !g->HitBy(screen, *c)) continue;
      out.push_back({g->gameObject(), g, c, cam});
      if (topOnly) return;
    }
  }
}

uint64_t UiHitLists::RaycastCount() { return L().raycasts; }

void UiHitLists::ResetClassState() {
  Lists& l = L();
  l.canvases.clear();
  l.drawn.clear();
  l.blocks.clear();
  l.entries.clear();
  l.clips.clear();
  l.built = false;
  l.builtAt = 0;
  l.raycasts = 0;
  UiChanges::ResetClassState();
}

namespace {

int Depth(const GameObject* g) {
  int d = 0;
  for (; g->Parent() != nullptr; g = g->Parent()) ++d;
  return d;
}

size_t SceneIndex(const Scene* s) {
  const std::vector<Scene*> loaded = SceneManager::LoadedScenes();
  return static_cast<size_t>(std::find(loaded.begin(), loaded.end(), s) - loaded.begin());
}

}  // namespace

size_t ComponentIndex(const Component* c) {
  const auto& comps = c->gameObject()->Components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == c) return i;
  return comps.size();
}

bool TreeOrderBefore(const GameObject* a, const GameObject* b) {
  if (a == b) return false;
  int da = Depth(a), db = Depth(b);
  // An object comes after the objects above it.
  for (; da > db; --da)
    if ((a = a->Parent()) == b) return false;
  for (; db > da; --db)
    if ((b = b->Parent()) == a) return true;
  while (a->Parent() != b->Parent()) {
    a = a->Parent();
    b = b->Parent();
  }
  if (a->Parent() == nullptr && a->GetScene() != b->GetScene())
    return SceneIndex(a->GetScene()) < SceneIndex(b->GetScene());
  return a->SiblingIndex() < b->SiblingIndex();
}

}  // namespace engine
