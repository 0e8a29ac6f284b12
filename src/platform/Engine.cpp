#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/AdNetwork.h"
#include "platform/AdOverlay.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PrefsDatabase.h"
#include "platform/ScreenTexture.h"
#include "platform/UrlOpener.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<Device> device, std::unique_ptr<PrefsDatabase> prefs, EngineOptions options)
    : options_(options), device_(std::move(device)), prefs_(std::move(prefs)), random_(options.seed) {
  Log::Init();
  if (!device_) device_ = std::make_unique<NullDevice>();
  if (!prefs_) prefs_ = PrefsDatabase::OpenInMemory();
  assert(g_current == nullptr && "one engine at a time");
  g_current = this;
}

Engine::~Engine() {
  // Components may reach the engine from their destructors.
  SweepDestroyed(true);
  objects_.clear();
  systemOrder_.clear();
  systems_.clear();
  if (prefs_) prefs_->Flush();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject& ref = *obj;
  byId_.emplace(ref.id(), &ref);
  objects_.push_back(std::move(obj));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

GameObject* Engine::Find(std::string_view name) const {
  // A path "a/b" names a child of a root object.
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    GameObject* root = Find(name.substr(0, slash));
    if (!root) return nullptr;
    Transform* t = root->transform().Find(name.substr(slash + 1));
    return t && t->gameObject().activeInHierarchy() ? &t->gameObject() : nullptr;
  }
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

GameObject* Engine::FindById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void Engine::Register(Component& c) {
  components_.push_back(&c);
  if (auto* st = dynamic_cast<ScreenTexture*>(&c)) screenTextures_.push_back(st);
  if (batchDepth_ > 0)
    pendingAwake_.push_back(&c);
  else
    Awaken(c);
}

void Engine::Awaken(Component& c) {
  if (c.awoken_ || c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  c.awoken_ = true;
  c.Awake();
  if (!c.destroyed_ && c.enabled_ && c.gameObject().activeInHierarchy() && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    c.OnEnable();
  }
}

void Engine::AwakePending(std::size_t from) {
  // Awake may create more objects; they join the list. A template spawned from an Awake wakes its
  // own part of the list before Instantiate returns and leaves the rest to the outer loop.
  for (std::size_t i = from; i < pendingAwake_.size(); ++i) Awaken(*pendingAwake_[i]);
  pendingAwake_.resize(from);
}

void Engine::ObjectActivated(GameObject& obj) {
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

void Engine::ObjectDeactivated(GameObject& obj) {
  for (std::size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (c.destroyed_) continue;
    if (c.enabledNotified_) {
      c.enabledNotified_ = false;
      c.OnDisable();
    }
    c.StopAllCoroutines();
  }
}

GameObject& Engine::Spawn(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject& obj = CreateObject(prefab.name + "(Clone)", parent);
  obj.transform().setPosition(position);
  obj.transform().setRotation(rotation);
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
  return obj;
}

void Engine::Destroy(GameObject& obj, float delaySeconds) {
  if (obj.destroyed()) return;
  pendingDestroy_.push_back({obj.id(), time_ + double(std::max(0.0f, delaySeconds))});
}

void Engine::DestroyComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.enabledNotified_) {
    c.enabledNotified_ = false;
    c.OnDisable();
  }
  // Only what has woken is told it goes, as the platform does for never-activated objects.
  if (c.awoken_) c.OnDestroy();
  c.destroyed_ = true;
  c.StopAllCoroutines();
  c.invokes_.clear();
  auto it = std::find(components_.begin(), components_.end(), &c);
  if (it != components_.end()) *it = nullptr;
  screenTextures_.erase(std::remove(screenTextures_.begin(), screenTextures_.end(), &c), screenTextures_.end());
  compactNeeded_ = true;
}

void Engine::MarkSurvivor(GameObject& obj) { obj.dontDestroyOnLoad_ = true; }

void Engine::DestroyNow(GameObject& obj) {
  if (obj.destroyed_) return;
  auto children = obj.transform().children();
  for (Transform* child : children) DestroyNow(child->gameObject());
  // Index loop: OnDisable and OnDestroy may add components.
  for (std::size_t i = 0; i < obj.components_.size(); ++i) DestroyComponent(*obj.components_[i]);
  obj.destroyed_ = true;
  sweepNeeded_ = true;
  byId_.erase(obj.id());
  if (obj.id() == hoveredElement_) hoveredElement_ = 0;
}

void Engine::SweepDestroyed(bool all) {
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

void Engine::Compact() {
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  compactNeeded_ = false;
}

// ---------------------------------------------------------------- scenes

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

int Engine::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return int(i);
  return -1;
}

void Engine::LoadScene(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    LOG_WARN("SCENE: '{}' is not in the build list; staying in '{}'", Escaped(name), activeScene_);
    RefusedLoadTakesSpinnerDown();
    return;
  }
  pendingLoad_ = index;
}

