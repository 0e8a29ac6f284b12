// A finger resting on the fire element asks for a shot every frame; each rifle of the table fires
// at its own pace: a chamber of its capacity, shots at least its fire interval and cooldown apart,
// a bolt cycle between chambers and a reload after its magazine of bolt cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "level/FPSInputController.h"
#include "level/RigFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "scenes/RifleTable.h"

namespace {

using scenes::RifleFigures;
using testsupport::RigFixture;

constexpr double kFrame = 1.0 / 60.0;

struct Shot {
  double time;
  int bolts;    // bolt cycles begun before it
  int reloads;  // reloads begun before it
};

struct Journal {
  std::vector<Shot> shots;
  std::vector<double> boltStarts, reloadStarts;
};

int CountPlays(const engine::AudioBus& bus, const engine::AudioClip* clip) {
  return int(std::count_if(bus.history().begin(), bus.history().end(), [&](const engine::AudioCommand& c) {
    return c.op == engine::AudioOp::PlayOneShot && c.clip == clip;
  }));
}

class RifleFire : public RigFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Holds the fire element for `seconds`, noting every shot and every change of the rifle's state.
  Journal Hold(double seconds) {
    Journal j;
    HoldFire();
    Gun& gun = Current();
    float lastShot = gun.timefire;
    for (int f = 0; f < int(seconds * 60); ++f) {
      const int before = gun.gunState;
      h->Frame();
      if (gun.timefire != lastShot) {
        lastShot = gun.timefire;
        j.shots.push_back({engine::Time::timeAsDouble(), int(j.boltStarts.size()), int(j.reloadStarts.size())});
      }
      if (gun.gunState == Gun::kBolt && before != Gun::kBolt) j.boltStarts.push_back(engine::Time::timeAsDouble());
      if (gun.gunState == Gun::kReloading && before != Gun::kReloading)
        j.reloadStarts.push_back(engine::Time::timeAsDouble());
    }
    return j;
  }
};

TEST_P(RifleFire, HeldFireFollowsTheRiflesOwnPace) {
  const int number = GetParam();
  const RifleFigures& figures = scenes::Rifles()[std::size_t(number - 1)];
  StartHunt(number);
  Gun& gun = Current();
  ASSERT_EQ(gun.gameObject().name(), "Rifle" + std::to_string(number));

  const Journal j = Hold(22.0);
  const int capacity = Gun::ChamberCapacity(number);
  const double pace = std::max(figures.fireRate, figures.cooldownTime);
  const double rechamber = figures.cooldownTime + 0.9 * figures.boltSeconds;

  ASSERT_GE(j.reloadStarts.size(), 1u) << "the magazine never ran out";
  // The magazine holds clipSize bolt cycles; the reload comes after the last of them.
  const auto boltsBeforeReload = std::count_if(j.boltStarts.begin(), j.boltStarts.end(),
                                               [&](double t) { return t < j.reloadStarts.front(); });
  EXPECT_EQ(boltsBeforeReload, figures.clipSize);

  // Shots grouped by the bolt cycle that chambered them: the first chamber holds the one cartridge
  // the rifle starts with, every later full one the capacity of its rifle number.
  std::vector<int> perChamber;
  for (const Shot& s : j.shots) {
    if (std::size_t(s.bolts) >= perChamber.size()) perChamber.resize(std::size_t(s.bolts) + 1, 0);
    ++perChamber[std::size_t(s.bolts)];
  }
  ASSERT_GE(perChamber.size(), std::size_t(figures.clipSize + 2)) << "no chamber fired after the reload";
  EXPECT_EQ(perChamber[0], 1);
  for (std::size_t c = 1; c + 1 < perChamber.size(); ++c) EXPECT_EQ(perChamber[c], capacity) << "chamber " << c;

  for (std::size_t i = 1; i < j.shots.size(); ++i) {
    const double gap = j.shots[i].time - j.shots[i - 1].time;
    if (j.shots[i].bolts == j.shots[i - 1].bolts) {
      // Within a chamber: as soon as the cooldown and the fire interval allow, never sooner.
      EXPECT_GE(gap, pace - 1e-4) << "shot " << i;
      EXPECT_LE(gap, pace + 3 * kFrame) << "shot " << i;
    } else if (j.shots[i].reloads == j.shots[i - 1].reloads) {
      EXPECT_GE(gap, rechamber - 1e-4) << "shot " << i;
      EXPECT_LE(gap, rechamber + 5 * kFrame) << "shot " << i;
    } else {
      EXPECT_GE(gap, figures.cooldownTime + 0.9 * figures.reloadSeconds + 0.9 * figures.boltSeconds - 1e-4) << "shot " << i;
    }
  }

  // Every shot, bolt and reload is heard once, in the rifle's own voice.
  const engine::AudioBus& bus = h->engine().audio();
  EXPECT_EQ(CountPlays(bus, gun.SoundGunFire), int(j.shots.size()));
  EXPECT_EQ(CountPlays(bus, gun.SoundBoltStart), int(j.boltStarts.size()));
  EXPECT_EQ(CountPlays(bus, gun.SoundReloadStart), int(j.reloadStarts.size()));
  EXPECT_TRUE(FPSInputController::firestatus);
}

