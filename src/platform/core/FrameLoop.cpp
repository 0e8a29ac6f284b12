/*
 * Runs the engine: it owns the objects and systems, keeps the clocks and calls the component hooks
 * in a fixed order each frame. Objects belong to objects_, while components_ is a flat list of
 * pointers that the stages walk by index, so a removed component leaves a null there until
 * Compact. Destroying marks an object at once and frees it in a later sweep, so pointers held by a
 * running stage stay valid. Copies of pooled templates are parked in slots instead of destroyed
 * and come back under new ids. Scene loads asked for during a frame wait for its end.
 */
#include "platform/core/FrameLoop.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
FrameLoop* g_current = nullptr;
}

FrameLoop::FrameLoop(std::unique_ptr<Device> device, EngineOptions options)
    : options_(options), device_(std::move(device)), random_(options.seed) {
  Log::Init();
  // Without a device the engine runs headless.
  if (!device_) device_ = std::make_unique<NullDevice>();
  assert(g_current == nullptr && "one engine at a time");
  g_current = this;
}

FrameLoop::~FrameLoop() {
  // Parked copies are owned by their slots, so they must return to objects_ for the sweep to reach
  // them. With the slots gone, destroying a copy really destroys it instead of parking it again.
  ReleasePools();
  // Components may reach the engine from their destructors.
  SweepDestroyed(true);
  objects_.clear();
  // Later systems may lean on earlier ones: they go first.
  while (!systems_.empty()) {
    // The index entry is found through the system's pointer, so it has to go while that system is
    // still at the back of the list.
    systemIndex_.erase(std::find_if(systemIndex_.begin(), systemIndex_.end(),
                                    [&](const auto& e) { return e.second == systems_.back().get(); }));
    systems_.pop_back();
  }
  // Cleared after the objects and systems are gone, because their destructors may still call
  // current().
  if (g_current == this) g_current = nullptr;
}

FrameLoop& FrameLoop::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool FrameLoop::exists() { return g_current != nullptr; }

void FrameLoop::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  assert(!systemIndex_.contains(type) && "one system of a kind");
  systemIndex_.emplace(type, system.get());
  systems_.push_back(std::move(system));
}

// ---------------------------------------------------------------- objects

GameObject& FrameLoop::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject& ref = *obj;
  byId_.emplace(ref.id(), &ref);
  objects_.push_back(std::move(obj));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

GameObject* FrameLoop::Find(std::string_view name) const {
  // A path "a/b" names a child of a root object.
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    GameObject* root = Find(name.substr(0, slash));
    if (!root) return nullptr;
    Transform* t = root->transform().Find(name.substr(slash + 1));
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
  }
  // The first match in list order wins; a copy taken again from a pool stands at the end, like a
  // new object.
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* FrameLoop::FindIncludingInactive(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed() && o->name() == name) return o.get();
  return nullptr;
}

void FrameLoop::MainCameraTagged(ObjectKey, GameObject& obj, bool tagged) {
  if (tagged)
    mainCameraTagged_.push_back(&obj);
  else
    std::erase(mainCameraTagged_, &obj);
}

GameObject* FrameLoop::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> FrameLoop::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

