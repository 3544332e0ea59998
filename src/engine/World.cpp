#include "engine/World.h"

#include <algorithm>
#include <typeinfo>

#include "engine/CaughtException.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UiHitLists.h"

namespace engine {

World& World::Get() {
  // Never destroyed: static teardown order must not matter.
  static World* world = new World;
  return *world;
}

Scene& World::DefaultScene() {
  if (activeScene == nullptr) {
    if (scenes.empty()) {
      scenes.push_back(std::make_unique<Scene>("Main"));
      firstScene = scenes.back().get();
    }
    activeScene = scenes.front().get();
  }
  return *activeScene;
}

Scene* World::BuildScene(const std::string& name, SceneLoad* load) {
  if (Scene* existing = SceneManager::GetScene(name)) {
    if (load != nullptr) {
      load->state_->scene = existing;
      load->state_->done = true;
    }
    return existing;
  }
  auto it = builders.find(name);
  if (it == builders.end()) {
    Log::Error("no scene registered under the name " + name);
    if (load != nullptr) {
      load->state_->failed = true;
      load->state_->done = true;
    }
    return nullptr;
  }
  scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes.back().get();
  if (firstScene == nullptr) firstScene = scene;
  // Objects the builder makes without a parent belong to the new scene.
  Scene* previous = activeScene;
  activeScene = scene;
  SceneManager::Builder build = it->second;  // the builder may register scenes
  build(*scene);
  activeScene = previous != nullptr ? previous : scene;
  if (load != nullptr) {
    load->state_->scene = scene;
    load->state_->done = true;
  }
  return scene;
}

void World::LoadPendingScenes() {
  std::vector<PendingLoad> loads = std::move(pendingLoads);
  pendingLoads.clear();
  for (auto& p : loads) BuildScene(p.name, &p.load);
}

void World::UnloadNow(Scene* scene) {
  while (!scene->roots_.empty()) DestroyGameObjectNow(scene->roots_.back().get());
  if (activeScene == scene) activeScene = firstScene != scene ? firstScene : nullptr;
  if (firstScene == scene) firstScene = nullptr;
  std::erase_if(scenes, [scene](const auto& s) { return s.get() == scene; });
}

namespace {

// Places in the update list: by order, then creation serial.
bool Before(int order, uint64_t serial, int otherOrder, uint64_t otherSerial) {
  return order != otherOrder ? order < otherOrder : serial < otherSerial;
}

template <class E>
bool EntryBefore(const E& a, const E& b) {
  return Before(a.order, a.serial, b.order, b.serial);
}

}  // namespace

void World::Register(Component* c) {
  c->serial_ = nextSerial_++;
  c->sortedOrder_ = c->updateOrder_;
  c->registered_ = true;
  // A class already met without a hook of its own is not walked once to learn it again.
  if (!noOwnHooks_.empty()) {
    const std::type_info* type = &typeid(*c);
    if (const auto it = noOwnHooks_.find(type); it != noOwnHooks_.end()) {
      if ((it->second & 1) != 0) c->ownUpdate_ = false;
      if ((it->second & 2) != 0) c->ownLateUpdate_ = false;
    }
  }
  Relist(c);
}

namespace {

void CollectComponents(const GameObject& g, std::vector<Component*>& out) {
  for (const auto& c : g.Components()) out.push_back(c.get());
  for (size_t i = 0; i < g.ChildCount(); ++i) CollectComponents(*g.Child(i), out);
}

}  // namespace

void World::RenewCreationOrder(GameObject& copy) {
  std::vector<Component*>& all = renewing_;
  all.clear();
  CollectComponents(copy, all);
  // A copy's components are mostly met in the order they were made.
  const auto bySerial = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
  if (!std::is_sorted(all.begin(), all.end(), bySerial)) std::sort(all.begin(), all.end(), bySerial);
  // Only ones in no list: a listed one would lose its place in it.
  for (Component* c : all)
    if (c->registered_ && !c->listed_[0] && !c->listed_[1] && !c->listed_[2]) c->serial_ = nextSerial_++;
}

void World::NoteNoOwnHook(const Component* c, bool late) {
  const std::type_info* type = &typeid(*c);
  noOwnHooks_[type] |= static_cast<uint8_t>(late ? 2 : 1);
}

void World::Unregister(Component* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  c->live_ = false;
  for (int list = 0; list < 3; ++list)
    if (c->listed_[static_cast<size_t>(list)]) Remove(list, c);
  if (c->reorderPending_) {
    c->reorderPending_ = false;
    std::erase(reordered_, c);
  }
}

void World::Reorder(Component* c) {
  if (!c->registered_ || c->reorderPending_) return;
  c->reorderPending_ = true;
  reordered_.push_back(c);
  orderDirty_ = true;
}

void World::Relist(Component* c) {
  const bool live = c->registered_ && c->IsActiveAndEnabled();
  c->live_ = live;
  const std::array<bool, 3> wanted{live && !c->started_, live && c->started_ && c->ownUpdate_ && !c->asleep_,
                                   live && c->started_ && c->ownLateUpdate_};
  for (int list = 0; list < 3; ++list) {
    const auto at = static_cast<size_t>(list);
    if (wanted[at] == c->listed_[at]) continue;
    // The start walk takes the started ones out in one sweep when it ends.
    if (list == kStartList && c->started_ && startWalk_) continue;
    if (wanted[at]) {
      Insert(list, c);
    } else {
      Remove(list, c);
    }
  }
}

void World::Insert(int list, Component* c) {
  auto& items = lists_[static_cast<size_t>(list)].items;
  const int order = c->sortedOrder_;
  const uint64_t serial = c->serial_;
  // Most joins are the newest component of their order: look from the back.
  auto at = items.end();
  if (!items.empty() && !Before(items.back().order, items.back().serial, order, serial))
    at = std::partition_point(items.begin(), items.end(),
                              [&](const Entry& e) { return Before(e.order, e.serial, order, serial); });
  List& l = lists_[static_cast<size_t>(list)];
  c->listed_[static_cast<size_t>(list)] = true;
  if (at != items.end() && at->c == nullptr && at->order == order && at->serial == serial) {
    // Its own place, left when it went (a chip that slept wakes): nothing moves.
    at->c = c;
    --l.gaps;
    return;
  }
  items.insert(at, Entry{order, serial, c});
  ++l.version;
}

void World::Remove(int list, Component* c) {
  auto& items = lists_[static_cast<size_t>(list)].items;
  const int order = c->sortedOrder_;
  const uint64_t serial = c->serial_;
  auto at = std::partition_point(items.begin(), items.end(),
                                 [&](const Entry& e) { return Before(e.order, e.serial, order, serial); });
  if (at == items.end() || at->c != c)  // never expected: the list's order is kept
    at = std::find_if(items.begin(), items.end(), [c](const Entry& e) { return e.c == c; });
  // The entry stays as a gap with its place: no entry moves, so a walk
  // under way keeps its index, and the component taking its place again
  // (a sleeper woken) fills it. Gaps go between walks (Compact).
  if (at != items.end()) {
    at->c = nullptr;
    ++lists_[static_cast<size_t>(list)].gaps;
  }
  c->listed_[static_cast<size_t>(list)] = false;
}

void World::Compact(List& l) {
  if (l.gaps == 0) return;
  std::erase_if(l.items, [](const Entry& e) { return e.c == nullptr; });
  l.gaps = 0;
  ++l.version;
}

void World::Move(Component* c, int newOrder) {
  const std::array<bool, 3> listed = c->listed_;
  for (int list = 0; list < 3; ++list)
    if (listed[static_cast<size_t>(list)]) Remove(list, c);
  c->sortedOrder_ = newOrder;
  for (int list = 0; list < 3; ++list)
    if (listed[static_cast<size_t>(list)]) Insert(list, c);
}

void World::SortIfDirty() {
  if (!orderDirty_) return;
  orderDirty_ = false;
  std::vector<Component*> moved = std::move(reordered_);
  reordered_.clear();
  if (moved.size() <= 8) {
    for (Component* c : moved) {
      c->reorderPending_ = false;
      if (c->sortedOrder_ != c->updateOrder_) Move(c, c->updateOrder_);
    }
    return;
  }
  // Many at once (a board being built): one sort of each list is cheaper
  // than moving each, and as the places are unique it gives the same lists.
  for (Component* c : moved) {
    c->reorderPending_ = false;
    c->sortedOrder_ = c->updateOrder_;
  }
  for (List& l : lists_) {
    Compact(l);
    for (Entry& e : l.items) e.order = e.c->sortedOrder_;
    std::sort(l.items.begin(), l.items.end(), EntryBefore<Entry>);
    ++l.version;
  }
}

template <class Visit>
void World::Walk(int list, Visit visit) {
  List& l = lists_[static_cast<size_t>(list)];
  uint64_t version = l.version;
  // Entries move only with a new version (a gap left or filled moves none).
  const Entry* at = l.items.data();
  const Entry* end = at + l.items.size();
  while (at != end) {
    const Entry& e = *at++;
    Component* c = e.c;
    if (c == nullptr) continue;  // a gap
    const int order = e.order;
    const uint64_t serial = e.serial;
    visit(c);
    if (version != l.version) {
      // The list changed under the walk: go on after the one just visited.
      version = l.version;
      const auto next = std::partition_point(l.items.begin(), l.items.end(), [&](const Entry& x) {
        return !Before(order, serial, x.order, x.serial);
      });
      at = l.items.data() + (next - l.items.begin());
      end = l.items.data() + l.items.size();
    }
  }
}

void World::RunUpdates() {
  SortIfDirty();
  // Components added during the pass wait for the next frame.
  const uint64_t limit = nextSerial_;
  // The lists hold only live components, and the update list only started
  // ones, so the walks need not ask again; a base hook relists its own.
  // Gaps go while no walk runs, once there are enough to be worth a pass.
  for (List& l : lists_)
    if (l.gaps > 16 && l.gaps * 4 > l.items.size()) Compact(l);
  startWalk_ = true;
  Walk(kStartList, [this, limit](Component* c) {
    if (c->serial_ >= limit || !c->awoken_) return;
    c->started_ = true;
    Relist(c);
    try {
      c->Start();
    } catch (...) {
      CaughtException::Report("Start", *c);
    }
  });
  startWalk_ = false;
  // Each started one left where it stood, so the walk never moved the list's
  // tail once per start; every started one goes, none that waits.
  List& starting = lists_[static_cast<size_t>(kStartList)];
  const size_t before = starting.items.size();
  std::erase_if(starting.items, [](const Entry& e) {
    if (e.c == nullptr) return true;
    if (!e.c->started_) return false;
    e.c->listed_[static_cast<size_t>(kStartList)] = false;
    return true;
  });
  starting.gaps = 0;
  if (starting.items.size() != before) ++starting.version;
  Walk(kUpdateList, [](Component* c) {
    try {
      c->Update();
    } catch (...) {
      CaughtException::Report("Update", *c);
    }
  });
}

void World::RunLateUpdates() {
  Walk(kLateList, [](Component* c) {
    try {
      c->LateUpdate();
    } catch (...) {
      CaughtException::Report("LateUpdate", *c);
    }
  });
}

void World::RunEndOfFrameCallbacks() {
  std::vector<std::function<void()>> calls = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& fn : calls) {
    try {
      fn();
    } catch (...) {
      CaughtException::Report("an end-of-frame call");
    }
  }
}

