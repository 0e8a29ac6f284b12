// The rifles: the shop's seven names, the parts and four clips the rifle handling drives, a
// working bolt and kick, a shell port on the right, and seven different looks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/RifleAnimations.h"
#include "content/RifleModels.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Vector3;

// Each test gets its own engine and scene, so objects from one test are not found in the next. The
// scene objects belong to the engine; the fixture only keeps a pointer to the latest one.
class Rifles : public ::testing::Test {
 protected:
  // Builds rifle n under a new object and points root at it. Earlier rifles stay in the scene, so
  // after a second call root no longer leads to the first one's parts.
  content::RifleModel Make(int n, content::RifleOptions options = {}) {
    root = &headless->CreateObject("Rifle" + std::to_string(n));
    return content::BuildRifle(*root, n, options);
  }
  // Puts the rifle in the pose of one clip at one moment, without running frames. The time is set
  // after Play, so it holds wherever Play starts, and Sample then writes the pose to the parts.
  // The clip must exist, as its state is used without a check.
  void Pose(content::RifleModel& r, std::string_view clip, float time) {
    r.animation->Play(clip);
    r.animation->state(clip)->time = time;
    r.animation->Sample();
  }
  testsupport::HeadlessEngine headless;
  // Null until the first call to Make.
  engine::GameObject* root = nullptr;
};

TEST_F(Rifles, TheShopsNamesInOrder) {
  // Compared letter for letter, spelling and spacing included, so a tidied name fails here.
  const std::vector<std::string_view> shop{"M 24 - Bolt Action",         "Dragunov 2015", "Magnum - Hunter's Edition",
                                           "Scar 35 MOD",                "Scout SSG 07",  "Badger - Hunter's Riffle",
                                           "AR 25 - Eliminator Edition"};
  auto names = content::RifleDisplayNames();
  // Must stop the test on a mismatch, as the loop below indexes both lists by the length of this
  // one.
  ASSERT_EQ(names.size(), shop.size());
  for (std::size_t i = 0; i < shop.size(); ++i) EXPECT_EQ(names[i], shop[i]);
}