INSTANTIATE_TEST_SUITE_P(EveryRifle, RifleFire, ::testing::Range(1, 8));

TEST_F(RigFixture, EachShotKicksTheViewAndEachBoltThrowsACase) {
  StartHunt(1);
  Gun& gun = Current();
  HoldFire();
  float lastShot = gun.timefire;
  while (gun.timefire == lastShot) h->Frame();
  // The kick arrives whole; the view takes a twentieth of it away on every later frame.
  EXPECT_FLOAT_EQ(rig.view->stunY, gun.KickPower);
  h->Frame();
  EXPECT_FLOAT_EQ(rig.view->stunY, gun.KickPower * 19 / 20);

  auto cases = [&] {
    int n = 0;
    for (const auto& obj : h->engine().objects())
      if (obj->name() == "ShellCase(Clone)" && !obj->destroyed()) ++n;
    return n;
  };
  EXPECT_EQ(cases(), 0);
  while (gun.gunState != Gun::kBolt) h->Frame();
  while (gun.gunState == Gun::kBolt) h->Frame();
  EXPECT_EQ(cases(), 1);
}

TEST_F(RigFixture, TheBoltMotionMovesTheRiflesPartsAndThrowsTheCaseAtItsMark) {
  for (int number = 1; number <= 7; ++number) {
    StartHunt(number);
    Gun& gun = Current();
    engine::Transform* bolt = gun.transform().Find("Model/BoltMount/Bolt");
    engine::Transform* model = gun.transform().Find("Model");
    ASSERT_NE(bolt, nullptr) << number;
    ASSERT_NE(model, nullptr) << number;
    h->Frames(30);
    const engine::Vector3 restAt = bolt->localPosition();
    const engine::Quaternion restTurn = bolt->localRotation();
    HoldFire();
    while (gun.gunState != Gun::kBolt) h->Frame();
    ReleaseFire();
    float moved = 0, turned = 0, modelMoved = 0;
    float ejectedAt = -1;
    const engine::Vector3 modelRest = model->localPosition();
    auto* anim = gun.GetComponent<engine::Animation>();
    while (gun.gunState == Gun::kBolt) {
      h->Frame();
      moved = std::max(moved, engine::Vector3::Distance(bolt->localPosition(), restAt));
      turned = std::max(turned, engine::Quaternion::Angle(bolt->localRotation(), restTurn));
      modelMoved = std::max(modelMoved, engine::Vector3::Distance(model->localPosition(), modelRest));
      if (ejectedAt < 0 && gun.boltout) ejectedAt = anim->state(gun.BoltPose)->normalizedTime();
    }
    // The bolt is lifted or drawn, the rifle shifts in the hands, and the case leaves just past
    // its mark in the motion.
    EXPECT_GT(moved + turned * 0.01f, 0.02f) << number;
    EXPECT_GT(modelMoved, 0.005f) << number;
    EXPECT_GT(ejectedAt, gun.BoltTime) << number;
    EXPECT_LT(ejectedAt, gun.BoltTime + 0.05f) << number;
    TearDown();
  }
}