GameObject* FrameLoop::FindById(std::uint64_t id) const {
  // Destroyed and parked objects are not in this map, so an old id finds nothing even while the
  // object's memory is still there.
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void FrameLoop::Register(ObjectKey, Component& c) {
  components_.push_back(&c);
  ComponentsChanged();
  // Systems hear of the component before its Awake runs, so what Awake asks of them can already
  // count on it.
  for (auto& s : systems_) s->ComponentAdded(c);
  // While a builder runs, Awake is put off until the whole object or scene stands, so it can find
  // parts that are built later.
  if (batchDepth_ > 0)
    pendingAwake_.push_back(&c);
  else
    Awaken(c);
}

void FrameLoop::Awaken(Component& c) {
  // A component on an inactive object is passed over here; ObjectActivated wakes it when the
  // object is first turned on.
  if (c.awoken_ || c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
  // Everything is checked again because Awake may have destroyed or disabled the component or
  // turned its object off. Switching itself off and on inside Awake already sends OnEnable, which
  // enabledNotified_ keeps from being sent twice.
  if (!c.destroyed_ && c.enabled_ && c.gameObject().activeInHierarchy() && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    c.OnEnable();
  }
}

void FrameLoop::AwakePending(std::size_t from) {
  // Awake may create more objects; they join the list. A template spawned from an Awake wakes its
  // own part of the list before Instantiate returns and leaves the rest to the outer loop.
  for (std::size_t i = from; i < pendingAwake_.size(); ++i) Awaken(*pendingAwake_[i]);
  pendingAwake_.resize(from);
}

void FrameLoop::ObjectActivated(ObjectKey, GameObject& obj) {
  // The size is read on each pass because the hooks called here may add components to this object.
  for (std::size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      // While a builder runs, Awake waits for it to finish.
      if (batchDepth_ > 0)
        pendingAwake_.push_back(&c);
      else
        Awaken(c);
    } else if (c.enabled_ && !c.enabledNotified_) {
      c.enabledNotified_ = true;
      c.OnEnable();
    }
  }
}

void FrameLoop::ObjectDeactivated(ObjectKey, GameObject& obj) {
  for (std::size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroyed_) continue;
    if (c.enabledNotified_) {
      c.enabledNotified_ = false;
      c.OnDisable();
    }
    // This also ends a routine that is turning off its own object at this moment, through the
    // generation count. Delayed calls are kept and still come due while the object is inactive.
    c.StopAllCoroutines();
  }
}

// Hands back a waiting pooled copy when there is one, otherwise builds a new object. A fresh copy
// gets its Awake calls after the builder ends, or after the outermost builder when this spawn is
// nested in one.
GameObject& FrameLoop::Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  if (prefab.pool)
    if (GameObject* again = TakeFromPool(prefab, position, rotation, parent)) return *again;
  GameObject& obj = CreateObject(prefab.name + "(Clone)", parent);
  // Set before the builder too, so that it can read the pose it is building at.
  obj.transform().setPosition(position);
  obj.transform().setRotation(rotation);
  // Entries from this mark on belong to this spawn; those before it are left to whoever queued
  // them.
  const std::size_t awakeMark = pendingAwake_.size();
  ++batchDepth_;
  if (prefab.build) {
    prefab.build(obj);
  } else {
    LOG_WARN("SPAWN: template '{}' has no builder", prefab.name);
  }
  // The builder may have placed parts relative to the root; keep the requested pose.
  obj.transform().setPosition(position);
  obj.transform().setRotation(rotation);
  --batchDepth_;
  if (batchDepth_ == 0) AwakePending(awakeMark);
  // Outside any builder, Awake has run by now, so children it made count as parts of the copy and
  // the switches it changed are recorded as the template's state.
  if (prefab.pool) MakePoolSlot(obj, prefab.pool);
  return obj;
}

// ---------------------------------------------------------------- pools

void FrameLoop::Prewarm(const Prefab& prefab, int count) {
  if (!prefab.pool || count <= 0) return;
  // Awake waits for the scene's build to end: so does the pool, so its copies are made whole.
  if (batchDepth_ > 0) {
    pendingPrewarms_.emplace_back(prefab, count);
    return;
  }
  // All copies are taken before the first is given back, since Spawn would otherwise hand out the
  // same parked one each time. Copies already waiting count towards the number: with 2 waiting and
  // 5 asked for, 3 are built.
  std::vector<GameObject*> made;
  made.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) made.push_back(&Spawn(prefab, Vector3{}, Quaternion::identity(), nullptr));
  for (GameObject* obj : made) DestroyNow(*obj);
}

