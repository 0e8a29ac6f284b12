// The animals: named parts where colliders and clips expect them, every clip the controllers play,
// clips that sample cleanly and loop seamlessly, real sizes, feet on the ground and deaths that
// end lying down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "content/AnimalClips.h"
#include "content/AnimalModels.h"
#include "platform/render/PartsRenderer.h"
#include "support/HeadlessEngine.h"

namespace {

using content::Species;
using engine::Vector3;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// World-space box of the drawn model, from its vertices each placed by its own part.
struct Box {
  // The limits start inside out, so the first vertex sets both. A model with nothing drawn keeps
  // them that way and fails the size checks with a hugely negative extent.
  Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};
// The parts are read as they stand now, so the model must be posed before the call; a box taken
// earlier does not follow a later pose.
Box WorldBox(engine::GameObject& root) {
  Box b;
  const auto* drawn = root.GetComponent<engine::PartsRenderer>();
  for (std::size_t i = 0; drawn && i < drawn->mesh->vertices.size(); ++i) {
    Vector3 p = drawn->parts[drawn->mesh->vertexParts[i]]->TransformPoint(drawn->mesh->vertices[i].position);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

// `model` points into objects that live in `headless`, and members are destroyed in reverse order,
// so the engine must stay declared first.
class Animals : public ::testing::Test {
 protected:
  // Each call replaces `model`, so the helpers and checks then see the newest animal only. Earlier
  // animals are not removed from the engine, which is harmless to WorldBox since it looks at one
  // root.
  engine::GameObject& Make(Species s) {
    engine::GameObject& root = headless->CreateObject(std::string(content::SpeciesName(s)));
    model = content::BuildAnimal(root, s);
    return root;
  }
  // Poses the model at `time` of the clip alone.
  void Pose(const std::string& clip, float time) {
    // The time is set after Play so that it has the last word on where the clip stands, and Sample
    // then writes the pose at once with no frame having to run. A time past the clip's length is
    // allowed and is left to the wrap mode, which the death and landing tests rely on.
    model.animation->Play(clip);
    model.animation->state(clip)->time = time;
    model.animation->Sample();
  }
  testsupport::HeadlessEngine headless;
  content::AnimalModel model;
};

// ASSERT guards each pointer or size that later lines depend on, and EXPECT is used where the
// remaining checks can still go on.
TEST_F(Animals, EverySpeciesHasItsNamedPartsAndTheClipsItsControllersPlay) {
  for (Species s : content::AllSpecies()) {
    SCOPED_TRACE(std::string(content::SpeciesName(s)));
    engine::GameObject& root = Make(s);
    ASSERT_NE(model.body, nullptr);
    ASSERT_NE(model.head, nullptr);
    EXPECT_EQ(model.body->gameObject().name(), "Body");
    EXPECT_EQ(model.head->gameObject().name(), "Head");
    EXPECT_EQ(root.transform().Find("Body/Neck/Head"), model.head);
    // Tracks address their parts by these same paths, so a joint missing from the hierarchy would
    // leave its track with nothing to move.
    for (const auto& joint : content::RigOf(s).joints)
      EXPECT_NE(root.transform().Find(joint.path), nullptr) << joint.path;
    // One mesh for the whole model, each vertex on a part of it; the body lays the blob shadow.
    const auto* drawn = root.GetComponent<engine::PartsRenderer>();
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->mesh);
    EXPECT_EQ(drawn->mesh->partBounds.size(), drawn->parts.size());
    ASSERT_EQ(drawn->mesh->vertexParts.size(), drawn->mesh->vertices.size());
    // Each vertex's part number is an index into `parts`, and WorldBox uses it without a check, so
    // one number too high would read past the end.
    for (std::uint8_t part : drawn->mesh->vertexParts) ASSERT_LT(part, drawn->parts.size());
    // Checked before the cast below: a negative index turned into size_t would become a huge one.
    ASSERT_GE(drawn->shadowPart, 0);
    EXPECT_EQ(drawn->parts[std::size_t(drawn->shadowPart)].get(), model.body);
    EXPECT_NE(std::find_if(drawn->parts.begin(), drawn->parts.end(), [&](const auto& p) { return p.get() == model.head; }),
              drawn->parts.end());
    ASSERT_NE(model.animation, nullptr);
    for (std::string_view name : content::RequiredClipNames(s))
      EXPECT_NE(model.animation->GetClip(name), nullptr) << name;
    ASSERT_NE(model.animation->clip, nullptr);
    EXPECT_GT(model.bodyCollider.radius, 0);
    EXPECT_GT(model.headCollider.radius, 0);
  }
}

// The two volumes must tell a head hit from a body hit, so each is asked about a point of its own
// and about the other's.
TEST_F(Animals, CollidersFitTheBodyAndTheHead) {
  for (Species s : content::AllSpecies()) {
    SCOPED_TRACE(std::string(content::SpeciesName(s)));
    Make(s);
    model.animation->Sample();
    // Collider objects named as the animal, riding on its parts.
    engine::GameObject& bodyHit = headless->CreateObject("Animal01", model.body);
    engine::GameObject& headHit = headless->CreateObject("Animal01", model.head);
    engine::Collider& body = content::AttachCollider(bodyHit, model.bodyCollider);
    engine::Collider& head = content::AttachCollider(headHit, model.headCollider);
    EXPECT_TRUE(body.ContainsPoint(model.body->position()));
    // A point on the head's own axis, as far forward as the middle of its collider. A body
    // collider that reached this far would turn head shots into body shots.
    Vector3 face = model.head->TransformPoint({0, 0, model.headCollider.center.z});
    EXPECT_TRUE(head.ContainsPoint(face));
    EXPECT_FALSE(body.ContainsPoint(face)) << "a head shot is not a body shot";
    EXPECT_FALSE(head.ContainsPoint(model.body->position()));
    // Two metres above the middle of the body must be clear for every species, which keeps an
    // oversized collider from passing.
    EXPECT_FALSE(body.ContainsPoint(model.body->position() + Vector3{0, 2.0f, 0}));
  }
}

// Only missing names fail; a species may have more clips than are listed. Names are
// case-sensitive, so the bear needs both "run" and "Run".
TEST_F(Animals, TheClipNamesOfTheControllers) {
  // Exactly the names the animal controllers play, as data.
  const std::map<Species, std::set<std::string>> table = {
      {Species::Stag, {"walk", "run", "idle1", "idle2", "death"}},
      {Species::Rabbit, {"run", "idle1", "idle2", "death"}},
      {Species::Wolf, {"walk", "run", "idleLookAround", "idleNormal", "howl", "standBite", "death"}},
      {Species::Boar, {"walk", "idle1", "idle2", "death"}},
      {Species::Bear, {"walk", "run", "Run", "idle4Legs", "2LegsBiteAttack", "4LegsDeath", "die"}},
      {Species::Lion, {"walk", "run", "idle", "clawsAttackCombo", "death"}},
      {Species::Duck, {"fly", "falling", "FallingToHitTheFloor"}},
      {Species::Eagle, {"flyNormal", "falling", "hitTheGround"}},
  };
  for (const auto& [species, names] : table) {
    std::set<std::string> have;
    for (const auto& clip : content::ClipsFor(species)) have.insert(clip->name);
    for (const auto& name : names) EXPECT_TRUE(have.count(name)) << content::SpeciesName(species) << " " << name;
  }
}

TEST_F(Animals, EveryClipSamplesFinitePosesAndLoopsMeetTheirStart) {
  for (Species s : content::AllSpecies()) {
    for (const auto& clip : content::ClipsFor(s)) {
      SCOPED_TRACE(std::string(content::SpeciesName(s)) + " " + clip->name);
      EXPECT_GT(clip->length, 0.2f);
      EXPECT_LT(clip->length, 5.0f);
      EXPECT_EQ(clip->tracks.size() > 0, true);
      for (const auto& track : clip->tracks) {
        // 51 samples, with both ends included: i = 50 gives exactly the clip's length.
        for (int i = 0; i <= 50; ++i) {
          float t = clip->length * float(i) / 50.0f;
          if (track.property == engine::TrackProperty::LocalRotation) {
            engine::Quaternion q = track.SampleRotation(t);
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
            // The squared length must stay near 1, since a rotation that is not of unit length
            // would also scale or skew the part it is put on.
            ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-3f);
          } else {
            ASSERT_TRUE(Finite(track.SampleVector(t))) << track.path;
          }
        }
        // A looping clip jumps from its end to its start on every round, so any gap between the
        // two would show as a regular jerk. Clips that hold their last pose are free to end
        // elsewhere.
        if (clip->wrapMode == engine::WrapMode::Loop) {
          if (track.property == engine::TrackProperty::LocalRotation)
            EXPECT_LT(engine::Quaternion::Angle(track.SampleRotation(0), track.SampleRotation(clip->length)), 1.0f)
                << track.path;
          else
            EXPECT_LT(Vector3::Distance(track.SampleVector(0), track.SampleVector(clip->length)), 2e-3f) << track.path;
        }
      }
    }
  }
}

TEST_F(Animals, EveryClipOfASpeciesKeysTheSameJoints) {
  // Otherwise a part moved by one clip would keep that pose under the next.
  for (Species s : content::AllSpecies()) {
    std::set<std::string> rotated;
    for (const auto& joint : content::RigOf(s).joints) rotated.insert(joint.path);
    for (const auto& clip : content::ClipsFor(s)) {
      std::set<std::string> have;
      for (const auto& track : clip->tracks)
        if (track.property == engine::TrackProperty::LocalRotation) have.insert(track.path);
      // The sets must be equal, which catches a joint left out as well as a track for a path the
      // rig does not have. Only rotation tracks are compared; clips may differ in which parts they
      // shift.
      EXPECT_EQ(have, rotated) << content::SpeciesName(s) << " " << clip->name;
    }
  }
}

TEST_F(Animals, RealSizesAndFeetOnTheGround) {
  struct Size {
    Species species;
    float topMin, topMax;        // highest point (antlers, ears, head) at rest
    float lengthMin, lengthMax;  // nose to tail, or wingspan for birds
  };
  // The -1 limits of the birds are not read: their branch below leaves the loop before the height
  // checks.
  const Size sizes[] = {
      {Species::Stag, 1.9f, 2.6f, 1.9f, 2.8f},   {Species::Rabbit, 0.25f, 0.42f, 0.3f, 0.55f},
      {Species::Wolf, 0.8f, 1.2f, 1.3f, 2.0f},   {Species::Boar, 0.8f, 1.15f, 1.3f, 2.0f},
      {Species::Bear, 1.05f, 1.5f, 1.8f, 2.6f},  {Species::Lion, 1.05f, 1.6f, 2.0f, 3.2f},
      {Species::Duck, -1, -1, 0.8f, 1.1f},       {Species::Eagle, -1, -1, 1.8f, 2.3f},
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::string(content::SpeciesName(size.species)));
    engine::GameObject& root = Make(size.species);
    model.animation->Sample();
    Box b = WorldBox(root);
    // A bird is measured across its wings, along X, and skips the ground checks because its rest
    // pose need not touch the ground.
    if (content::IsBird(size.species)) {
      float span = b.max.x - b.min.x;
      EXPECT_GE(span, size.lengthMin);
      EXPECT_LE(span, size.lengthMax);
      continue;
    }
    EXPECT_NEAR(b.min.y, 0.0f, 0.03f) << "feet stand on the ground";
    EXPECT_GE(b.max.y, size.topMin);
    EXPECT_LE(b.max.y, size.topMax);
    EXPECT_GE(b.max.z - b.min.z, size.lengthMin);
    EXPECT_LE(b.max.z - b.min.z, size.lengthMax);
    // The front must reach more than 0.6 times as far from the root as the back. An animal
    // reaching 1.5 forward and 0.8 back passes, but turned round it would have 0.8 against 0.9 and
    // fail.
    EXPECT_GT(b.max.z, std::fabs(b.min.z) * 0.6f) << "the head is at +Z";
  }
}

