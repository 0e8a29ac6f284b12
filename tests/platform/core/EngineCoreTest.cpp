/*
 * Pins down the rules of the frame loop: hook order, fixed steps, scaled time, delayed
 * destruction, scene loads, waking, finders and messages. Tests build small scenes from recorders,
 * which write each hook call to the shared journal, or from scripted components, which run a
 * lambda in a chosen hook. The headless engine then advances by frames of 1/60 s, and the journal
 * or the live objects are compared with what the rules demand. Tests often clear the journal
 * between steps, so an expected list covers only what happened since the last clear.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneDirector.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"
#include "support/Recorder.h"
#include "support/Scripted.h"

namespace engine {
namespace {

using testsupport::Journal;
using testsupport::Only;
using testsupport::Recorder;
using testsupport::Scripted;

// A recorder that also runs a routine noting each of its steps.
class LoopingRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override {
    Recorder::Start();
    // The routine runs to its first co_await inside this call, so the first frame notes Routine
    // straight after Start and before Update. From the next frame on it resumes between Update and
    // LateUpdate.
    StartCoroutine(Loop());
  }
  Routine Loop() {
    for (;;) {
      Note("Routine");
      co_await nextFrame();
    }
  }
};

// Game code sees the loop's public face only: the objects' bookkeeping and the systems' plumbing
// do not compile from here, while the calls a component makes do.
struct ProbeSystem : EngineSystem {};
// True as soon as a single one of these calls compiles, so its negation below proves that none
// does. The calls must depend on the template parameter: then a forbidden one makes the concept
// false instead of stopping the build.
template <class Loop>
concept ReachesBookkeeping =
    requires(Loop& loop, Component& c) { loop.Register(c); } ||
    requires(Loop& loop, Component& c) { loop.Register(typename Loop::ObjectKey{}, c); } ||
    requires(Loop& loop, GameObject& obj) { loop.ObjectActivated(typename Loop::ObjectKey{}, obj); } ||
    requires(Loop& loop, GameObject& obj) { loop.ObjectDeactivated(typename Loop::ObjectKey{}, obj); } ||
    requires(Loop& loop) { loop.CallStarted(&Component::Update); } ||
    requires(Loop& loop) { loop.template Install<ProbeSystem>(); } ||
    requires(Loop& loop) { loop.template system<ProbeSystem>(); } ||
    requires(Loop& loop) { loop.template findSystem<ProbeSystem>(); } ||
    requires(Loop& loop) { loop.SetAddressOpener([](std::string_view) {}); };
// The counterpart to the concept above: hiding the bookkeeping must not also hide the calls that
// components need.
template <class Loop>
concept ReachesPublicFace = requires(Loop& loop, GameObject& obj) {
  loop.CreateObject("probe");
  loop.Destroy(obj, 0.0f);
  loop.Find("probe");
};
static_assert(ReachesPublicFace<FrameLoop> && ReachesPublicFace<Engine>);
static_assert(!ReachesBookkeeping<FrameLoop> && !ReachesBookkeeping<Engine>);

class EngineCoreTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine: components write to it until they are destroyed
  testsupport::HeadlessEngine h;
};

TEST_F(EngineCoreTest, OneFrameRunsTheHooksInTheFrameOrder) {
  h.Scene([&] { GameObject::Create("a").AddComponent<LoopingRecorder>(journal, "a"); });
  // Building the scene is enough for Awake and OnEnable; Start waits for the first frame.
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));
  journal.clear();

  h.Frame();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(journal, (Journal{"a:Start", "a:Routine", "a:Update", "a:LateUpdate", "a:OnGUI.Layout",
                              "a:OnGUI.Repaint"}));
  journal.clear();

  h.Frame();  // 2/60 s passes the first 0.02 s step
  EXPECT_EQ(journal, (Journal{"a:FixedUpdate", "a:Update", "a:Routine", "a:LateUpdate", "a:OnGUI.Layout",
                              "a:OnGUI.Repaint"}));
}

// Components with one per-frame hook of their own each: the frame, which skips a component for
// the hooks it lacks, still calls each for its own.
struct UpdateOnly : Component {
  int* calls = nullptr;
  void Update() override { ++*calls; }
};
struct LateOnly : Component {
  int* calls = nullptr;
  void LateUpdate() override { ++*calls; }
};
struct GuiOnly : Component {
  int* calls = nullptr;
  void OnGUI() override { ++*calls; }
};
// Overrides nothing itself, so it is called only if the hook detection also counts an override
// inherited from a base.
struct GuiFromItsBase : GuiOnly {};
struct FixedOnly : Component {
  int* calls = nullptr;
  void FixedUpdate() override { ++*calls; }
};

TEST_F(EngineCoreTest, EachComponentIsCalledForThePerFrameHooksItHas) {
  // Equality, not a bit test: the type must be marked for its own hook and for no other.
  static_assert(Component::FrameHooksOf<UpdateOnly>() == Component::kUpdateHook);
  static_assert(Component::FrameHooksOf<LateOnly>() == Component::kLateUpdateHook);
  static_assert(Component::FrameHooksOf<GuiFromItsBase>() == Component::kGuiHook);
  static_assert(Component::FrameHooksOf<FixedOnly>() == Component::kFixedUpdateHook);
  int updates = 0, lates = 0, guis = 0, inherited = 0, fixed = 0;
  h.Scene([&] {
    GameObject& o = GameObject::Create("hooks");
    // The hooks write through this pointer, which starts out null, so it has to be set before the
    // first frame runs.
    o.AddComponent<UpdateOnly>().calls = &updates;
    o.AddComponent<LateOnly>().calls = &lates;
    o.AddComponent<GuiOnly>().calls = &guis;
    o.AddComponent<GuiFromItsBase>().calls = &inherited;
    o.AddComponent<FixedOnly>().calls = &fixed;
  });
  h.Frames(2);  // 2/60 s: one 0.02 s step
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(lates, 2);
  EXPECT_EQ(guis, 4);  // two passes a frame: layout and repaint
  EXPECT_EQ(inherited, 4);
  EXPECT_EQ(fixed, 1);
}

TEST_F(EngineCoreTest, ComponentsRunInCreationOrderAndStartBeforeTheirFirstUpdate) {
  GameObject* late = nullptr;
  h.Scene([&] {
    GameObject::Create("first").AddComponent<Recorder>(journal, "first");
    auto& spawner = GameObject::Create("spawner").AddComponent<Scripted>();
    spawner.update = [&](Scripted&) {
      // The spawner's Update runs every frame; the pointer doubles as the flag that keeps it from
      // making a second object.
      if (late) return;
      late = &GameObject::Create("late");
      late->AddComponent<Recorder>(journal, "late");  // outside a builder: awake at once
    };
    GameObject::Create("second").AddComponent<Recorder>(journal, "second");
  });
  journal.clear();

  h.Frame();
  EXPECT_EQ(Only(journal, "first:"), (Journal{"first:Start", "first:Update", "first:LateUpdate",
                                              "first:OnGUI.Layout", "first:OnGUI.Repaint"}));
  // Made during Update: awake at once, but nothing else until its Start in the next frame.
  EXPECT_EQ(Only(journal, "late:"), (Journal{"late:Awake", "late:OnEnable"}));
  // Both Starts come before any Update: the loop starts all waiting components first instead of
  // starting and updating them one by one.
  EXPECT_EQ(journal[0], "first:Start");
  EXPECT_EQ(journal[1], "second:Start");
  journal.clear();

  h.Frame();
  // Being the first entry of its frame, Start precedes the new component's first Update.
  EXPECT_EQ(Only(journal, "late:").front(), "late:Start");
  Journal updates;
  for (const auto& e : journal)
    if (e.ends_with(":Update")) updates.push_back(e);
  // The new object updates last, after "second", although its maker stands before "second" in the
  // order. What counts is when a component was made, not who made it.
  EXPECT_EQ(updates, (Journal{"first:Update", "second:Update", "late:Update"}));
}

TEST_F(EngineCoreTest, ADisabledComponentStartsOnlyOnceEnabled) {
  Recorder* r = nullptr;
  h.Scene([&] {
    r = &GameObject::Create("a").AddComponent<Recorder>(journal, "a");
    // Switched off while the builder still runs, so before Awake. Awake happens all the same;
    // OnEnable and Start are held back.
    r->setEnabled(false);
  });
  h.Frames(3);
  EXPECT_EQ(journal, (Journal{"a:Awake"}));  // no OnEnable while disabled

  r->setEnabled(true);
  // setEnabled calls the hook on the spot, without waiting for a frame; the same holds for
  // OnDisable below.
  EXPECT_EQ(journal.back(), "a:OnEnable");
  h.Frame();
  EXPECT_EQ(Only(journal, "a:Start").size(), 1u);
  r->setEnabled(false);
  EXPECT_EQ(journal.back(), "a:OnDisable");
  journal.clear();
  h.Frames(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EngineCoreTest, FixedStepsFollowScaledTimeAtTheirOwnRateWithACap) {
  int steps = 0;
  float stepDelta = 0;
  h.Scene([&] {
    auto& s = GameObject::Create("physics").AddComponent<Scripted>();
    s.fixedUpdate = [&](Scripted&) {
      ++steps;
      // Read inside the fixed step on purpose: there deltaTime must report the step length and not
      // the frame time of 1/60 s.
      stepDelta = Time::deltaTime();
    };
  });
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);

  h.Frames(60);  // one second
  // 60 frames make 1 s, and 1 / 0.02 = 50 steps.
  EXPECT_EQ(steps, 50);
  EXPECT_FLOAT_EQ(stepDelta, 0.02f);  // deltaTime inside FixedUpdate is the step

  steps = 0;
  Time::setTimeScale(0.5f);
  h.Frames(60);
  // Half speed gives 0.5 s of scaled time in 60 frames, hence 25 steps. The step length stays the
  // same; steps just come less often.
  EXPECT_EQ(steps, 25);

  steps = 0;
  Time::setTimeScale(0);
  h.Frames(60);
  EXPECT_EQ(steps, 0);

  // 16 steps are due every frame at 1 ms; eight run and the backlog is dropped, not carried.
  Time::setTimeScale(1);
  Time::setFixedDeltaTime(0.001f);
  for (int frame = 0; frame < 5; ++frame) {
    // Counted afresh each frame, so the cap is checked for every frame and not just for the total.
    steps = 0;
    h.Frame();
    EXPECT_EQ(steps, Engine::kMaxFixedStepsPerFrame) << "frame " << frame;
  }
}

TEST_F(EngineCoreTest, TimeIsScaledAndStandsStillAtScaleZero) {
  // A frame time is never negative, so -1 would reveal that Update had not run.
  float seenDelta = -1;
  h.Scene([&] { GameObject::Create("a").AddComponent<Scripted>().update = [&](Scripted&) { seenDelta = Time::deltaTime(); }; });
  h.Frames(30);
  EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(seenDelta, 1.0f / 60.0f);

  Time::setTimeScale(2);
  h.Frame();
  // The new scale already applies to the next frame: 2 * 1/60 s.
  EXPECT_FLOAT_EQ(seenDelta, 2.0f / 60.0f);

  Time::setTimeScale(0);
  float frozen = Time::time();
  float unscaled = Time::unscaledTime();
  h.Frames(10);
  // An exact comparison, since at scale 0 nothing at all may be added to the clock.
  EXPECT_EQ(Time::time(), frozen);
  // The value changed from 2/60 to 0, which also shows that Update is still called while time
  // stands still.
  EXPECT_EQ(seenDelta, 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), unscaled + 10.0f / 60.0f, 1e-4f);
  // 30 + 1 + 10 frames: the count goes on at scale 0.
  EXPECT_EQ(Time::frameCount(), 41);

  Time::setTimeScale(-3);  // never runs backwards
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EngineCoreTest, DestroyWithADelayRemovesTheObjectAndItsChildrenAtTheEndOfThatFrame) {
  GameObject* doomed = nullptr;
  GameObject* child = nullptr;
  h.Scene([&] {
    doomed = &GameObject::Create("doomed");
    doomed->AddComponent<Recorder>(journal, "doomed");
    child = &GameObject::Create("child", &doomed->transform());
    child->AddComponent<Recorder>(journal, "child");
  });
  h.Frame();
  // A Ref follows the object's life: it turns false once the object is gone, where the raw pointer
  // would dangle.
  Ref<GameObject> ref(doomed);
  Destroy(doomed, 0.5f);
  journal.clear();

  // 29 frames are 0.483 s, one frame short of the delay.
  h.Frames(29);
  ASSERT_NE(GameObject::Find("doomed"), nullptr);
  EXPECT_TRUE(Only(journal, "doomed:OnDestroy").empty());

  h.Frame();  // 30 frames = 0.5 s: the object still runs this frame, then goes
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  EXPECT_FALSE(ref);
  Journal last = Only(journal, "doomed:");
  ASSERT_GE(last.size(), 3u);
  // The last three entries prove the order: the object finishes its whole frame, repaint included,
  // and only then is disabled and destroyed.
  EXPECT_EQ(last[last.size() - 3], "doomed:OnGUI.Repaint");
  EXPECT_EQ(last[last.size() - 2], "doomed:OnDisable");
  EXPECT_EQ(last.back(), "doomed:OnDestroy");
  // The child was never passed to Destroy; it goes with its parent and gets its own OnDestroy.
  EXPECT_EQ(Only(journal, "child:OnDestroy").size(), 1u);
  EXPECT_EQ(h->objects().size(), 0u);

  h.Frames(3);
  // Further frames must not destroy the object again, so the count stays at one.
  EXPECT_EQ(Only(journal, "doomed:OnDestroy").size(), 1u);
}

TEST_F(EngineCoreTest, ADelayedDestroyWaitsWhileTimeStandsStill) {
  h.Scene([&] { GameObject::Create("effect"); });
  Destroy(GameObject::Find("effect"), 5.0f);
  Time::setTimeScale(0);
  // 600 frames are 10 s of real time, twice the delay, yet none of it counts because the delay is
  // measured in scaled time.
  h.Frames(600);
  EXPECT_NE(GameObject::Find("effect"), nullptr);
  Time::setTimeScale(1);
  // 300 frames at scale 1 make up exactly the 5 s that were asked for.
  h.Frames(300);
  EXPECT_EQ(GameObject::Find("effect"), nullptr);

  // Without a delay it goes at the end of this frame even at scale 0.
  GameObject::Create("shot");
  Time::setTimeScale(0);
  Destroy(GameObject::Find("shot"));
  h.Frame();
  EXPECT_EQ(GameObject::Find("shot"), nullptr);
}

TEST_F(EngineCoreTest, ASceneLoadRunsAtTheEndOfTheFrameThatAskedForIt) {
  h.Scenes({{"A",
             [&] {
               GameObject::Create("a").AddComponent<Recorder>(journal, "a");
               auto& s = GameObject::Create("loader").AddComponent<Scripted>();
               s.update = [](Scripted& self) {
                 // The script's own counter picks the third Update, so the request comes in the
                 // middle of a frame that has hooks left to run.
                 if (++self.value == 3) SceneDirector::LoadScene("B");
               };
             }},
            {"B", [&] { GameObject::Create("b").AddComponent<Recorder>(journal, "b"); }}});
  // Loads at once without a frame, unlike SceneDirector::LoadScene, which only leaves a request
  // for the end of the frame.
  h->LoadSceneNow("A");
  EXPECT_EQ(SceneDirector::activeSceneName(), "A");
  EXPECT_EQ(SceneDirector::activeSceneIndex(), 0);
  h.Frames(2);
  journal.clear();

  h.Frame();  // Update asks for B at 0.05 s; the frame still finishes in A
  Journal a = Only(journal, "a:");
  // FixedUpdate is in the list because the third frame reaches 0.05 s and so passes the second
  // step at 0.04 s. LateUpdate and both OnGUI passes still run in A after the request.
  EXPECT_EQ(a, (Journal{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnGUI.Layout", "a:OnGUI.Repaint", "a:OnDisable",
                        "a:OnDestroy"}));
  // B is built and awake within the same frame, but its Start belongs to the next one.
  EXPECT_EQ(Only(journal, "b:"), (Journal{"b:Awake", "b:OnEnable"}));
  EXPECT_EQ(SceneDirector::activeSceneName(), "B");
  EXPECT_EQ(SceneDirector::activeSceneIndex(), 1);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_NE(GameObject::Find("b"), nullptr);
  // Only the new scene's objects are left.
  ASSERT_EQ(h->objects().size(), 1u);
  EXPECT_EQ(h->objects().front()->name(), "b");

  journal.clear();
  h.Frame();
  EXPECT_EQ(journal.front(), "b:Start");

  // An index is the scene's place in the list given to Scenes, so 0 means A.
  SceneDirector::LoadScene(0);
  h.Frame();
  EXPECT_EQ(SceneDirector::activeSceneName(), "A");
  // A, B and A again: loading a scene a second time counts as a new load.
  EXPECT_EQ(h->sceneLoadCount(), 3u);
}

TEST_F(EngineCoreTest, AnUnknownSceneLogsOneLineAndKeepsTheCurrentScene) {
  h.Scenes({{"DuckLevel", [&] { GameObject::Create("keeper").AddComponent<Recorder>(journal, "keeper"); }}});
  h->LoadSceneNow("DuckLevel");
  auto loads = h->sceneLoadCount();

  struct Case {
    std::string name;
    int index;
  };
  // An unknown name, a known name in the wrong case, an index past the end and a negative index.
  // An empty name marks the cases that go through the index overload.
  for (const Case& c : std::vector<Case>{{"Nowhere", -1}, {"Ducklevel", -1}, {"", 7}, {"", -1}}) {
    Log::Clear();
    // Stands for a caller that shows the spinner before asking for a scene. Normally the new scene
    // ends it, so a refused load has to take it down by another way.
    h->busy().Start();
    if (c.index == -1 && !c.name.empty())
      SceneDirector::LoadScene(c.name);
    else
      SceneDirector::LoadScene(c.index);
    EXPECT_EQ(Log::lines().size(), 1u) << c.name << c.index;
    if (!c.name.empty()) {
      EXPECT_EQ(Log::Count("'" + c.name + "'"), 1u);
    }
    EXPECT_EQ(Log::Count("DuckLevel"), 1u);  // names the scene that stays
    // The request is refused at once; nothing stays queued that a later frame might still try to
    // load.
    EXPECT_FALSE(h->sceneLoadPending());
    h.Frame();
    EXPECT_TRUE(h->busy().active()) << "the spinner shows a moment";
    h.Frames(60);
    EXPECT_FALSE(h->busy().active()) << "no scene will come to take the spinner down";
    EXPECT_EQ(SceneDirector::activeSceneName(), "DuckLevel");
    // The count was taken after the first real load, so a refused request must not raise it.
    EXPECT_EQ(h->sceneLoadCount(), loads);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
  }
  EXPECT_TRUE(Only(journal, "keeper:OnDestroy").empty());
}

TEST_F(EngineCoreTest, SurvivorsCrossSceneLoadsWithTheirChildrenAndRoutines) {
  int ticks = 0;
  h.Scenes({{"A",
             [&] {
               auto& root = GameObject::Create("manager");
               root.AddComponent<Recorder>(journal, "manager");
               auto& part = GameObject::Create("part", &root.transform());
               auto& s = part.AddComponent<Scripted>();
               s.start = [&](Scripted& self) {
                 // Called on the child, not on the root, to show that the mark climbs to the top
                 // of the tree and covers the recorder there.
                 DontDestroyOnLoad(&self.gameObject());  // marks the whole tree from its root
                 // The counter is a parameter and not a capture. A coroutine keeps its parameters
                 // in its own frame, while captures live in the lambda object, which is a
                 // temporary here and would be gone when the routine resumes.
                 self.StartCoroutine([](int& n) -> Routine {
                   for (;;) {
                     ++n;
                     co_await nextFrame();
                   }
                 }(ticks));
               };
               GameObject::Create("scenery").AddComponent<Recorder>(journal, "scenery");
             }},
            {"B", [] { GameObject::Create("b"); }}});
  h->LoadSceneNow("A");
  h.Frame();
  SceneDirector::LoadScene("B");
  h.Frame();
  int before = ticks;
  h.Frames(5);

  // One tick a frame, as before the load: the routine was neither stopped nor started twice.
  EXPECT_EQ(ticks, before + 5);
  EXPECT_NE(GameObject::Find("manager"), nullptr);
  EXPECT_NE(GameObject::Find("manager/part"), nullptr);
  EXPECT_EQ(GameObject::Find("scenery"), nullptr);
  EXPECT_EQ(Only(journal, "manager:Awake").size(), 1u);
  // Crossing into B repeats neither Awake nor Start for the survivor.
  EXPECT_EQ(Only(journal, "manager:Start").size(), 1u);
  EXPECT_TRUE(Only(journal, "manager:OnDestroy").empty());
  EXPECT_EQ(Only(journal, "scenery:OnDestroy").size(), 1u);
  EXPECT_EQ(h->objects().size(), 3u);  // manager, part, b
}

// Awake reads the fields that the builder fills after AddComponent.
class FieldProbe : public Component {
 public:
  int field = 0;
  // -1 tells "Awake never ran" apart from "Awake saw the default 0".
  int seenInAwake = -1;
  void Awake() override { seenInAwake = field; }
};

TEST_F(EngineCoreTest, AwakeWaitsForTheSceneOrTemplateBuilderToFinish) {
  FieldProbe* inScene = nullptr;
  h.Scene([&] {
    inScene = &GameObject::Create("a").AddComponent<FieldProbe>();
    inScene->field = 7;
  });
  EXPECT_EQ(inScene->seenInAwake, 7);

  Prefab prefab{"deer", [](GameObject& obj) {
                  auto& p = obj.AddComponent<FieldProbe>();
                  p.field = 9;
                  // A part made inside the builder waits like the root does, so its Awake sees the
                  // 3 set on the next line.
                  auto& leg = GameObject::Create("leg", &obj.transform());
                  leg.AddComponent<FieldProbe>().field = 3;
                  leg.transform().setLocalPosition({0, -1, 0});
                }};
  // The builder runs inside this call, and the new components are awake when it returns.
  GameObject& deer = Instantiate(prefab, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(deer.name(), "deer(Clone)");
  EXPECT_EQ(deer.GetComponent<FieldProbe>()->seenInAwake, 9);
  EXPECT_EQ(deer.transform().Find("leg")->gameObject().GetComponent<FieldProbe>()->seenInAwake, 3);
  EXPECT_TRUE(deer.transform().position() == Vector3(1, 2, 3));
  // The leg hangs one unit below the deer. The turn is about the vertical axis and leaves that
  // offset alone: (1, 2, 3) + (0, -1, 0) = (1, 1, 3).
  EXPECT_TRUE(deer.transform().Find("leg")->position() == Vector3(1, 1, 3));
  EXPECT_TRUE(deer.transform().rotation() == Quaternion::Euler(0, 90, 0));

  // Outside any builder a component wakes inside AddComponent.
  auto& direct = GameObject::Create("direct").AddComponent<FieldProbe>();
  direct.field = 5;
  // The 5 was set after Awake had run, so Awake saw the default.
  EXPECT_EQ(direct.seenInAwake, 0);
}

TEST_F(EngineCoreTest, ATemplateSpawnedFromAwakeWakesBeforeInstantiateReturns) {
  Prefab prefab{"spawned", [&](GameObject& obj) { obj.AddComponent<Recorder>(journal, "spawned"); }};
  h.Scene([&] {
    auto& first = GameObject::Create("first").AddComponent<Scripted>();
    first.awake = [&](Scripted&) {
      journal.push_back("first:Awake");
      // Runs while the scene's other components still wait for their Awake. The copy must not
      // queue up behind them, because the caller may use it as soon as Instantiate returns.
      Instantiate(prefab);
      journal.push_back("first:spawned");
    };
    GameObject::Create("second").AddComponent<Recorder>(journal, "second");
  });
  // "second" was made by the scene builder before the copy existed, yet it wakes after it: the
  // nested template finishes its own waking first.
  EXPECT_EQ(journal, (Journal{"first:Awake", "spawned:Awake", "spawned:OnEnable", "first:spawned",
                              "second:Awake", "second:OnEnable"}));
}

TEST_F(EngineCoreTest, InactiveObjectsWakeOnTheirFirstActivation) {
  GameObject* hidden = nullptr;
  GameObject* child = nullptr;
  h.Scene([&] {
    hidden = &GameObject::Create("hidden");
    // Switched off before the components are added, so they have no moment at which they could
    // wake.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "hidden");
    child = &GameObject::Create("child", &hidden->transform());
    child->AddComponent<Recorder>(journal, "child");
  });
  h.Frames(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag stays true; only the parent holds it back. That is why switching the
  // parent on is enough to wake both.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);

  hidden->SetActive(true);
  // SetActive runs the hooks before it returns, the parent's first and then the child's.
  EXPECT_EQ(journal, (Journal{"hidden:Awake", "hidden:OnEnable", "child:Awake", "child:OnEnable"}));
  h.Frame();
  EXPECT_EQ(Only(journal, "hidden:Start").size(), 1u);

  hidden->SetActive(false);
  EXPECT_EQ(Only(journal, "child:OnDisable").size(), 1u);
  journal.clear();
  h.Frames(2);
  EXPECT_TRUE(journal.empty());
  hidden->SetActive(true);
  EXPECT_EQ(journal, (Journal{"hidden:OnEnable", "child:OnEnable"}));  // no second Awake
  h.Frame();
  EXPECT_TRUE(Only(journal, "hidden:Start").empty());  // nor a second Start
}

TEST_F(EngineCoreTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
  h.Scenes({{"A",
             [&] {
               auto& never = GameObject::Create("never");
               never.SetActive(false);
               never.AddComponent<Recorder>(journal, "never");
             }},
            {"B", [] {}}});
  h->LoadSceneNow("A");
  h.Frame();
  h->LoadSceneNow("B");
  // OnDestroy is the partner of Awake. The component never woke, so tearing the scene down calls
  // neither OnDisable nor OnDestroy on it.
  EXPECT_TRUE(journal.empty());
}

TEST_F(EngineCoreTest, AnObjectReactivatedByATemplateBuilderIsEnabledAgain) {
  GameObject* lamp = nullptr;
  h.Scene([&] {
    lamp = &GameObject::Create("lamp");
    lamp->AddComponent<Recorder>(journal, "lamp");
  });
  h.Frame();
  lamp->SetActive(false);
  journal.clear();
  // The builder switches on an object that woke long ago. While a builder runs, waking is put off,
  // and this object must still come out of it with OnEnable and without a second Awake.
  Instantiate(Prefab{"switch", [&](GameObject&) { lamp->SetActive(true); }});
  EXPECT_EQ(journal, (Journal{"lamp:OnEnable"}));
}

TEST_F(EngineCoreTest, ObjectsMadeWhileASceneIsTornDownDoNotUpsetTheTeardown) {
  h.Scenes({{"A",
             [&] {
               // Each of the forty makes a new object in OnDisable and adds a component in
               // OnDestroy, so the lists can grow while the teardown is walking them.
               for (int i = 0; i < 40; ++i) {
                 auto& s = GameObject::Create("animal" + std::to_string(i)).AddComponent<Scripted>();
                 s.onDisable = [](Scripted& self) { GameObject::Create(self.gameObject().name() + "-corpse"); };
                 s.onDestroy = [](Scripted& self) { self.gameObject().AddComponent<Scripted>(); };
               }
             }},
            {"B", [] { GameObject::Create("b"); }}});
  h->LoadSceneNow("A");
  h.Frame();
  SceneDirector::LoadScene("B");
  h.Frame();
  EXPECT_EQ(SceneDirector::activeSceneName(), "B");
  EXPECT_EQ(GameObject::Find("animal0"), nullptr);
  EXPECT_NE(GameObject::Find("b"), nullptr);
  // The test leaves open whether the corpses stay. It demands only that no object already
  // destroyed is still listed after the load.
  for (const auto& o : h->objects()) EXPECT_FALSE(o->destroyed()) << o->name();
}

TEST_F(EngineCoreTest, FindersSeeOnlyActiveLiveObjects) {
  h.Scene([&] {
    auto& a = GameObject::Create("Player");
    a.setTag("Player");
    a.AddComponent<Recorder>(journal, "player");
    auto& gun = GameObject::Create("Gun", &a.transform());
    gun.setTag("Weapon");
    auto& b = GameObject::Create("Player");
    b.setTag("Player");
    b.SetActive(false);
    auto& deer = GameObject::Create("Deer");
    deer.setTag("Animal");
    GameObject::Create("Deer2").setTag("Animal");
  });
  // Two objects share the name; the finder passes over the inactive one.
  EXPECT_EQ(GameObject::Find("Player")->activeSelf(), true);
  // A slash walks down from parent to child.
  EXPECT_EQ(GameObject::Find("Player/Gun")->tag(), "Weapon");
  EXPECT_EQ(GameObject::Find("Player/None"), nullptr);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Animal").size(), 2u);
  EXPECT_EQ(GameObject::FindWithTag("animal"), nullptr);  // tags are case-sensitive
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);

  GameObject::Find("Player")->SetActive(false);
  EXPECT_EQ(GameObject::Find("Player"), nullptr);
  // Gun itself was never switched off; being under an inactive parent is enough to hide it.
  EXPECT_EQ(GameObject::Find("Gun"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  // The builders' finder also sees what is switched off, or under something switched off.
  ASSERT_NE(GameObject::FindIncludingInactive("Gun"), nullptr);
  EXPECT_EQ(GameObject::FindIncludingInactive("Gun")->tag(), "Weapon");
  EXPECT_NE(GameObject::FindIncludingInactive("Player"), nullptr);

  Destroy(GameObject::Find("Deer"));
  h.Frame();
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Animal").size(), 1u);
  EXPECT_EQ(GameObject::FindIncludingInactive("Deer"), nullptr);
  GameObject::Create("Deer").setLayer(40);
  // A layer beyond the range is held at the highest one, 31, and not wrapped round, which would
  // turn 40 into 8.
  EXPECT_EQ(GameObject::Find("Deer")->layer(), 31);
}

// A kind of recorder, found by both its own type and the one it is made from.
class LoudRecorder : public Recorder {
 public:
  using Recorder::Recorder;
};

TEST_F(EngineCoreTest, FindersByTypeFollowEveryChangeToTheComponents) {
  auto names = [](const std::vector<Recorder*>& found) {
    std::vector<std::string> out;
    for (Recorder* r : found) out.push_back(r->gameObject().name());
    return out;
  };
  // Asks the engine anew at each call, so every check below sees the answer after the latest
  // change.
  auto all = [&] { return names(FindObjectsOfType<Recorder>()); };
  Prefab pooled = Prefab::Pooled("shell", [&](GameObject& obj) { obj.AddComponent<Recorder>(journal, "shell"); });
  h.Scene([&] {
    GameObject::Create("a").AddComponent<Recorder>(journal, "a");
    // Must turn up both in a search for its own type and in one for its base, Recorder.
    GameObject::Create("b").AddComponent<LoudRecorder>(journal, "b");
  });
  // Asked before and after each change: an answer kept from before the change would be stale.
  EXPECT_EQ(all(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(FindObjectOfType<LoudRecorder>()->gameObject().name(), "b");
  GameObject::Create("c").AddComponent<Recorder>(journal, "c");
  EXPECT_EQ(all(), (std::vector<std::string>{"a", "b", "c"}));
  GameObject::Find("a")->SetActive(false);
  EXPECT_EQ(all(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(FindObjectOfType<Recorder>()->gameObject().name(), "b");
  GameObject::Find("b")->GetComponent<LoudRecorder>()->setEnabled(false);
  EXPECT_EQ(FindObjectOfType<LoudRecorder>()->gameObject().name(), "b") << "switched off but there";
  Destroy(GameObject::Find("c"));
  h.Frame();
  // Still listed although its component is disabled: the finders look at whether the object is
  // active, not at the component's switch.
  EXPECT_EQ(all(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(FindObjectsOfType<LoudRecorder>().size(), 1u);
  // A pooled copy taken again counts as made after everything before it.
  GameObject& first = Instantiate(pooled);
  GameObject::Create("d").AddComponent<Recorder>(journal, "d");
  EXPECT_EQ(all(), (std::vector<std::string>{"b", "shell(Clone)", "d"}));
  // Destroying a pooled copy takes it out of the finders' answers at the end of the frame, like
  // any other object.
  Destroy(&first);
  h.Frame();
  EXPECT_EQ(all(), (std::vector<std::string>{"b", "d"}));
  Instantiate(pooled);
  // The shell now comes after "d", where the first one came before it. A kept position from its
  // earlier life would give the wrong order.
  EXPECT_EQ(all(), (std::vector<std::string>{"b", "d", "shell(Clone)"}));
  Destroy(GameObject::Find("b")->GetComponent<LoudRecorder>());
  // No frame has run since the call: a destroyed component is gone from its object at once, unlike
  // a destroyed object, which waits for the end of the frame.
  EXPECT_EQ(FindObjectOfType<LoudRecorder>(), nullptr);
  EXPECT_EQ(all(), (std::vector<std::string>{"d", "shell(Clone)"}));
}

class Shooter : public Component {
 public:
  int shots = 0;
  float lastPower = 0;
  // The return value tells the sender whether anybody answered; false for an unknown name is what
  // lets the engine log the message as unheard.
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    if (name != "Shoot") return false;
    ++shots;
    // The argument may hold another type or nothing, so the power changes only when a float came
    // along.
    if (auto* f = std::get_if<float>(&arg)) lastPower = *f;
    return true;
  }
};

TEST_F(EngineCoreTest, MessagesByNameReachTheirReceiversAndLogWhenNobodyAnswers) {
  GameObject* gun = nullptr;
  GameObject* barrel = nullptr;
  h.Scene([&] {
    gun = &GameObject::Create("gun");
    gun->AddComponent<Shooter>();
    barrel = &GameObject::Create("barrel", &gun->transform());
    barrel->AddComponent<Shooter>();
  });
  gun->SendMessage("Shoot", 2.5f);
  EXPECT_EQ(gun->GetComponent<Shooter>()->shots, 1);
  EXPECT_EQ(gun->GetComponent<Shooter>()->lastPower, 2.5f);
  // SendMessage stays with the object itself; the child's receiver hears nothing.
  EXPECT_EQ(barrel->GetComponent<Shooter>()->shots, 0);

  gun->BroadcastMessage("Shoot");
  EXPECT_EQ(gun->GetComponent<Shooter>()->shots, 2);
  // BroadcastMessage also goes down to the children, so both receivers count one more shot.
  EXPECT_EQ(barrel->GetComponent<Shooter>()->shots, 1);

  Log::Clear();
  // The last argument says that no receiver is needed, so this call is silent and the single log
  // line comes from the next one.
  gun->SendMessage("Reload", {}, true);
  gun->SendMessage("Reload");
  EXPECT_EQ(Log::Count("'Reload'"), 1u);
  EXPECT_EQ(Log::Count("'gun'"), 1u);
}

TEST_F(EngineCoreTest, ADestroyedComponentLeavesItsObjectAndStopsRunning) {
  Recorder* r = nullptr;
  h.Scene([&] {
    auto& obj = GameObject::Create("a");
    r = &obj.AddComponent<Recorder>(journal, "a");
    obj.AddComponent<Shooter>();
  });
  h.Frame();
  Ref<Recorder> ref(r);
  Destroy(static_cast<Component*>(r));
  // The Ref is false straight after the call, before any frame has run.
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("a")->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(GameObject::Find("a")->GetComponent<Shooter>(), nullptr);
  journal.clear();
  h.Frames(2);
  // The journal was cleared after the destruction, so the component may add nothing more, not even
  // a late OnDestroy.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace engine