TEST_F(RigFixture, WithSoundsOffTheRifleIsSilentButWorksTheSame) {
  StartHunt(2, /*fx=*/0);
  Gun& gun = Current();
  HoldFire();
  int shots = 0, bolts = 0;
  float lastShot = gun.timefire;
  for (int f = 0; f < 300; ++f) {
    const int before = gun.gunState;
    h->Frame();
    if (gun.timefire != lastShot) {
      lastShot = gun.timefire;
      ++shots;
    }
    if (gun.gunState == Gun::kBolt && before != Gun::kBolt) ++bolts;
  }
  EXPECT_GE(shots, 3);
  EXPECT_GE(bolts, 1);
  for (const auto& c : h->engine().audio().history()) EXPECT_NE(c.op, engine::AudioOp::PlayOneShot);
}

TEST_F(RigFixture, NoShotWhileTheHuntIsNotLiveAndTheFireElementIsHidden) {
  StartHunt(1);
  Gun& gun = Current();
  h->Frames(60);
  struct Case {
    const char* what;
    bool* flag;
    bool hidden;  // the element is switched off too
  };
  const Case cases[] = {{"briefing or outcome", &GUI_Controller::gameover, true},
                        {"paused", &GUI_Controller::pause, false},
                        {"failed", &GUI_Controller::missionfailed, false},
                        {"succeeded", &GUI_Controller::missionsuccess, false}};
  for (const Case& c : cases) {
    *c.flag = true;
    const float before = gun.timefire;
    HoldFire();
    h->Frames(90);
    EXPECT_EQ(gun.timefire, before) << c.what;
    EXPECT_FALSE(FPSInputController::firestatus) << c.what;
    EXPECT_EQ(rig.controls->btn_GUITexture->enabled(), !c.hidden) << c.what;
    ReleaseFire();
    h->Frames(2);
    *c.flag = false;
    // Live again: the element comes back once no finger is down.
    h->Frame();
    EXPECT_TRUE(rig.controls->btn_GUITexture->enabled()) << c.what;
  }
  // And the next touch fires.
  HoldFire();
  h->Frames(2);
  EXPECT_TRUE(FPSInputController::firestatus);
}

TEST_F(RigFixture, TheCrosshairShowsOnlyWhileTheHuntIsLive) {
  StartHunt(2);
  const auto crosshairs = [&] {
    int n = 0;
    for (const auto& cmd : h->engine().guiDrawList()) n += cmd.name == "crosshair";
    return n;
  };
  h->Frame();
  EXPECT_EQ(crosshairs(), 1);
  // The briefing card, the pause and the outcome screens all raise the same flag.
  GUI_Controller::gameover = true;
  h->Frame();
  EXPECT_EQ(crosshairs(), 0);
  GUI_Controller::gameover = false;
  h->Frame();
  EXPECT_EQ(crosshairs(), 1);
}

// A finger left resting on the fire button through the pause does not fire when the pause ends:
// the element stays hidden, and a hidden element takes no touches, until the finger lifts.
TEST_F(RigFixture, AFingerRestingThroughThePauseFiresOnlyOnceLiftedAndPressedAgain) {
  StartHunt(1);
  Gun& gun = Current();
  h->Frames(60);
  GUI_Controller::gameover = true;
  HoldFire();
  h->Frames(10);
  GUI_Controller::gameover = false;
  const float before = gun.timefire;
  h->Frames(90);
  EXPECT_EQ(gun.timefire, before);
  EXPECT_FALSE(FPSInputController::firestatus);
  EXPECT_FALSE(rig.controls->btn_GUITexture->enabled());
  ReleaseFire();
  h->Frames(2);
  HoldFire(1);
  h->Frames(2);
  EXPECT_TRUE(FPSInputController::firestatus);
  EXPECT_GT(gun.timefire, before);
}

