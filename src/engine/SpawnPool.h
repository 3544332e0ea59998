#pragma once
// A named pool of objects made from templates. Spawn hands out an idle
// object of the template (or makes one), Despawn takes it back: its tweens
// die, it is deactivated (which stops its routines) and waits under the
// pool's own object for the next Spawn.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Pools.h"

namespace engine {

class GameObject;

// Components of a pooled object may implement this; they are called in
// component order, just after the object is activated by Spawn and just
// before Despawn deactivates it. Only the pooled object's own components are
// called, not those of its children (a child may belong to another pool).
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

class SpawnPool : public Component {
 public:
  explicit SpawnPool(std::string poolName);
  ~SpawnPool() override;

  const std::string& PoolName() const { return poolName_; }

  // Under `parent` (the pool's own object when null) at local origin, active.
  // An idle object of the template is reused (its Awake does not run again),
  // the oldest first; otherwise a new one is made. nullptr, with a log line,
  // when the template is unknown. Rotation and scale are left to the caller.
  GameObject* Spawn(const std::string& templateName, GameObject* parent = nullptr);
  // As above, placed at a world position.
  GameObject* Spawn(const std::string& templateName, Vec3 position, GameObject* parent = nullptr);

  // False, with a log line, for an object this pool did not hand out or has
  // already taken back. Any delayed despawn of the object is cancelled.
  bool Despawn(GameObject* object);
  // Takes the object back after `delaySeconds` of scaled time, in the pool's
  // update of the frame where it is due. A later Spawn or Despawn of the
  // object cancels it; so does a newer delayed Despawn, which replaces it.
  bool Despawn(GameObject* object, double delaySeconds);
  // Every object out of this pool, in creation order.
  void DespawnAll();

  // Makes idle instances until `count` of the template wait in the pool; the number made.
  int Preload(const std::string& templateName, int count);
  // Makes one idle instance ahead of need, which the first Spawn that takes
  // it hands out in the update order of one made then (as if made by that
  // Spawn), so making it early changes no order. False without the template.
  bool PrepareAhead(const std::string& templateName);

  // True while the object is out of this pool.
  bool IsSpawned(const GameObject* object) const;
  // Objects out of this pool, and idle objects of a template ready to hand out.
  int SpawnedCount() const;
  int DespawnedCount(const std::string& templateName) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Instance ids of the idle objects of one template, as a set would keep
  // them, in one vector: newest first, so the oldest leaves from the back.
  // A despawn and a spawn make and free no nodes, and the vector has room
  // for every object of the template, so a return never grows it.
  class IdleIds {
   public:
    // An object of the template joined the pool (made then, so the room is taken then too).
    void Joined() { ReserveAtLeast(ids_, ++known_); }
    void Left() {
      if (known_ > 0) --known_;
    }
    void Insert(uint64_t id) {
      const auto at = std::lower_bound(ids_.begin(), ids_.end(), id, std::greater<>());
      if (at == ids_.end() || *at != id) ids_.insert(at, id);
    }
    void Erase(uint64_t id) {
      const auto at = std::lower_bound(ids_.begin(), ids_.end(), id, std::greater<>());
      if (at != ids_.end() && *at == id) ids_.erase(at);
    }
    bool Empty() const { return ids_.empty(); }
    uint64_t TakeOldest() {
      const uint64_t id = ids_.back();
      ids_.pop_back();
      return id;
    }
    const std::vector<uint64_t>& Ids() const { return ids_; }

   private:
    std::vector<uint64_t> ids_;  // descending
    size_t known_ = 0;           // objects of the template the pool knows
  };
  // Room for `n`, grown by doubling so that joins one by one stay cheap.
  template <class T>
  static void ReserveAtLeast(std::vector<T>& list, size_t n) {
    if (list.capacity() < n) list.reserve(std::max(n, 2 * list.capacity()));
  }
  struct Entry {
    WeakRef<GameObject> object;
    std::string templateName;
    IdleIds* idle = nullptr;  // the idle list of its template (map nodes stay put)
    bool spawned = false;
    uint64_t pendingTicket = 0;  // the delayed despawn that still counts; 0 for none
    bool madeAhead = false;      // not handed out yet since PrepareAhead made it
  };
  struct Delayed {
    uint64_t id;
    uint64_t ticket;
    double at;
  };

  Entry* FindEntry(const GameObject* object);
  const Entry* FindEntry(const GameObject* object) const;
  Entry* TakeIdle(const std::string& templateName);
  Entry& Enter(GameObject* object, const std::string& templateName);
  GameObject* SpawnAt(const std::string& templateName, GameObject* parent, const Vec3* position);
  void DespawnNow(Entry& entry);
  void Forget(const GameObject* object);
  // Destroy listener: every live pool drops the object.
  static void ForgetEverywhere(const GameObject* object);

  std::string poolName_;
  // Keyed by instance id, which rises with creation: walks go in creation order.
  std::map<uint64_t, Entry> entries_;
  std::map<std::string, IdleIds> idle_;
  std::vector<Delayed> delayed_;  // request order
  std::vector<Delayed> dueSpare_;  // kept for its room between updates
  double firstDue_ = std::numeric_limits<double>::infinity();  // the earliest of delayed_
  uint64_t nextTicket_ = 1;
};

}  // namespace engine