void FrameLoop::RunPendingPrewarms() {
  // Moved out first because a builder run by Prewarm may ask for another prewarm, which adds to
  // this list during the loop.
  auto pending = std::move(pendingPrewarms_);
  pendingPrewarms_.clear();
  for (const auto& [prefab, count] : pending) Prewarm(prefab, count);
}

std::size_t FrameLoop::pooledWaiting() const {
  return std::size_t(std::count_if(poolSlots_.begin(), poolSlots_.end(), [](const PoolSlot& s) { return s.waiting; }));
}

namespace {
void CollectParts(GameObject& obj, std::vector<GameObject*>& out) {
  // The parent goes in before its children, so the front of a slot's parts is the root;
  // TakeFromPool relies on that.
  out.push_back(&obj);
  for (Transform* child : obj.transform().children()) CollectParts(child->gameObject(), out);
}
}  // namespace

void FrameLoop::MakePoolSlot(GameObject& root, std::uint64_t key) {
  PoolSlot slot;
  slot.key = key;
  CollectParts(root, slot.parts);
  slot.parked.reserve(slot.parts.size());
  slot.ids.reserve(slot.parts.size());
  poolSlots_.push_back(std::move(slot));
  // The position plus one, so that 0 can mean "not pooled": the first slot is 1 and is read back
  // as poolSlots_[0].
  const auto index = std::uint32_t(poolSlots_.size());
  for (GameObject* part : poolSlots_.back().parts) {
    part->poolSlot_ = index;
    // The state TakeFromPool puts back; the root's own switch is not restored from it, as a taken
    // copy is always turned on.
    part->templateActive_ = part->activeSelf_;
    for (const auto& c : part->components_) c->templateEnabled_ = c->enabled_;
  }
  root.poolRoot_ = true;
}

// Gives up a copy that no longer matches its template; its parts then live and die as ordinary
// objects. The emptied slot stays in the list, because removing it would shift the numbers the
// parts of later slots hold.
void FrameLoop::BreakPoolSlot(std::uint32_t slot) {
  PoolSlot& s = poolSlots_[slot - 1];
  for (GameObject* part : s.parts) {
    part->poolSlot_ = 0;
    part->poolRoot_ = false;
  }
  s.parts.clear();
  s.key = 0;
}

// Puts a whole copy aside instead of destroying it. Its components get no OnDestroy and keep their
// places in components_, and the systems are not told of a removal.
bool FrameLoop::Park(GameObject& root) {
  const std::uint32_t index = root.poolSlot_;
  PoolSlot& slot = poolSlots_[index - 1];
  // What was hung under the copy since it was taken is not the template's: it goes for good.
  std::vector<GameObject*>& parts = slot.parts;
  for (GameObject* part : parts)
    for (std::size_t i = part->transform().children().size(); i-- > 0;) {
      // Walked from the back because a child that is itself a pooled root is parked in turn, which
      // takes it out of this list.
      GameObject& child = part->transform().children()[i]->gameObject();
      if (child.poolSlot_ != index) DestroyNow(child);
    }
  if (root.transform().parent()) root.transform().SetParent(nullptr, false);
  root.SetActive(false);
  for (GameObject* part : parts)
    for (const auto& c : part->components_) {
      // Turning an object off does not cancel its delayed calls, and RunRoutines steps them on
      // inactive objects too, so one left here would fire while the copy waits.
      c->StopAllCoroutines();
      c->invokes_.clear();
    }
  for (GameObject* part : parts) {
    // Ownership moves from objects_ to the slot, which hides the part from searches by name or tag
    // and from sweeps. The parked objects, ids and parts share one order.
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == part; });
    slot.parked.push_back(std::move(*it));
    objects_.erase(it);
    // The map's own node is kept, so the id can be changed and put back without allocating a new
    // one.
    slot.ids.push_back(byId_.extract(part->id_));
  }
  slot.waiting = true;
  return true;
}

