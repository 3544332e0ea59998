#include "engine/SpawnPool.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {
namespace {

// Every pool alive, in creation order, for the destroy listener.
std::vector<SpawnPool*>& LivePools() {
  static auto* pools = new std::vector<SpawnPool*>;
  return *pools;
}

// True when the object or one of its parents is on its way out this frame.
bool IsGoing(const GameObject* object) {
  for (const GameObject* g = object; g != nullptr; g = g->Parent())
    if (g->IsDestroying()) return true;
  return false;
}

void KillTweensInTree(const GameObject* object) {
  Tweens::KillTarget(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) KillTweensInTree(object->Child(i));
}

// Hooks of the object's own components, in component order; a hook may
// remove a later component, so each is checked before its call.
template <class Call>
void CallPoolables(GameObject* object, Call call) {
  // Kept on the stack: a pooled object has a handful of poolable parts.
  constexpr size_t kInPlace = 8;
  std::array<std::pair<WeakRef<Component>, IPoolable*>, kInPlace> inPlace;
  std::vector<std::pair<WeakRef<Component>, IPoolable*>> more;
  size_t n = 0;
  for (const auto& c : object->Components())
    if (auto* p = detail::ComponentCast<IPoolable>::Of(c.get()); p != nullptr && !c->IsDestroying()) {
      if (n < kInPlace) {
        inPlace[n] = {c.get(), p};
      } else {
        more.emplace_back(c.get(), p);
      }
      ++n;
    }
  for (size_t i = 0; i < n; ++i) {
    auto& [component, poolable] = i < kInPlace ? inPlace[i] : more[i - kInPlace];
    if (component && !component->IsDestroying()) call(*poolable);
  }
}

}  // namespace

SpawnPool::SpawnPool(std::string poolName) : poolName_(std::move(poolName)) {
  // The world keeps its listeners for the life of the process, so one is enough.
  static bool listening = false;
  if (!listening) {
    listening = true;
    World::Get().AddDestroyListener([](GameObject* g) { ForgetEverywhere(g); });
  }
  LivePools().push_back(this);
}

SpawnPool::~SpawnPool() {
  Pools::Unregister(this);
  std::erase(LivePools(), this);
}

void SpawnPool::Awake() { Pools::Register(this); }

void SpawnPool::OnDestroy() { Pools::Unregister(this); }

void SpawnPool::ForgetEverywhere(const GameObject* object) {
  for (SpawnPool* pool : LivePools()) pool->Forget(object);
}

void SpawnPool::Forget(const GameObject* object) {
  auto it = entries_.find(object->InstanceId());
  if (it == entries_.end()) return;
  if (it->second.idle != nullptr) {
    it->second.idle->Erase(it->first);
    it->second.idle->Left();
  }
  entries_.erase(it);
}

SpawnPool::Entry* SpawnPool::FindEntry(const GameObject* object) {
  return const_cast<Entry*>(std::as_const(*this).FindEntry(object));
}

const SpawnPool::Entry* SpawnPool::FindEntry(const GameObject* object) const {
  if (object == nullptr) return nullptr;
  auto it = entries_.find(object->InstanceId());
  // The weak handle guards against an id outliving its object.
  if (it == entries_.end() || it->second.object.Get() != object) return nullptr;
  return &it->second;
}

SpawnPool::Entry& SpawnPool::Enter(GameObject* object, const std::string& templateName) {
  Entry& entry = entries_[object->InstanceId()];
  entry = Entry{object, templateName, &idle_[templateName]};
  // Room for every object out at once to come back on a delay, taken while
  // one is made, so a frame at rest that takes one back allocates nothing.
  entry.idle->Joined();
  ReserveAtLeast(delayed_, entries_.size());
  ReserveAtLeast(dueSpare_, entries_.size());
  return entry;
}

SpawnPool::Entry* SpawnPool::TakeIdle(const std::string& templateName) {
  auto idle = idle_.find(templateName);
  if (idle == idle_.end()) return nullptr;
  while (!idle->second.Empty()) {
    const uint64_t id = idle->second.TakeOldest();
    auto e = entries_.find(id);
    if (e == entries_.end()) continue;
    GameObject* object = e->second.object.Get();
    if (object == nullptr) {
      entries_.erase(e);
      continue;
    }
    if (IsGoing(object)) continue;  // stays known, but is not handed out again
    return &e->second;
  }
  return nullptr;
}

GameObject* SpawnPool::Spawn(const std::string& templateName, GameObject* parent) {
  return SpawnAt(templateName, parent, nullptr);
}

GameObject* SpawnPool::Spawn(const std::string& templateName, Vec3 position, GameObject* parent) {
  return SpawnAt(templateName, parent, &position);
}

GameObject* SpawnPool::SpawnAt(const std::string& templateName, GameObject* parent, const Vec3* position) {
  GameObject* home = gameObject();
  if (parent == nullptr) parent = home;
  Entry* idle = TakeIdle(templateName);
  GameObject* object = idle != nullptr ? idle->object.Get() : nullptr;
  if (object != nullptr) {
    if (idle->madeAhead) {
      idle->madeAhead = false;
      World::Get().RenewCreationOrder(*object);
    }
    object->SetParent(parent, false);
  } else {
    object = Templates::InstantiateInactive(templateName, parent);
    if (object == nullptr) {
      Log::Warning("pool \"" + poolName_ + "\" cannot spawn \"" + templateName + "\"");
      return nullptr;
    }
    Enter(object, templateName);
  }
  Entry& entry = entries_.at(object->InstanceId());
  entry.spawned = true;
  entry.pendingTicket = 0;
  if (position != nullptr) {
    object->SetPosition(*position);
  } else {
    object->SetLocalPosition({});
  }
  WeakRef<GameObject> alive(object);
  object->SetActive(true);
  if (!alive) return nullptr;
  CallPoolables(object, [](IPoolable& p) { p.OnSpawned(); });
  return alive.Get();
}