void World::QueueDestroy(Object* object, double delay) {
  if (delay <= 0 && !object->destroying_) {
    object->destroying_ = true;
    if (auto* c = dynamic_cast<Component*>(object)) {
      Relist(c);
      UiHitLists::Changing(c);  // a UI part on its way out is hit no more
    } else if (auto* go = dynamic_cast<GameObject*>(object); go != nullptr && go->Parent() != nullptr) {
      go->Parent()->ChildrenChanged();  // a layout leaves it out from now on
    }
  }
  pendingDestroy_.push_back({WeakRef<Object>(object), Time::TimeSinceStart() + std::max(0.0, delay)});
}

void World::RunDeferredDestruction() {
  // Destroy hooks may ask for more destruction; those go in the same pass.
  for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
    std::vector<Pending> due, later;
    for (auto& p : pendingDestroy_)
      (p.at <= Time::TimeSinceStart() + Time::kEpsilon ? due : later).push_back(p);
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& p : due)
      if (Object* o = p.object.Get()) DestroyNow(o);
  }
  std::vector<std::string> unloads = std::move(pendingUnloads);
  pendingUnloads.clear();
  for (const auto& name : unloads)
    if (Scene* s = SceneManager::GetScene(name)) UnloadNow(s);
  SortIfDirty();
}

