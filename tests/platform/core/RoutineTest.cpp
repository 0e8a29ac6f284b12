/*
 * Starts coroutines and delayed calls on one component of a headless engine and checks in which
 * frame they resume, finish or are torn down. SetUp builds the scene with that owner; the tests
 * then move the clock with h.Frame or h.Frames, 60 frames being one second at scale 1. The counter
 * `frames` goes up when a routine's body starts and down when its coroutine frame is destroyed, so
 * zero means nothing was left behind. The time scale stays as last set, so tests put it back
 * before they measure again.
 */
#include "platform/core/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"
#include "support/Scripted.h"

namespace engine {
namespace {

using testsupport::Scripted;

// Notes when its coroutine frame is torn down, so a test sees routines die and not leak.
struct FrameGuard {
  // Ownership is shared, so a coroutine frame destroyed late, after the fixture's own `frames`
  // pointer has gone, still has a valid int to count down.
  std::shared_ptr<int> alive;
  ~FrameGuard() { --*alive; }
};

class RoutineTest : public ::testing::Test {
 protected:
  testsupport::HeadlessEngine h;
  Scripted* owner = nullptr;
  std::shared_ptr<int> frames = std::make_shared<int>(0);  // live coroutine frames

  void SetUp() override {
    h.Scene([&] { owner = &GameObject::Create("owner").AddComponent<Scripted>(); });
  }