bool SpawnPool::Despawn(GameObject* object) {
  Entry* entry = FindEntry(object);
  if (entry == nullptr || !entry->spawned) {
    Log::Warning("pool \"" + poolName_ + "\" refused to take back " +
                 (object != nullptr ? "\"" + object->Name() + "\"" : std::string("nothing")) +
                 (entry == nullptr ? ": not one of its objects" : ": already in the pool"));
    return false;
  }
  DespawnNow(*entry);
  return true;
}

bool SpawnPool::Despawn(GameObject* object, double delaySeconds) {
  if (delaySeconds <= 0) return Despawn(object);
  Entry* entry = FindEntry(object);
  if (entry == nullptr || !entry->spawned) return Despawn(object);  // refused with its log line
  entry->pendingTicket = nextTicket_++;
  delayed_.push_back({object->InstanceId(), entry->pendingTicket, Time::TimeSinceStart() + delaySeconds});
  firstDue_ = std::min(firstDue_, delayed_.back().at);
  return true;
}

void SpawnPool::DespawnNow(Entry& entry) {
  // Marked first, so a hook that despawns again is refused.
  entry.spawned = false;
  entry.pendingTicket = 0;
  GameObject* object = entry.object.Get();
  const uint64_t id = object->InstanceId();
  IdleIds* idle = entry.idle;
  WeakRef<GameObject> alive(object);
  CallPoolables(object, [](IPoolable& p) { p.OnDespawned(); });
  if (!alive) return;
  KillTweensInTree(object);
  object->SetActive(false);
  if (!alive) return;
  object->SetParent(gameObject(), false);
  // Hooks may have spawned it again or let it go meanwhile.
  auto it = entries_.find(id);
  if (it != entries_.end() && !it->second.spawned) idle->Insert(id);
}

void SpawnPool::DespawnAll() {
  std::vector<uint64_t> out;
  for (const auto& [id, entry] : entries_)
    if (entry.spawned) out.push_back(id);
  for (uint64_t id : out) {
    auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.spawned) continue;
    if (!it->second.object) {
      entries_.erase(it);
      continue;
    }
    DespawnNow(it->second);
  }
}

void SpawnPool::Update() {
  if (delayed_.empty()) return;
  const double now = Time::TimeSinceStart() + Time::kEpsilon;
  // Most frames nothing is due: then nothing is looked at or copied.
  if (firstDue_ > now) return;
  // Due ones out in request order, the rest kept in place; the hooks may
  // ask for more meanwhile, so the due list is one of its own.
  std::vector<Delayed> due = std::move(dueSpare_);
  due.clear();
  size_t kept = 0;
  firstDue_ = std::numeric_limits<double>::infinity();
  for (const Delayed& d : delayed_) {
    if (d.at <= now) {
      due.push_back(d);
    } else {
      firstDue_ = std::min(firstDue_, d.at);
      delayed_[kept++] = d;
    }
  }
  delayed_.resize(kept);
  for (const Delayed& d : due) {
    auto it = entries_.find(d.id);
    if (it == entries_.end() || it->second.pendingTicket != d.ticket || !it->second.spawned) continue;
    if (!it->second.object) {
      entries_.erase(it);
      continue;
    }
    DespawnNow(it->second);
  }
  dueSpare_ = std::move(due);
}

int SpawnPool::Preload(const std::string& templateName, int count) {
  int made = 0;
  while (DespawnedCount(templateName) < count) {
    GameObject* object = Templates::InstantiateInactive(templateName, gameObject());
    if (object == nullptr) {
      Log::Warning("pool \"" + poolName_ + "\" cannot preload \"" + templateName + "\"");
      break;
    }
    Enter(object, templateName).idle->Insert(object->InstanceId());
    ++made;
  }
  return made;
}

bool SpawnPool::PrepareAhead(const std::string& templateName) {
  GameObject* object = Templates::InstantiateInactive(templateName, gameObject());
  if (object == nullptr) return false;
  Entry& entry = Enter(object, templateName);
  entry.madeAhead = true;
  entry.idle->Insert(object->InstanceId());
  return true;
}

bool SpawnPool::IsSpawned(const GameObject* object) const {
  const Entry* entry = FindEntry(object);
  return entry != nullptr && entry->spawned;
}

int SpawnPool::SpawnedCount() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return e.second.spawned && e.second.object;
  }));
}

int SpawnPool::DespawnedCount(const std::string& templateName) const {
  auto idle = idle_.find(templateName);
  if (idle == idle_.end()) return 0;
  int n = 0;
  for (uint64_t id : idle->second.Ids())
    if (auto e = entries_.find(id); e != entries_.end() && e->second.object && !IsGoing(e->second.object.Get())) ++n;
  return n;
}

}  // namespace engine