// The three names cover the different death clips, and a species is skipped for the names it
// lacks. A fresh model for each name keeps one death's pose out of the next.
TEST_F(Animals, DeathsEndLyingOnTheGroundAndStay) {
  for (Species s : content::AllSpecies()) {
    for (std::string name : {"death", "4LegsDeath", "die"}) {
      engine::GameObject& root = Make(s);
      const engine::AnimationClip* clip = model.animation->GetClip(name);
      if (!clip) continue;
      SCOPED_TRACE(std::string(content::SpeciesName(s)) + " " + name);
      EXPECT_EQ(clip->wrapMode, engine::WrapMode::ClampForever);
      // Three lengths in, the clip is long over, so this reads the pose it holds and not one on
      // the way down.
      Pose(name, clip->length * 3);
      // The body's own up axis points to a height of 1 when standing and 0 when lying flat on its
      // side; 0.2 leaves about 11 degrees of tilt.
      Vector3 up = model.body->rotation() * Vector3::up();
      EXPECT_LT(std::fabs(up.y), 0.2f) << "the body lies on its side";
      Box b = WorldBox(root);
      EXPECT_GT(b.min.y, -0.08f);
      EXPECT_LT(b.min.y, 0.05f);
      // value() throws for a rig without `quad`, so a clip by one of these names on such an animal
      // would fail the test here.
      EXPECT_LT(b.max.y - b.min.y, content::RigOf(s).quad.value().bodyHeight + 0.9f);
      EXPECT_TRUE(model.animation->IsPlaying(name)) << "held, not rewound";
    }
  }
}