TEST_F(RigFixture, TheFireElementShowsPressedAndAnyEndingTouchResetsIt) {
  StartHunt(1);
  const auto& textures = rig.controls->btn_Textures;
  HoldFire();
  h->Frame();
  EXPECT_EQ(rig.controls->btn_GUITexture->texture, textures[1]);
  // The finger slides off the element and lifts elsewhere.
  h->device().touches().Move(0, {100, 100});
  h->Frame();
  h->device().touches().Up(0, {100, 100});
  h->Frame();
  EXPECT_EQ(rig.controls->btn_GUITexture->texture, textures[0]);
}

TEST_F(RigFixture, StoredRifleNumberChoosesTheRifleAndOthersKeepTheScenesOwn) {
  struct Case {
    int stored;
    int current;  // rifle number in the hands
    bool warned;
  };
  // 8 names no rifle of this scene (it has seven): the handler must not read past its list.
  const Case cases[] = {{3, 3, false}, {7, 7, false}, {0, 1, false}, {8, 1, true}, {9, 1, false}};
  for (const Case& c : cases) {
    StartHunt(c.stored);
    EXPECT_EQ(rig.guns->GunIndex, c.current - 1) << "stored " << c.stored;
    EXPECT_EQ(Current().gameObject().name(), "Rifle" + std::to_string(c.current)) << "stored " << c.stored;
    int active = 0;
    for (auto& g : rig.guns->Guns) active += g->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1) << "stored " << c.stored;
    EXPECT_EQ(engine::Log::Contains("has no rifle on 'Player'"), c.warned) << "stored " << c.stored;
    // The chosen rifle fires.
    HoldFire();
    h->Frames(40);
    EXPECT_TRUE(FPSInputController::firestatus) << "stored " << c.stored;
    TearDown();
  }
}


// A hunt entered straight on a fresh store ("Gun" never written) gets rifle 1, and its bolt loads
// the one cartridge of rifle 1: it does not cycle the bolt again after every shot.
TEST_F(RigFixture, AFreshStoreHuntsWithRifleOneAndItsBoltLoadsOneCartridge) {
  StartHunt(0);
  EXPECT_EQ(engine::PrefsStore::GetInt("Gun"), 1);
  EXPECT_EQ(Current().gameObject().name(), "Rifle1");
  HoldFire();
  h->Frames(2);
  ReleaseFire();
  h->Frames(180);  // the kick, the bolt and the cooldown are long over
  EXPECT_EQ(Current().gunState, Gun::kReady);
  EXPECT_EQ(Current().AmmoIn, 1);
}


// A self-loading rifle skips the cooldown and the bolt: its fire interval alone paces it, every
// shot throws a case, and a magazine gives one shot more than its bolt cycles.
TEST_F(RigFixture, SelfLoadingRifleIsPacedByItsFireIntervalAlone) {
  StartHunt(1);
  Gun& gun = Current();
  gun.SemiAuto = true;
  gun.FireRate = 0.1f;
  gun.ClipSize = gun.Clip = 4;
  HoldFire();
  std::vector<double> shots;
  double reloadAt = -1;
  float lastShot = gun.timefire;
  for (int f = 0; f < 300 && reloadAt < 0; ++f) {
    h->Frame();
    if (gun.timefire != lastShot) {
      lastShot = gun.timefire;
      shots.push_back(engine::Time::timeAsDouble());
    }
    if (gun.gunState == Gun::kReloading) reloadAt = engine::Time::timeAsDouble();
  }
  ASSERT_GT(reloadAt, 0);
  ASSERT_EQ(shots.size(), 5u);
  for (std::size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.1 - 1e-4);
    EXPECT_LE(shots[i] - shots[i - 1], 0.1 + 2 * kFrame);
  }
  int cases = 0;
  for (const auto& obj : h->engine().objects()) cases += obj->name() == "ShellCase(Clone)" ? 1 : 0;
  EXPECT_EQ(cases, 5);
}

}  // namespace