void Engine::RefusedLoadTakesSpinnerDown() {
  // No new scene will come to take the spinner down: it goes after a moment on screen.
  if (busy_.active()) busyStopAt_ = unscaledTime_ + kRefusedLoadSpinnerSeconds;
}

void Engine::LoadScene(int index) {
  if (index < 0 || index >= int(buildList_.size())) {
    LOG_WARN("SCENE: build position {} is not in the build list; staying in '{}'", index, activeScene_);
    RefusedLoadTakesSpinnerDown();
    return;
  }
  pendingLoad_ = index;
}

void Engine::LoadSceneNow(std::string_view name) {
  int index = SceneIndex(name);
  if (index < 0) {
    LOG_WARN("SCENE: '{}' is not in the build list; staying in '{}'", Escaped(name), activeScene_);
    return;
  }
  PerformSceneLoad(index);
}

void Engine::PerformSceneLoad(int index) {
  pendingLoad_.reset();
  for (EngineSystem* s : systemOrder_) s->BeforeSceneLoad(*this);
  // Index loop: OnDisable and OnDestroy may create objects, which belong to the old scene too.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.transform().root().gameObject().dontDestroyOnLoad()) DestroyNow(o);
  }
  SweepDestroyed(false);
  gui_.ResetHot();
  hoveredElement_ = 0;
  renderSettings_ = RenderSettings{};
  activeScene_ = buildList_[std::size_t(index)].name;
  activeIndex_ = index;
  ++sceneLoads_;
  LOG_INFO("SCENE: loading '{}' (build position {})", activeScene_, index);
  const std::size_t awakeMark = pendingAwake_.size();
  ++batchDepth_;
  if (buildList_[std::size_t(index)].build) buildList_[std::size_t(index)].build();
  --batchDepth_;
  if (batchDepth_ == 0) AwakePending(awakeMark);
  stopBusyAfterPresent_ = busy_.active();
  busyStopAt_.reset();
}

// ---------------------------------------------------------------- the frame

void Engine::Frame() {
  bool stopBusy = stopBusyAfterPresent_;
  PumpInput();
  AdvanceTime();
  RunStarts();
  RunFixedSteps();
  // Presses reach the components before their Update, as on the platform the game was made for:
  // a loading picture raised by a press is then on screen before the load at the end of the frame.
  RunPointerEvents();
  RunUpdates();
  RunRoutines();
  RunLateUpdates();
  device_->RenderWorld(*this);
  BuildScreenDrawList();
  RunGuiPasses();
  BuildOverlayDrawList();
  device_->Present(*this);
  if (stopBusy) {
    // The new scene's first frame is on screen now.
    busy_.Stop();
    stopBusyAfterPresent_ = false;
  }
  if (busyStopAt_ && unscaledTime_ >= *busyStopAt_) {
    busy_.Stop();
    busyStopAt_.reset();
  }
  RunEventStage();
  SweepDestroyed(false);
  if (pendingLoad_) PerformSceneLoad(*pendingLoad_);
}

void Engine::PumpInput() {
  input_ = InputFrame{};
  device_->PumpInput(input_);
  if (input_.quitRequested) quitRequested_ = true;
  if (!multiTouch_ && input_.touches.size() > 1) input_.touches.resize(1);
  // In the window a shown ad covers the game: only its close button can be touched.
  if (!options_.headless)
    if (auto* ads = findSystem<AdNetwork>(); ads && ads->adOnScreen()) {
      HandleAdOverlayTouches(*ads, input_, device_->screenSize());
      input_.touches.clear();
      input_.keysDown.clear();
    }
  if (!input_.touches.empty()) pointer_ = input_.touches.front().position;
}

void Engine::AdvanceTime() {
  float real = float(std::min<double>(device_->FrameSeconds(), kMaxDeltaTime));
  unscaledDeltaTime_ = real;
  unscaledTime_ += real;
  deltaTime_ = real * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

void Engine::RunStarts() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::RunFixedSteps() {
  int steps = 0;
  while (fixedTime_ + double(fixedDeltaTime_) <= time_ + 1e-9) {
    if (steps == kMaxFixedStepsPerFrame) {
      // Too far behind: drop the backlog rather than spiral.
      fixedTime_ = time_;
      break;
    }
    fixedTime_ += double(fixedDeltaTime_);
    ++steps;
    inFixedStep_ = true;
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    for (EngineSystem* s : systemOrder_) s->FixedStep(*this, fixedDeltaTime_);
    inFixedStep_ = false;
  }
}

void Engine::RunUpdates() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  for (EngineSystem* s : systemOrder_) s->AfterUpdate(*this);
}