GameObject* FrameLoop::TakeFromPool(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  auto found = std::find_if(poolSlots_.begin(), poolSlots_.end(),
                            [&](const PoolSlot& s) { return s.waiting && s.key == prefab.pool; });
  if (found == poolSlots_.end()) return nullptr;
  PoolSlot& slot = *found;
  slot.waiting = false;
  for (std::size_t i = 0; i < slot.parked.size(); ++i) {
    GameObject* part = slot.parked[i].get();
    objects_.push_back(std::move(slot.parked[i]));
    // A new id: nothing that knew the last use takes this one for it.
    part->id_ = nextId_++;
    // A delayed Destroy still queued under the old id now finds nothing: if the copy was 12 and
    // comes back as 40, the removal due for 12 passes it by.
    slot.ids[i].key() = part->id_;
    byId_.insert(std::move(slot.ids[i]));
  }
  slot.parked.clear();
  slot.ids.clear();
  GameObject& root = *slot.parts.front();
  for (GameObject* part : slot.parts) {
    // Written straight to the flag, without hooks, while the root is still off; the root itself is
    // turned on last.
    if (part != &root) part->activeSelf_ = part->templateActive_;
    for (const auto& owned : part->components_) {
      Component& c = *owned;
      if (c.destroyed_) continue;
      c.enabled_ = c.templateEnabled_;
      // Start runs again in the next RunStarts, while awoken_ stays set, so Awake does not.
      c.started_ = false;
      // This runs before the new parent and pose are set and with the root still inactive, so a
      // reset that depends on them belongs in OnEnable or Start.
      c.OnRespawn();
      // Taken again, it counts as new: its hooks run after everything made before it.
      auto at = std::find(components_.begin(), components_.end(), &c);
      // Nulled rather than erased, because a stage may be walking the list by index right now.
      if (at != components_.end()) *at = nullptr;
      components_.push_back(&c);
      ComponentsChanged();
      compactNeeded_ = true;
    }
  }
  if (parent) root.transform().SetParent(parent, false);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  root.SetActive(true);
  return &root;
}

// Ends pooling for every copy, in use or waiting. Waiting ones return to objects_ and byId_ so
// that a scene load or shutdown destroys them in the ordinary way.
void FrameLoop::ReleasePools() {
  for (PoolSlot& slot : poolSlots_) {
    for (std::size_t i = 0; i < slot.parked.size(); ++i) {
      objects_.push_back(std::move(slot.parked[i]));
      byId_.insert(std::move(slot.ids[i]));
    }
    for (GameObject* part : slot.parts) {
      part->poolSlot_ = 0;
      part->poolRoot_ = false;
    }
  }
  poolSlots_.clear();
  pendingPrewarms_.clear();
}

void FrameLoop::Destroy(GameObject& obj, float delaySeconds) {
  if (obj.destroyed()) return;
  // The id is kept, not the pointer, so an object that goes earlier by another way does no harm.
  // The delay is in scaled time and a negative one counts as 0, which means the next sweep.
  pendingDestroy_.push_back({obj.id(), time_ + double(std::max(0.0f, delaySeconds))});
}

void FrameLoop::DestroyComponent(Component& c) {
  if (c.destroyed_) return;
  // A copy that loses a component no longer equals its template, so it leaves the pool.
  if (c.owner_ && c.owner_->poolSlot_) BreakPoolSlot(c.owner_->poolSlot_);
  if (c.enabledNotified_) {
    c.enabledNotified_ = false;
    c.OnDisable();
  }
  // Only what has woken is told it goes: an object never activated never hears of its end.
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  c.StopAllCoroutines();
  c.invokes_.clear();
  auto it = std::find(components_.begin(), components_.end(), &c);
  // The null keeps the other indexes in place for a stage that is walking the list; Compact closes
  // the gap later.
  if (it != components_.end()) *it = nullptr;
  ComponentsChanged();
  for (auto& s : systems_) s->ComponentRemoved(c);
  compactNeeded_ = true;
}

// A scene load reads this flag from the root of each hierarchy, so it has to be set on the root to
// keep the objects below it.
void FrameLoop::MarkSurvivor(GameObject& obj) { obj.dontDestroyOnLoad_ = true; }

