// The damage target that becomes a ragdoll, the two bullet catchers and the proximity watcher.
#include "animals/AnimalFixture.h"
#include "animals/BulletHit.h"
#include "animals/Bulletdestroy.h"
#include "animals/EnemyAI.h"
#include "animals/Status.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/AnimalRagdoll.h"

namespace {

using namespace engine;
using content::Species;

// Exercises the objects that react to blows, bullets and distance. Damage is applied to a Status
// directly and the test follows the swap from live object to ragdoll; bodies are dropped onto the
// two catchers; the player is moved around an EnemyAI. Whatever may have been destroyed is looked
// up again by name, because a pointer kept from the build would no longer be good. The score and
// the bullet flag are static.
class Damage : public testsupport::AnimalFixture {};

TEST_F(Damage, StatusTurnsIntoARagdollInItsPoseAtZeroHitPoints) {
  Status* status = nullptr;
  GameObject* live = nullptr;
  Ground([&] {
    scenes::HuntAnimal a = scenes::BuildHuntAnimal(Species::Wolf, "wolf", {0, 0, 10}, 30);
    live = a.root;
    status = &a.root->AddComponent<Status>();
    status->deadbodyRootName = "Body";
    // A template is a name and a build function. The spawned copy carries the name with "(Clone)"
    // added, which is how the test finds it.
    status->deadbody.push_back({"wolfRagdoll", [](GameObject& o) { scenes::BuildAnimalRagdoll(o, Species::Wolf); }});
  });
  // A pose of its own: the head turned, the body lifted.
  Transform* head = live->transform().Find("Body/Neck/Head");
  head->setLocalEulerAngles({0, 40, 0});
  Frame();
  status->ApplyDamage(60, {0, 0, 50});
  // Hit points start at 100, so the first blow leaves 40. The second takes them below zero and
  // sets off the swap.
  EXPECT_EQ(status->hp, 40);
  EXPECT_EQ(GUI_Score::score, 0);
  // Copied before the fatal blow, since the head goes away with the live animal.
  const Quaternion headWas = head->rotation();
  status->ApplyDamage(60, {0, 0, 50});
  EXPECT_EQ(GUI_Score::score, 1);
  GameObject* ragdoll = GameObject::Find("wolfRagdoll(Clone)");
  ASSERT_NE(ragdoll, nullptr);
  Transform* ragHead = ragdoll->transform().Find("Body/Neck/Head");
  ASSERT_NE(ragHead, nullptr);
  EXPECT_EQ(ragHead->rotation(), headWas) << "the ragdoll takes the pose part by part";
  Frame();
  EXPECT_EQ(GameObject::Find("wolf"), nullptr) << "the live animal is gone";
  Frame();
  EXPECT_GT(ragdoll->transform().Find("Body")->gameObject().GetComponent<Rigidbody>()->velocity().z, 0.5f)
      << "the root part is thrown along the blow";
  // Two frames have passed since the swap, so this reaches about 4.83 s and the ragdoll must still
  // be there. The next 0.4 s takes it past 5.
  Seconds(4.8f);
  EXPECT_NE(GameObject::Find("wolfRagdoll(Clone)"), nullptr);
  Seconds(0.4f);
  EXPECT_EQ(GameObject::Find("wolfRagdoll(Clone)"), nullptr) << "gone 5 s later";
}

TEST_F(Damage, StatusWithoutTemplatesStaysAliveAndTriesAgain) {
  Status* status = nullptr;
  Ground([&] { status = &GameObject::Create("target").AddComponent<Status>(); });
  Frame();
  status->ApplyDamage(150, {}, 0);
  Frame();
  // 100 - 150: hit points are not held at zero.
  EXPECT_EQ(status->hp, -50);
  EXPECT_NE(GameObject::Find("target"), nullptr);
  status->deadbody.push_back({"bits", [](GameObject&) {}});
  // One template exists, so index 3 is out of range and the target has to survive although its hit
  // points are already negative.
  status->ApplyDamage(1, {}, 3);
  Frame();
  EXPECT_NE(GameObject::Find("target"), nullptr) << "an index out of range does nothing";
  status->ApplyDamage(1, {}, 0);
  Frame();
  EXPECT_EQ(GameObject::Find("target"), nullptr);
  // Only the blow that really replaced the target scores. The two failed attempts add nothing.
  EXPECT_EQ(GUI_Score::score, 1);
}

// Bodies dropped onto each catcher: only those tagged "Bullet" are taken.
TEST_F(Damage, CatchersTakeOnlyBullets) {
  // The first pass makes the falling bodies solid and the second makes them triggers, so each
  // catcher has to handle both kinds of contact.
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger bullets" : "solid bullets");
    testsupport::ResetAnimalStatics();
    Ground([&] {
      auto wall = [&](const char* name, float x) -> GameObject& {
        GameObject& w = GameObject::Create(name);
        w.transform().setPosition({x, 1, 0});
        w.AddComponent<BoxCollider>().setSize({2, 0.5f, 2});
        // A trigger meets bodies only: that catcher moves with a body of its own.
        if (trigger) w.AddComponent<Rigidbody>().setIsKinematic(true);
        return w;
      };
      wall("hit", 0).AddComponent<BulletHit>();
      wall("destroy", 5).AddComponent<Bulletdestroy>();
      auto drop = [&](const char* name, const char* tag, float x) {
        GameObject& b = GameObject::Create(name);
        b.setTag(tag);
        b.transform().setPosition({x, 3, 0});
        b.AddComponent<SphereCollider>().setRadius(0.1f);
        b.GetComponent<SphereCollider>()->setIsTrigger(trigger);
        b.AddComponent<Rigidbody>();
      };
      drop("bullet1", "Bullet", 0);
      // Half a unit beside the bullet: still over the 2-wide wall, but with radius 0.1 the two
      // spheres do not touch.
      drop("stone1", "Untagged", 0.5f);
      drop("bullet2", "Bullet", 5);
      drop("stone2", "Player", 5.5f);
    });
    Seconds(1.5f);
    EXPECT_EQ(GameObject::Find("bullet1"), nullptr);
    EXPECT_EQ(GameObject::Find("bullet2"), nullptr);
    EXPECT_NE(GameObject::Find("stone1"), nullptr);
    EXPECT_NE(GameObject::Find("stone2"), nullptr);
    EXPECT_TRUE(BulletHit::hitbullet);
  }
}

TEST_F(Damage, EnemyAIWatchesThePlayersDistance) {
  EnemyAI* ai = nullptr;
  // The player starts 49 from the watcher and is later moved to 51, which places the chase limit
  // between the two.
  Ground([&] { ai = &GameObject::Create("watcher").AddComponent<EnemyAI>(); }, 0, {0, 0, 49});
  Frame();
  EXPECT_TRUE(ai->isChasing);
  player_->setPosition({0, 0, 51});
  Frame();
  EXPECT_FALSE(ai->isChasing);
  // Destruction takes effect at the end of a frame, so the second frame below is the first the
  // watcher runs with no player.
  Destroy(&player_->gameObject());
  Frame();
  Frame();
  EXPECT_FALSE(ai->isChasing) << "no player, nothing to chase";
}

}  // namespace