void World::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectNow(go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(c);
  }
}

void World::DestroyGameObjectNow(GameObject* go) {
  WeakRef<GameObject> alive(go);
  std::function<void(GameObject*)> notify = [&](GameObject* g) {
    g->destroying_ = true;
    for (auto& l : destroyListeners_) l(g);
    for (size_t i = 0; i < g->children_.size(); ++i) notify(g->children_[i].get());
  };
  notify(go);
  go->RunDestroyHooks();
  if (!alive) return;  // a hook destroyed it already
  std::function<void(GameObject*)> unregister = [&](GameObject* g) {
    for (auto& c : g->components_) Unregister(c.get());
    for (auto& child : g->children_) unregister(child.get());
  };
  unregister(go);
  std::unique_ptr<GameObject> owned = go->Detach();
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  WeakRef<Component> alive(c);
  c->destroying_ = true;
  Relist(c);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  Routines::StopOwnedBy(c);
  if (c->awoken_) {
    c->awoken_ = false;
    c->OnDestroy();
  }
  if (!alive || go == nullptr) return;
  Unregister(c);
  std::erase_if(go->components_, [c](const auto& p) { return p.get() == c; });
}

void World::Clear() {
  pendingLoads.clear();
  pendingUnloads.clear();
  pendingDestroy_.clear();
  endOfFrame_.clear();
  while (!scenes.empty()) UnloadNow(scenes.back().get());
  if (persistent) {
    while (!persistent->roots_.empty()) DestroyGameObjectNow(persistent->roots_.back().get());
    persistent.reset();
  }
  activeScene = nullptr;
  firstScene = nullptr;
  builders.clear();
  for (List& l : lists_) {
    for (const Entry& e : l.items)
      if (e.c != nullptr) e.c->listed_ = {};
    l.items.clear();
    l.gaps = 0;
    ++l.version;
  }
  for (Component* c : reordered_) c->reorderPending_ = false;
  reordered_.clear();
  orderDirty_ = false;
}

}  // namespace engine