void FrameLoop::DestroyNow(GameObject& obj) {
  if (obj.destroyed_) return;
  if (obj.poolSlot_) {
    // The root of a pooled copy is parked with all its parts and is not marked destroyed.
    if (obj.poolRoot_ && Park(obj)) return;
    // A part destroyed on its own: the copy is no longer the template's, and is not kept.
    BreakPoolSlot(obj.poolSlot_);
  }
  auto children = obj.transform().children();
  // Children go first, so their OnDisable and OnDestroy still find the parent's components in
  // place.
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Index loop: OnDisable and OnDestroy may add components.
  for (std::size_t i = 0; i < obj.components_.size(); ++i) DestroyComponent(*obj.components_[i]);
  obj.destroyed_ = true;
  sweepNeeded_ = true;
  // Lookups by id miss the object from here on, though its memory stays until the sweep.
  byId_.erase(obj.id());
}

// Carries out the removals that are due, then frees what is marked destroyed. The frame calls it
// after its stages, when none of them is walking the lists; shutdown passes true to take
// everything, due or not.
void FrameLoop::SweepDestroyed(bool all) {
  for (std::size_t i = 0; i < pendingDestroy_.size();) {
    if (all || pendingDestroy_[i].at <= time_) {
      std::uint64_t id = pendingDestroy_[i].id;
      pendingDestroy_.erase(pendingDestroy_.begin() + std::ptrdiff_t(i));
      // Erased first: OnDestroy may ask for more removals, which join the end of the list.
      if (GameObject* obj = FindById(id)) DestroyNow(*obj);
    } else {
      ++i;
    }
  }
  if (all) {
    // Index loop: OnDisable and OnDestroy may create objects, which go too.
    for (std::size_t i = 0; i < objects_.size(); ++i) DestroyNow(*objects_[i]);
  }
  // Every object destroyed since the last sweep goes now, whoever destroyed it (a scene load too).
  if (sweepNeeded_) {
    sweepNeeded_ = false;
    // Transforms detach themselves from live parents and orphan their children, so any order is safe.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed(); }),
                   objects_.end());
  }
  if (compactNeeded_) Compact();
}

void FrameLoop::Compact() {
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  ComponentsChanged();
  compactNeeded_ = false;
}

const std::vector<FrameLoop::TypeMatch>& FrameLoop::Matching(std::type_index type, TypeCast cast) const {
  // Each type keeps its own list, rebuilt on the first request after the set of components
  // changed, so repeated searches do not cast every component again. The list handed out is
  // rewritten by such a rebuild.
  TypeMatches& found = byType_[type];
  if (found.version != componentsVersion_) {
    found.matches.clear();
    for (Component* c : components_)
      if (c)
        if (void* typed = cast(c)) found.matches.push_back({c, typed});
    found.version = componentsVersion_;
  }
  return found.matches;
}

// ---------------------------------------------------------------- scenes

void FrameLoop::SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

int FrameLoop::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return int(i);
  return -1;
}

void FrameLoop::LoadScene(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    LOG_WARN("SCENE: '{}' is not in the build list; staying in '{}'", Escaped(name), activeScene_);
    RefusedLoadTakesSpinnerDown();
    return;
  }
  // Only noted here; the end of the frame does the load. Of several valid requests in one frame
  // the last wins, and a refused one leaves an earlier one standing.
  pendingLoad_ = index;
}

void FrameLoop::RefusedLoadTakesSpinnerDown() {
  // No new scene will come to take the spinner down: it goes after a moment on screen.
  if (busy_.active()) busyStopAt_ = unscaledTime_ + kRefusedLoadSpinnerSeconds;
}

void FrameLoop::LoadScene(int index) {
  if (index < 0 || index >= int(buildList_.size())) {
    LOG_WARN("SCENE: build position {} is not in the build list; staying in '{}'", index, activeScene_);
    RefusedLoadTakesSpinnerDown();
    return;
  }
  pendingLoad_ = index;
}