void Engine::RunRoutines() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->destroyed_) continue;
    if (!c->invokes_.empty()) c->StepInvokes(time_);
    if (!c->routines_.empty() && c->gameObject().activeInHierarchy()) c->StepRoutines(time_, frameCount_);
  }
}

void Engine::RunLateUpdates() {
  std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void Engine::RunPointerEvents() {
  // Touch screens have no hover: an element is under the pointer only while a finger is down.
  const Touch* touch = input_.touches.empty() ? nullptr : &input_.touches.front();
  ScreenSize screen = device_->screenSize();
  GameObject* hit = nullptr;
  if (touch && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled) {
    float bestZ = -1e30f;
    for (ScreenTexture* st : screenTextures_) {
      if (!st->isActiveAndEnabled() || !st->texture) continue;
      float z = st->transform().position().z;
      if (st->HitTest(touch->position, screen) && z >= bestZ) {
        bestZ = z;
        hit = &st->gameObject();
      }
    }
  }
  std::uint64_t hitId = hit ? hit->id() : 0;
  auto send = [](GameObject& obj, void (Component::*hook)()) {
    for (std::size_t i = 0; i < obj.components().size(); ++i) {
      Component* c = obj.components()[i].get();
      if (c->isActiveAndEnabled()) (c->*hook)();
    }
  };
  if (hitId != hoveredElement_) {
    if (GameObject* old = FindById(hoveredElement_)) send(*old, &Component::OnPointerExit);
    hoveredElement_ = hitId;
    if (hit) send(*hit, &Component::OnPointerEnter);
  }
  if (hit && touch->phase == TouchPhase::Began) send(*hit, &Component::OnPointerDown);
}

void Engine::BuildScreenDrawList() {
  screenDrawList_.clear();
  ScreenSize screen = device_->screenSize();
  std::vector<std::pair<float, ScreenTexture*>>& elements = screenOrder_;
  elements.clear();
  for (ScreenTexture* st : screenTextures_)
    if (st->isActiveAndEnabled() && st->texture) elements.emplace_back(st->transform().position().z, st);
  // Stable like std::stable_sort, without its scratch buffer: a screen has few elements.
  for (std::size_t i = 1; i < elements.size(); ++i)
    for (std::size_t j = i; j > 0 && elements[j].first < elements[j - 1].first; --j) std::swap(elements[j], elements[j - 1]);
  for (auto& [z, st] : elements) {
    Rect r = st->ScreenRect(screen);
    DrawCommand cmd;
    cmd.kind = DrawKind::ScreenTexture;
    cmd.name = st->texture->name;
    cmd.rect = Rect{r.x, float(screen.height) - r.y - r.height, r.width, r.height};
    cmd.tint = st->color;
    cmd.texture = st->texture;
    screenDrawList_.push_back(std::move(cmd));
  }
}

void Engine::BuildOverlayDrawList() {
  overlayDrawList_.clear();
  if (auto* ads = findSystem<AdNetwork>())
    if (auto ad = ads->adOnScreen()) overlayDrawList_ = BuildAdOverlay(*ad, device_->screenSize());
}

void Engine::RunGuiPasses() {
  ScreenSize screen = device_->screenSize();
  auto guiPointer = [&](const Touch& t) { return Vector2{t.position.x, float(screen.height) - t.position.y}; };
  Vector2 pointer{-1, -1};
  if (!input_.touches.empty()) pointer = guiPointer(input_.touches.front());

  auto pass = [&](EventType type, Vector2 at) {
    gui_.BeginPass(type, at);
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->isActiveAndEnabled()) c->OnGUI();
    }
    gui_.EndPass();
  };

  gui_.BeginFrame();
  pass(EventType::Layout, pointer);
  if (!input_.touches.empty()) {
    const Touch& t = input_.touches.front();
    if (t.phase == TouchPhase::Began) pass(EventType::MouseDown, guiPointer(t));
    if (t.phase == TouchPhase::Ended) pass(EventType::MouseUp, guiPointer(t));
    // A canceled touch lets go of the pressed button without releasing it over anything.
    if (t.phase == TouchPhase::Canceled) pass(EventType::MouseUp, Vector2{-1, -1});
  }
  pass(EventType::Repaint, pointer);
}

void Engine::RunEventStage() {
  for (EngineSystem* s : systemOrder_) s->EventStage(*this);
  prefs_->Flush();
}

// ---------------------------------------------------------------- application

void Engine::OpenUrl(std::string_view url) {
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
  SpawnUrlOpener(url);
}

}  // namespace engine
