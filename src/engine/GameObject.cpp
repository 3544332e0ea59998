/*
 * Keeps the tree of objects: each one is owned by its parent's child list or, at the top, by its
 * scene's root list, and moving it hands that ownership over. Local position, rotation and scale
 * are the source of truth; the world position is worked out on demand, kept, and dropped down the
 * tree when something above changes. Changes to the tree or to the active flags also update the UI
 * hit counts, tell layout groups and run component hooks. Those hooks may call back in, so flags
 * are set before each call.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/LayoutGroup.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Turns about the z axis only and leaves z alone: (1, 0, 5) by 90 degrees gives (0, 1, 5), up to
// rounding. Zero degrees returns the input to the bit.
inline Vec3 Rotate2D(Vec3 p, float degrees) {
  if (degrees == 0) return p;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to zero gives 0 here instead of an infinity or NaN that would spread through
// later positions.
float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// a / 1 is a, to the bit: most objects are at scale 1, and the divisions
// (slow, and each level's wait on the one above it) are skipped there.
inline float Unscale(float a, float s) { return s == 1 ? a : SafeDiv(a, s); }

}  // namespace

GameObject::GameObject(std::string name) { name_ = std::move(name); }

GameObject::~GameObject() = default;

// A child takes over its parent's scene and active state directly. No hooks need to run, as a new
// object has no components yet.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (parent != nullptr) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
    parent->ChildrenChanged();
    return raw;
  }
  return CreateIn(std::move(name), World::Get().DefaultScene());
}

GameObject* GameObject::CreateIn(std::string name, Scene& scene) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  raw->scene_ = &scene;
  raw->activeInHierarchy_ = true;
  scene.roots_.push_back(std::move(owned));
  return raw;
}

void GameObject::Destroy(Object* object, double delay) {
  if (object == nullptr) return;
  World::Get().QueueDestroy(object, delay);
}

void GameObject::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  World::Get().DestroyNow(object);
}

// Moves a root and all below it to the persistent scene. The pointer is moved out before the
// erase, which would otherwise destroy the object.
void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  if (object->parent_ != nullptr) {
    Log::Warning("DontDestroyOnLoad works on root objects only: " + object->Name());
    return;
  }
  Scene& target = SceneManager::Persistent();
  if (object->scene_ == &target) return;
  auto& roots = object->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [object](const auto& p) { return p.get() == object; });
  if (it == roots.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  target.roots_.push_back(std::move(owned));
  // Each object keeps its own scene pointer, so the whole branch has to be rewritten.
  std::function<void(GameObject*)> setScene = [&](GameObject* g) {
    g->scene_ = &target;
    for (auto& c : g->children_) setScene(c.get());
  };
  setScene(object);
  if (object->hitTargets_ != 0) UiChanges::Reordered();
}

// --- transform

Vec3 GameObject::TransformPoint(Vec3 local) const {
  // Up the parents in a loop, each step the same float operations in the same order.
  Vec3 p = local;
  // Scale, then rotate, then move, at each level. With scale 2, 90 degrees and position (10, 0,
  // 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and then (10, 2, 0).
  for (const GameObject* g = this; g != nullptr; g = g->parent_) {
    p = {p.x * g->localScale_.x, p.y * g->localScale_.y, p.z * g->localScale_.z};
    p = Rotate2D(p, g->localEuler_.z) + g->localPosition_;
  }
  return p;
}

// Undoes TransformPoint from the outermost parent inwards, with the steps reversed: move, rotate,
// scale. On an axis of zero scale the result is 0, so a point does not survive the round trip
// there.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
  p = Rotate2D(p - localPosition_, -localEuler_.z);
  return {Unscale(p.x, localScale_.x), Unscale(p.y, localScale_.y), Unscale(p.z, localScale_.z)};
}

// Keeps the result and marks every ancestor as having a kept position below it. The climb can stop
// at the first marked one because a marked object's ancestors are always marked too.
Vec3 GameObject::WorkOutPosition() const {
  position_ = parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
  positionKnown_ = true;
  for (const GameObject* g = parent_; g != nullptr && !g->knownBelow_; g = g->parent_) g->knownBelow_ = true;
  return position_;
}

// Drops the kept position here and in each branch that holds one, clearing the marks on the way
// down. Skipping a marked child would leave it with a stale position and break the rule
// WorkOutPosition relies on.
void GameObject::TransformChanged(bool moved) {
  positionKnown_ = false;
  if (moved && hitTargets_ != 0) UiChanges::Bump();
  ++moves_;
  if (!wakeOnMove_.empty()) {
    // Moved out first: a woken component may ask again at once.
    std::vector<WeakRef<Component>> sleepers;
    sleepers.swap(wakeOnMove_);
    for (const auto& ref : sleepers)
      if (Component* c = ref.Get()) c->SetAsleep(false);
    sleepers.clear();
    if (wakeOnMove_.empty()) wakeOnMove_.swap(sleepers);  // keeps the capacity
  }
  if (!knownBelow_) return;  // nothing under it keeps a position
  knownBelow_ = false;
  for (const auto& child : children_) child->TransformChanged();
}

// Asks for one wake-up: TransformChanged empties the list when it fires, so a sleeper that wants
// the next move must ask again. Its earlier entry is dropped first, so it is listed once.
void GameObject::WakeOnMove(Component* sleeper) {
  // A kept position is what puts this object on the path of a parent's move.
  (void)Position();
  // One that is awake again (or gone) waits no more: the list stays short.
  std::erase_if(wakeOnMove_, [sleeper](const WeakRef<Component>& ref) {
    const Component* c = ref.Get();
    return c == nullptr || c == sleeper || !c->asleep_;
  });
  wakeOnMove_.emplace_back(sleeper);
}

void GameObject::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

// Angles are summed up the parents and not wrapped: 350 under 20 reads 370.
Vec3 GameObject::EulerAngles() const {
  return parent_ != nullptr ? parent_->EulerAngles() + localEuler_ : localEuler_;
}

void GameObject::SetEulerAngles(Vec3 e) { SetLocalEulerAngles(parent_ != nullptr ? e - parent_->EulerAngles() : e); }

Vec3 GameObject::LossyScale() const {
  if (parent_ == nullptr) return localScale_;
  const Vec3 ps = parent_->LossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// --- hierarchy

std::unique_ptr<GameObject> GameObject::Detach() {
  // The object must be in this list. A reverse iterator's base() points one past its element,
  // hence the step back: found at index 2 of 3, base() is the end and prev gives index 2. The
  // caller must keep the returned pointer, as dropping it destroys the object.
  auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  // From the back: what moves is mostly what was made or placed last (a new
  // copy leaving the scene's roots for its parent).
  const auto back = std::find_if(list.rbegin(), list.rend(), [this](const auto& p) { return p.get() == this; });
  const auto it = std::prev(back.base());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  if (parent_ != nullptr) parent_->ChildrenChanged();
  return owned;
}

void GameObject::ChildrenChanged() const {
  if (layoutGroup_ != nullptr) layoutGroup_->SetDirty();
}

// Places the object last among the new parent's children, or among its own scene's roots when the
// parent is null. Without worldPositionStays the local values are kept, so the object shifts with
// its new parent.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Such a move would close the parent chain into a ring, and every walk up it would run forever.
  if (parent != nullptr && (parent == this || parent->IsChildOf(this))) {
    Log::Warning("SetParent refused: " + Name() + " cannot be placed under its own child");
    return;
  }
  // Read while the old parent is still set, since all three depend on it.
  const Vec3 worldPos = Position();
  const Vec3 worldEuler = EulerAngles();
  const Vec3 worldScale = LossyScale();

  // Must come before parent_ changes, because Detach finds the owning list through it.
  std::unique_ptr<GameObject> owned = Detach();
  GameObject* oldParent = parent_;
  parent_ = parent;
  Scene* newScene = parent != nullptr ? parent->scene_ : scene_;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(owned));
    parent->ChildrenChanged();
  } else {
    newScene->roots_.push_back(std::move(owned));
  }
  if (hitTargets_ != 0) {
    // The UI parts below move with it.
    for (GameObject* g = oldParent; g != nullptr; g = g->parent_) g->hitTargets_ -= hitTargets_;
    // An ancestor shared by the old and new place loses the count and gets it back, so its total
    // stays right.
    for (GameObject* g = parent; g != nullptr; g = g->parent_) g->hitTargets_ += hitTargets_;
    UiChanges::Reordered();
  }
  // Its rectangle stands in another one now.
  if (GetComponent<RectTransform>() != nullptr) RectTransform::NoteRectChange();
  if (newScene != scene_) {
    std::function<void(GameObject*)> setScene = [&](GameObject* g) {
      g->scene_ = newScene;
      for (auto& c : g->children_) setScene(c.get());
    };
    setScene(this);
  }
  if (worldPositionStays) {
    // What SetPosition and SetEulerAngles work out, with one invalidation below.
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(worldPos) : worldPos;
    localEuler_ = parent != nullptr ? worldEuler - parent->EulerAngles() : worldEuler;
    const Vec3 ps = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0 it
    // gives 0.
    localScale_ = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
  }
  TransformChanged();
  // Comes last, so hooks that run here see the finished tree and transform.
  UpdateActiveInHierarchy(parent == nullptr || parent->activeInHierarchy_);
}

// Takes the first child of each name and does not go back to try a second one of the same name.
// "a/" finds the same object as "a"; an empty path finds nothing.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->Name() == part) {
        next = c.get();
        break;
      }
    if (next == nullptr) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  const int last = static_cast<int>(list.size()) - 1;
  // The target is the index after the move: in A, B, C, D, moving A to 2 gives B, C, A, D. Values
  // out of range go to the nearest end, which SetAsLastSibling uses.
  const int to = std::clamp(index, 0, last);
  if (from < 0 || from == to) return;
  std::unique_ptr<GameObject> owned = std::move(list[static_cast<size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
  if (hitTargets_ != 0) UiChanges::Reordered();
  if (parent_ != nullptr) parent_->ChildrenChanged();
}

// Every object holds the number of hit targets in its whole branch, so a change has to be added
// all the way up.
void GameObject::CountHitTargets(int delta) {
  for (GameObject* g = this; g != nullptr; g = g->parent_) g->hitTargets_ += delta;
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// True at any depth, but not for the object itself, which is why SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

// --- active state

void GameObject::SetActive(bool active) {
  // activeSelf_ is the object's own switch. Under an inactive parent it can be turned on without
  // any hook running; that happens once the parent becomes active.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (parent_ != nullptr) parent_->ChildrenChanged();
  UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend on nothing above but this flag, so if it stays the same the whole branch does.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Get();
  for (const auto& c : components_) world.Relist(c.get());
  if (now) {
    OnBecameActive();
  } else {
    OnBecameInactive();
  }
  // By index, since a hook may add children and so move the vector's storage.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::OnBecameActive() {
  // Index loop: a hook may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroying()) continue;
    // Awake runs once, at the first activation, and before OnEnable.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // The active flag is read again because Awake may have switched the object off. enabledCalled_
    // pairs the hooks: OnDisable goes only to a component that got OnEnable.
    if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

void GameObject::OnBecameInactive() {
  Routines::StopHostedBy(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
}

// --- components

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Owned and registered before Awake, so the hook can already use its object. On an inactive
  // object both hooks wait for OnBecameActive.
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  World::Get().Register(c);
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_ && !c->IsDestroying()) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
  }
}

RoutineHandle GameObject::StartRoutine(Routine routine) {
  // The caller gets an empty handle when the routine is refused.
  if (!activeInHierarchy_ || IsDestroying()) {
    Log::Warning("routine not started: object is inactive: " + Name());
    return {};
  }
  return Routines::Start(std::move(routine), this, this, nullptr);
}

void GameObject::StopAllRoutines() { Routines::StopHostedBy(this); }

// Runs OnDisable on all components before the first OnDestroy, so none is destroyed while a
// neighbour is still enabled; children follow after their parent. Cleared flags make a second run
// call no hook twice, and a component that never awoke gets no OnDestroy.
void GameObject::RunDestroyHooks() {
  if (activeInHierarchy_) Routines::StopHostedBy(this);
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    Routines::StopOwnedBy(c);
    if (c->awoken_) {
      c->awoken_ = false;
      c->OnDestroy();
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

}  // namespace engine