// Two limits work together. Each of the 13 poses must stay above -0.1, but only the lowest of the
// whole clip must come near the ground, because a running animal may have all its feet in the air
// for a moment.
TEST_F(Animals, NoClipDigsIntoTheGroundOrLeavesIt) {
  for (Species s : content::AllSpecies()) {
    if (content::IsBird(s)) continue;
    for (const auto& clip : content::ClipsFor(s)) {
      SCOPED_TRACE(std::string(content::SpeciesName(s)) + " " + clip->name);
      engine::GameObject& root = Make(s);
      float lowestAll = 1e9f;
      for (int i = 0; i <= 12; ++i) {
        Pose(clip->name, clip->length * float(i) / 12.0f);
        float lowest = WorldBox(root).min.y;
        EXPECT_GT(lowest, -0.1f) << "at " << float(i) / 12.0f;
        lowestAll = std::min(lowestAll, lowest);
      }
      EXPECT_LT(lowestAll, 0.12f) << "some foot or flank touches the ground";
    }
  }
}

TEST_F(Animals, BirdsLandOnTheirSideAndBeatTheirWings) {
  // The birds name their flight clips differently, but each must have both landing clips, although
  // the table of controller names asks for only one apiece.
  for (Species s : {Species::Duck, Species::Eagle}) {
    SCOPED_TRACE(std::string(content::SpeciesName(s)));
    Make(s);
    engine::Transform* wing = model.body->Find("WingR");
    ASSERT_NE(wing, nullptr);
    const engine::AnimationClip* fly = model.animation->GetClip(s == Species::Duck ? "fly" : "flyNormal");
    ASSERT_NE(fly, nullptr);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
      Pose(fly->name, fly->length * float(i) / 40.0f);
      // Follows a point 0.3 out along the wing, measured from the body's height so that the body's
      // own rise and fall does not count as a wing beat.
      float tipY = wing->TransformPoint({0.3f, 0, 0}).y - model.body->position().y;
      lowest = std::min(lowest, tipY);
      highest = std::max(highest, tipY);
    }
    EXPECT_GT(highest - lowest, 0.15f) << "the wing beats";
    for (std::string landed : {"FallingToHitTheFloor", "hitTheGround"}) {
      const engine::AnimationClip* clip = model.animation->GetClip(landed);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->wrapMode, engine::WrapMode::ClampForever);
      // Twice the length reads the held final pose, as with the deaths.
      Pose(landed, clip->length * 2);
      EXPECT_LT(model.body->localPosition().y, -0.1f) << "sinks onto the ground below the frozen root";
    }
  }
}