// Replaces the scene inside this call instead of at the end of the frame, so the old scene's
// objects are gone when it returns.
void FrameLoop::LoadSceneNow(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    LOG_WARN("SCENE: '{}' is not in the build list; staying in '{}'", Escaped(name), activeScene_);
    return;
  }
  PerformSceneLoad(index);
}

void FrameLoop::PerformSceneLoad(int index) {
  // Cleared first, so that a load requested while the new scene is built or woken stays pending
  // for the end of a later frame.
  pendingLoad_.reset();
  for (auto& s : systems_) s->BeforeSceneLoad(*this);
  // Has to come before the loop below, or pooled roots would be parked and outlive their scene.
  ReleasePools();
  // Index loop: OnDisable and OnDestroy may create objects, which belong to the old scene too.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.transform().root().gameObject().dontDestroyOnLoad()) DestroyNow(o);
  }
  // Passing false leaves delayed removals that are not yet due in the queue, so those of surviving
  // objects still happen.
  SweepDestroyed(false);
  for (auto& s : systems_) s->SceneCleared(*this);
  activeScene_ = buildList_[std::size_t(index)].name;
  activeIndex_ = index;
  ++sceneLoads_;
  LOG_INFO("SCENE: loading '{}' (build position {})", activeScene_, index);
  const std::size_t awakeMark = pendingAwake_.size();
  ++batchDepth_;
  if (buildList_[std::size_t(index)].build) buildList_[std::size_t(index)].build();
  --batchDepth_;
  if (batchDepth_ == 0) {
    AwakePending(awakeMark);
    // Pools fill after the scene's own Awake calls, once no builder is running and the copies can
    // wake fully.
    RunPendingPrewarms();
  }
  // A spinner that is turning stays up through the new scene's first frame. The timer of an
  // earlier refused load is dropped, as this load now decides when it stops.
  stopBusyAfterPresent_ = busy_.active();
  busyStopAt_.reset();
}

// ---------------------------------------------------------------- the frame

void FrameLoop::Frame() {
  // Read at the start so that only a load done before this frame counts: one at the end of frame
  // 10 raises the flag, and frame 11 stops the spinner after presenting.
  bool stopBusy = stopBusyAfterPresent_;
  PumpInput();
  AdvanceTime();
  RunStarts();
  RunFixedSteps();
  // Presses reach the components before their Update: a loading picture raised by a press is
  // then on screen before the load at the end of the frame.
  for (auto& s : systems_) s->PointerStage(*this);
  RunUpdates();
  RunRoutines();
  RunLateUpdates();
  device_->RenderWorld(*this);
  for (auto& s : systems_) s->GuiStage(*this);
  device_->Present(*this);
  // The audio bus empties its queue here, so sounds requested by the later event stage or by the
  // sweep are heard with the next frame's Present.
  for (auto& s : systems_) s->AfterPresent(*this);
  if (stopBusy) {
    // The new scene's first frame is on screen now.
    busy_.Stop();
    stopBusyAfterPresent_ = false;
  }
  // Measured in unscaled time, so the spinner also goes while the game is paused.
  if (busyStopAt_ && unscaledTime_ >= *busyStopAt_) {
    busy_.Stop();
    busyStopAt_.reset();
  }
  RunEventStage();
  SweepDestroyed(false);
  // Last of all, because it destroys objects that every earlier stage may still be using.
  if (pendingLoad_) PerformSceneLoad(*pendingLoad_);
}

void FrameLoop::PumpInput() {
  input_ = InputFrame{};
  device_->PumpInput(input_);
  if (input_.quitRequested) quitRequested_ = true;
  // Extra touches are cut before the systems see the input, so they all agree on the first one.
  if (!multiTouch_ && input_.touches.size() > 1) input_.touches.resize(1);
  for (auto& s : systems_) s->InputStage(*this, input_);
  // With no touch the pointer keeps its last position.
  if (!input_.touches.empty()) pointer_ = input_.touches.front().position;
}