 public:
  // Waits `seconds`, then sets *done; frames are counted in `frames`.
  Routine Waiter(float seconds, bool* done) {
    ++*frames;
    FrameGuard guard{frames};
    // A routine stopped while it waits here is destroyed in place: the guard is still unwound, but
    // *done is not set.
    co_await wait(seconds);
    *done = true;
  }
  // Steps of frames the routine has seen.
  Routine Ticker(std::vector<long long>* seen) {
    ++*frames;
    FrameGuard guard{frames};
    for (;;) {
      seen->push_back(Time::frameCount());
      co_await nextFrame();
    }
  }
 protected:
  // Frames until `done` turns true, at most `limit`.
  int FramesUntil(const bool& done, int limit = 10000) {
    // `done` comes in by reference because a routine changes it during h.Frame. If it stays false
    // the result is `limit`, which fails the caller's comparison and does not hang the run.
    int n = 0;
    while (!done && n < limit) {
      h.Frame();
      ++n;
    }
    return n;
  }
};

TEST_F(RoutineTest, AWaitCountsScaledSeconds) {
  struct Case {
    float seconds;
    float scale;
    int frames;
  };
  // The expected count is seconds / scale * 60: 0.4 s at scale 2 is 0.2 s of unscaled time, 12
  // frames. Zero and negative waits still take one frame.
  for (Case c : std::vector<Case>{{1.0f, 1.0f, 60}, {0.5f, 1.0f, 30}, {1.0f, 0.5f, 120}, {0.4f, 2.0f, 12},
                                  {0.0f, 1.0f, 1}, {-1.0f, 1.0f, 1}}) {
    Time::setTimeScale(c.scale);
    bool done = false;
    owner->StartCoroutine(Waiter(c.seconds, &done));
    EXPECT_FALSE(done) << "a wait never ends inside the call that starts it";
    EXPECT_EQ(FramesUntil(done), c.frames) << c.seconds << " s at scale " << c.scale;
  }
  EXPECT_EQ(*frames, 0);
  EXPECT_FALSE(owner->hasRoutines());
}

TEST_F(RoutineTest, ARoutineStartedAtScaleZeroWaitsUntilTimeMovesAgain) {
  Time::setTimeScale(0);
  bool done = false;
  owner->StartCoroutine(Waiter(1.0f, &done));
  h.Frames(600);
  EXPECT_FALSE(done);
  Time::setTimeScale(1);
  EXPECT_EQ(FramesUntil(done), 60);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndTheStartRunsAtOnce) {
  std::vector<long long> seen;
  long long now = Time::frameCount();
  owner->StartCoroutine(Ticker(&seen));
  EXPECT_EQ(seen, (std::vector<long long>{now}));  // ran up to its first wait inside StartCoroutine
  h.Frames(3);
  EXPECT_EQ(seen, (std::vector<long long>{now, now + 1, now + 2, now + 3}));
  EXPECT_EQ(owner->routineCount(), 1u);
  owner->StopAllCoroutines();
  EXPECT_EQ(*frames, 0);
  h.Frame();
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirComponentOrObject) {
  bool done = false;
  std::vector<long long> seen;
  owner->StartCoroutine(Waiter(0.5f, &done));
  owner->StartCoroutine(Ticker(&seen));
  EXPECT_EQ(*frames, 2);
  Destroy(&owner->gameObject());
  // The destroy is carried out inside this frame, after the routines have had their step, so the
  // ticker gets one more entry before it dies.
  h.Frame();
  EXPECT_EQ(*frames, 0);
  h.Frames(60);
  EXPECT_FALSE(done);
  EXPECT_EQ(seen.size(), 2u);  // the start and the frame of the destroy
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingDoesNot) {
  bool done = false;
  owner->StartCoroutine(Waiter(0.5f, &done));
  owner->setEnabled(false);
  EXPECT_EQ(FramesUntil(done, 100), 30);  // a disabled component's routines carry on

  done = false;
  owner->setEnabled(true);
  owner->StartCoroutine(Waiter(0.5f, &done));
  owner->gameObject().SetActive(false);
  // Deactivation tears the routine down inside SetActive, before another frame runs, and
  // activating the object again does not bring it back.
  EXPECT_EQ(*frames, 0);
  owner->gameObject().SetActive(true);
  h.Frames(60);
  EXPECT_FALSE(done);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartAnother) {
  bool after = false;
  bool second = false;
  // Deactivates its own object in the middle of a step, then waits: it must be gone, not kept.
  auto selfStopping = [](Scripted* self, std::shared_ptr<int> count, bool* reached) -> Routine {
    ++*count;
    FrameGuard guard{count};
    co_await nextFrame();
    // The routine is running here, and C++ lets a coroutine be destroyed from outside only while
    // it is suspended, so its frame has to last until the next co_await.
    self->gameObject().SetActive(false);
    co_await nextFrame();
    *reached = true;
  };
  owner->StartCoroutine(selfStopping(owner, frames, &after));
  h.Frames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(*frames, 0);
  EXPECT_EQ(owner->routineCount(), 0u);

  // Stops every routine of its component, itself included, and starts a fresh one that survives.
  owner->gameObject().SetActive(true);
  auto restarting = [](Scripted* self, RoutineTest* test, std::shared_ptr<int> count, bool* reached,
                       bool* fresh) -> Routine {
    ++*count;
    FrameGuard guard{count};
    co_await nextFrame();
    // The stop has to come first, or it would take the new Waiter with it. That one needs 0.1 s, 6
    // frames, and so ends well within the 30 frames run below; the 10 s one would need 600.
    self->StopAllCoroutines();
    self->StartCoroutine(test->Waiter(0.1f, fresh));
    co_await nextFrame();
    *reached = true;
  };
  bool spare = false;
  owner->StartCoroutine(restarting(owner, this, frames, &after, &second));
  owner->StartCoroutine(Waiter(10.0f, &spare));
  h.Frames(30);
  EXPECT_FALSE(after);
  EXPECT_TRUE(second);
  EXPECT_FALSE(spare);
  EXPECT_EQ(*frames, 0);

  // Destroys its own component from inside.
  auto selfDestroying = [](Scripted* self, std::shared_ptr<int> count, bool* reached) -> Routine {
    ++*count;
    FrameGuard guard{count};
    co_await nextFrame();
    Destroy(static_cast<Component*>(self));
    co_await nextFrame();
    *reached = true;
  };
  owner->StartCoroutine(selfDestroying(owner, frames, &after));
  h.Frames(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(*frames, 0);
}

TEST_F(RoutineTest, ARoutineMayStartAnotherThatRunsAtOnceAndThenEachFrame) {
  std::vector<long long> seen;
  auto starter = [](Scripted* self, RoutineTest* test, std::vector<long long>* out) -> Routine {
    co_await nextFrame();
    self->StartCoroutine(test->Ticker(out));
  };
  owner->StartCoroutine(starter(owner, this, &seen));
  // The starter is still at its first wait. In frame now + 1 it starts the ticker, which notes
  // that frame at once; stepping the new routine again in the same frame would list now + 1 twice.
  long long now = Time::frameCount();
  h.Frames(2);
  EXPECT_EQ(seen, (std::vector<long long>{now + 1, now + 2}));
  owner->StopAllCoroutines();
}

TEST_F(RoutineTest, DelayedCallsRunOnceInScaledTimeAndDieWithTheComponent) {
  int calls = 0;
  owner->InvokeCall([&] { ++calls; }, 0.5f);
  EXPECT_TRUE(owner->IsInvoking());
  // 0.5 s is 30 frames, so the call is still pending after 29.
  h.Frames(29);
  EXPECT_EQ(calls, 0);
  h.Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(owner->IsInvoking());
  h.Frames(60);
  EXPECT_EQ(calls, 1);

  Time::setTimeScale(0);
  owner->InvokeCall([&] { ++calls; }, 0.1f);
  h.Frames(100);
  EXPECT_EQ(calls, 1);
  Time::setTimeScale(1);
  // The call is dropped before scaled time moves again; the 10 frames that follow would have been
  // enough for its 0.1 s, which is 6 frames.
  owner->CancelInvoke();
  h.Frames(10);
  EXPECT_EQ(calls, 1);

  owner->InvokeCall([&] { ++calls; }, 0.1f);
  Destroy(&owner->gameObject());
  h.Frames(20);
  EXPECT_EQ(calls, 1);
}

// The member-function form used by the game: Invoke(&T::overmethod, seconds).
class Delayed : public Component {
 public:
  int overs = 0;
  void overmethod() { ++overs; }
};

TEST_F(RoutineTest, InvokeByMethodCallsThatMethodOnItsComponent) {
  auto& d = owner->gameObject().AddComponent<Delayed>();
  // 0.25 s is 15 frames: not yet called after 14, called once after 16.
  d.Invoke(&Delayed::overmethod, 0.25f);
  h.Frames(14);
  EXPECT_EQ(d.overs, 0);
  h.Frames(2);
  EXPECT_EQ(d.overs, 1);
}

}  // namespace
}  // namespace engine