TEST_F(Animals, GaitsMoveTheLegsOutOfStep) {
  for (Species s : content::AllSpecies()) {
    if (content::IsBird(s)) continue;
    SCOPED_TRACE(std::string(content::SpeciesName(s)));
    Make(s);
    // Walk and run are both demanded of every four-legged animal, even where the table of
    // controller names lists just one of them, as for the rabbit and the boar.
    for (std::string gait : {"walk", "run"}) {
      const engine::AnimationClip* clip = model.animation->GetClip(gait);
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->wrapMode, engine::WrapMode::Loop);
      EXPECT_LE(clip->length, gait == "walk" ? 1.4f : 0.8f);
      engine::Transform* fl = model.body->Find("LegFL");
      engine::Transform* bl = model.body->Find("LegBL");
      float lo = 1e9f, hi = -1e9f, apart = 0;
      // The last sample stops one step short of the end, since in a loop that pose repeats the
      // first.
      for (int i = 0; i < 30; ++i) {
        Pose(gait, clip->length * float(i) / 30.0f);
        // Euler angles may come back as 350 for a leg turned by -10. DeltaAngle brings them to the
        // range around zero; without it a swing from -10 to 10 would measure as 340 instead of 20.
        float x = engine::Mathf::DeltaAngle(0, fl->localEulerAngles().x);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        // Keeps the widest angle between the two legs over the cycle. Legs swinging together would
        // stay near zero throughout, however far each one swings.
        apart = std::max(apart, engine::Quaternion::Angle(fl->localRotation(), bl->localRotation()));
      }
      EXPECT_GT(hi - lo, 30.0f) << "the leg swings";
      EXPECT_GT(apart, 20.0f) << "front and hind legs out of step";
    }
  }
}

}  // namespace