void FrameLoop::AdvanceTime() {
  // The cap holds for both clocks, so after a long stall game time and unscaled time both fall
  // behind the real clock. At a time scale of 0.5, a frame of 1/60 s moves the scaled clock by
  // 1/120 s.
  float real = float(std::min<double>(device_->FrameSeconds(), kMaxDeltaTime));
  unscaledDeltaTime_ = real;
  unscaledTime_ += real;
  deltaTime_ = real * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

void FrameLoop::RunStarts() {
  // The size is read on each pass, so a component made active by another's Start gets its own
  // Start in this frame. One added in a later stage waits for the next frame, and the other hooks
  // pass it over until then.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
}

void FrameLoop::RunFixedSteps() {
  int steps = 0;
  // Steps catch up with scaled time. With steps of 0.02 s and frames of 1/60 s, the first frame
  // (0.0167) runs none and the second (0.0333) runs one. The small tolerance keeps a step that is
  // just due from slipping a frame through rounding.
  while (fixedTime_ + double(fixedDeltaTime_) <= time_ + 1e-9) {
    if (steps == kMaxFixedStepsPerFrame) {
      // Too far behind: drop the backlog rather than spiral.
      fixedTime_ = time_;
      break;
    }
    fixedTime_ += double(fixedDeltaTime_);
    ++steps;
    inFixedStep_ = true;
    // The count is fixed before the loop: components added by a FixedUpdate wait, and each pointer
    // is read again by index because the list may have grown and moved.
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && (c->frameHooks_ & Component::kFixedUpdateHook) && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (auto& s : systems_) s->FixedStep(*this, fixedDeltaTime_);
    inFixedStep_ = false;
  }
}

void FrameLoop::CallStarted(void (Component::*hook)()) {
  // Most components (a strike's particles, a bullet's parts) have no per-frame hook of their own.
  const std::uint8_t only = hook == &Component::Update       ? Component::kUpdateHook
                            : hook == &Component::LateUpdate ? Component::kLateUpdateHook
                            : hook == &Component::OnGUI      ? Component::kGuiHook
                                                             : 0;  // any other hook: everyone
  // Components added by a hook lie beyond this count and are not visited in this pass.
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && (only == 0 || (c->frameHooks_ & only)) && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
  }
}

void FrameLoop::RunUpdates() {
  CallStarted(&Component::Update);
  for (auto& s : systems_) s->AfterUpdate(*this);
}

void FrameLoop::RunRoutines() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->destroyed_) continue;
    // Delayed calls come due even when the component is disabled or its object is inactive.
    if (!c->invokes_.empty()) c->StepInvokes(time_);
    // Routines need an active object, but not an enabled component. If a delayed call just
    // destroyed the component, its routines are already cleared and its memory lasts until the
    // sweep.
    if (!c->routines_.empty() && c->gameObject().activeInHierarchy()) c->StepRoutines(time_, frameCount_);
  }
}

void FrameLoop::RunLateUpdates() { CallStarted(&Component::LateUpdate); }

void FrameLoop::RunEventStage() {
  // Every system finishes its events before the first one flushes, so a flush sees the results of
  // all of them.
  for (auto& s : systems_) s->EventStage(*this);
  for (auto& s : systems_) s->FlushStage(*this);
}

// ---------------------------------------------------------------- application

void FrameLoop::OpenUrl(std::string_view url) {
  // Recorded before the check, so refused and headless requests are in the list too.
  openedUrls_.emplace_back(url);
  if (!IsOpenableUrl(url)) {
    LOG_WARN("APP: not opening '{}': only http and https addresses are opened", Escaped(url));
    return;
  }
  if (options_.headless) {
    LOG_INFO("APP: open address {} (headless: recorded only)", Escaped(url));
    return;
  }
  LOG_INFO("APP: open address {}", Escaped(url));
  if (addressOpener_) addressOpener_(url);
}

}  // namespace engine