TEST_F(Rifles, EveryRifleHasItsPartsShellSpawnAndFourClips) {
  for (int n = 1; n <= content::kRifleCount; ++n) {
    SCOPED_TRACE(n);
    content::RifleModel r = Make(n);
    ASSERT_NE(r.model, nullptr);
    // Full paths from the root, so a part that exists but hangs from another parent counts as
    // missing.
    for (const char* path : {"Model", "Model/BoltMount/Bolt", "Model/MagazineMount/Magazine", "Model/ShellSpawn",
                             "Model/Muzzle", "Model/ArmR", "Model/ArmL"})
      EXPECT_NE(root->transform().Find(path), nullptr) << path;
    EXPECT_EQ(r.shellSpawn, root->transform().Find("Model/ShellSpawn"));
    EXPECT_EQ(r.shellSpawn->gameObject().name(), "ShellSpawn");
    ASSERT_NE(r.animation, nullptr);
    for (std::string_view clip : {"Idle", "Shoot", "Reload", "Bolt"}) EXPECT_NE(r.animation->GetClip(clip), nullptr) << clip;
    EXPECT_EQ(r.animation->clip->name, "Idle");
    EXPECT_NE(r.model->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(r.bolt->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_NE(root->transform().Find("Model/ArmR")->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
    // The port is on the right and throws the case out to the right.
    EXPECT_GT(r.shellSpawn->position().x, 0.0f);
    // Right is a unit vector, so x above 0.4 together with y above 0.5 means the port is tilted up
    // and to the right, not turned level or straight up.
    EXPECT_GT(r.shellSpawn->right().x, 0.4f);
    EXPECT_GT(r.shellSpawn->right().y, 0.5f) << "thrown up as well, so the case arcs through the picture";
    // The barrel points along positive z, which the kick and length checks in this file also rely
    // on.
    EXPECT_GT(r.muzzle->position().z, 0.5f);
  }
}

TEST_F(Rifles, WithoutArmsTheHandsHaveNoMeshButTheClipsStillFindTheirParts) {
  // The first option leaves out the arms. Their objects must still be there, just without a
  // renderer, because the line below looks one up by path and uses it unchecked.
  content::RifleModel r = Make(4, {false, true});
  EXPECT_EQ(root->transform().Find("Model/ArmR")->gameObject().GetComponent<engine::MeshRenderer>(), nullptr);
  // Cleared after building, so only messages from posing the clip are read below.
  engine::Log::Clear();
  Pose(r, "Reload", 0.5f);
  for (const auto& line : engine::Log::lines()) EXPECT_EQ(line.find("no part"), std::string::npos) << line;
}

TEST_F(Rifles, TheClipsKickWorkTheBoltAndSwapTheMagazine) {
  for (int n = 1; n <= content::kRifleCount; ++n) {
    SCOPED_TRACE(n);
    content::RifleModel r = Make(n);
    // Clamping holds the last pose for any later time, which lets the test ask for 10 seconds and
    // get the end of the shot. A looping clip would wrap round to some moment in the middle.
    for (std::string_view name : {"Shoot", "Bolt", "Reload"})
      EXPECT_EQ(r.animation->GetClip(name)->wrapMode, engine::WrapMode::ClampForever) << name;
    EXPECT_EQ(r.animation->GetClip("Idle")->wrapMode, engine::WrapMode::Loop);

    // Early in the shot, when the kick must already show: the model has moved back along z, and
    // its forward direction has gained some height.
    Pose(r, "Shoot", 0.03f);
    EXPECT_LT(r.model->localPosition().z, -0.04f) << "kicks back";
    EXPECT_GT((r.model->rotation() * Vector3::forward()).y, 0.05f) << "muzzle climbs";
    Pose(r, "Shoot", 10.0f);
    EXPECT_LT(r.model->localPosition().magnitude(), 1e-3f) << "settles";
    // The flash for an instant, the smoke a moment longer; between shots neither shows.
    engine::Transform* flash = r.muzzle->Find("Flash");
    engine::Transform* smoke = r.muzzle->Find("Smoke");
    ASSERT_TRUE(flash && smoke);
    // Both scales are added, so neither flash nor smoke may be left over. They are hidden by
    // shrinking to nothing and not by being removed, which is why both can still be found.
    EXPECT_LT(flash->localScale().magnitude() + smoke->localScale().magnitude(), 1e-4f) << "gone after the shot";
    Pose(r, "Shoot", 0.02f);
    EXPECT_GT(flash->localScale().x, 0.8f) << "the flash at the shot";
    Pose(r, "Shoot", 0.15f);
    EXPECT_LT(flash->localScale().x, 1e-4f) << "the flash is over";
    EXPECT_GT(smoke->localScale().x, 0.9f) << "the smoke swells";

    const float bolt = r.animation->GetClip("Bolt")->length;
    Pose(r, "Bolt", 0);
    Vector3 boltAt = r.bolt->position();
    engine::Quaternion boltTurn = r.bolt->localRotation();
    Pose(r, "Bolt", bolt * 0.35f);  // where the case leaves
    // Either a slide of more than 0.03 or a turn of more than 30 degrees counts as open, so the
    // check does not prescribe how a rifle's bolt moves.
    bool moved = Vector3::Distance(r.bolt->position(), boltAt) > 0.03f ||
                 engine::Quaternion::Angle(r.bolt->localRotation(), boltTurn) > 30;
    EXPECT_TRUE(moved) << "the bolt is open when the case flies";
    Pose(r, "Bolt", bolt * 0.95f);
    // Measured in the bolt's own parent space, where the closed position is the origin, so a
    // movement of the whole rifle does not matter here.
    EXPECT_LT(Vector3::Distance(r.bolt->localPosition(), Vector3{}), 1e-3f) << "closed again";

    const float reload = r.animation->GetClip("Reload")->length;
    Pose(r, "Reload", 0);
    // The left hand is compared with its own place at the start of the reload, so each rifle may
    // hold it somewhere else.
    Vector3 hand = root->transform().Find("Model/ArmL")->localPosition();
    Pose(r, "Reload", reload * 0.45f);
    EXPECT_GT(Vector3::Distance(root->transform().Find("Model/ArmL")->localPosition(), hand), 0.03f) << "the hand loads";
    // Only a rifle whose layout has a box magazine must drop it, by more than 0.2 at 45% of the
    // clip. For the others the moving hand is enough.
    if (content::RifleLayoutOf(n).boxMagazine) {
      EXPECT_LT(r.magazine->localPosition().y, -0.2f) << "magazine out";
    }
  }
}

TEST_F(Rifles, EveryClipSamplesFiniteValues) {
  for (int n = 1; n <= content::kRifleCount; ++n)
    for (const auto& clip : content::RifleClipsFor(n))
      for (const auto& track : clip->tracks)
        for (int i = 0; i <= 40; ++i) {
          // 41 samples, from 0 to the full length with both ends included, so the first and last
          // keys are reached as well.
          float t = clip->length * float(i) / 40.0f;
          Vector3 v = track.SampleVector(t);
          engine::Quaternion q = track.SampleRotation(t);
          // Adding up the components needs just one check: a NaN stays NaN in a sum, and an
          // infinity gives either an infinity or a NaN. Each track is sampled both as a vector and
          // as a rotation, whichever it drives.
          ASSERT_TRUE(std::isfinite(v.x + v.y + v.z + q.x + q.y + q.z + q.w)) << n << " " << clip->name << " " << track.path;
        }
}

TEST_F(Rifles, SevenDifferentLooks) {
  // A set drops duplicates, so its size equals the number of rifles only if no two have the same
  // triangle count.
  std::set<int> triangles;
  std::vector<float> lengths;
  for (int n = 1; n <= content::kRifleCount; ++n) {
    triangles.insert(content::RifleTriangleCount(n));
    content::RifleModel r = Make(n, {false, false});
    // Metal, stock and pads together, butt to muzzle.
    float front = -1e9f, back = 1e9f;
    for (engine::Transform* part : {r.model, r.model->Find("Stock"), r.model->Find("Pads")}) {
      // Not every rifle need have pads. A missing stock is passed over here too, but reported
      // after the loop.
      if (!part) continue;
      const auto& mesh = *part->gameObject().GetComponent<engine::MeshRenderer>()->mesh;
      // The bounds are used as each mesh stores them, with no offset of the part added. This gives
      // the true length only while stock and pads sit at the model's own origin.
      front = std::max(front, mesh.boundsMax.z), back = std::min(back, mesh.boundsMin.z);
    }
    ASSERT_NE(r.model->Find("Stock"), nullptr) << "rifle " << n << " has a stock";
    lengths.push_back(front - back);
    EXPECT_GT(lengths.back(), 0.9f);
    EXPECT_LT(lengths.back(), 1.9f);
  }
  EXPECT_EQ(triangles.size(), std::size_t(content::kRifleCount));
  // Compares the last rifle with the first, so it depends on the order of the numbers.
  EXPECT_GT(lengths.back(), lengths.front() + 0.2f) << "the anti-materiel rifle is the big one";
}

TEST_F(Rifles, AnUnknownNumberBuildsNothingAndSaysSo) {
  // The nearest number on each side of the valid 1 to 7, and a negative one.
  for (int n : {0, 8, -1}) {
    engine::Log::Clear();
    content::RifleModel r = Make(n);
    EXPECT_EQ(r.model, nullptr);
    // Refusing must come before any part is made: the caller's object stays without children, and
    // the null model is the sign to check for.
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_FALSE(engine::Log::lines().empty());
  }
}

}  // namespace
