/*
 * Turns a quadruped's model into a tree of jointed rigid bodies. The torso is the root: the neck
 * and upper legs join to it, the head to the neck, and each lower leg to its upper leg by a hinge.
 * A parent's body is made before the joint that refers to it. Masses are shares of one total.
 */
#include "scenes/AnimalRagdoll.h"

#include <array>

#include "content/AnimalModels.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace scenes {

namespace {

Rigidbody& Part(Transform& t, float mass) {
  auto& rb = t.gameObject().AddComponent<Rigidbody>();
  rb.setMass(mass);
  rb.angularDrag = 0.5f;
  return rb;
}

// A capsule hanging down a leg segment from its joint.
void LegCollider(Transform& t, float length, float radius) {
  auto& c = t.gameObject().AddComponent<CapsuleCollider>();
  c.setDirection(1);
  c.setRadius(radius);
  // A capsule can't be shorter than its diameter: length 0.1 with radius 0.08 gives height 0.16,
  // while the centre stays halfway down the segment.
  c.setHeight(std::max(length, 2 * radius));
  c.setCenter({0, -0.5f * length, 0});
}

}  // namespace

bool BuildAnimalRagdoll(GameObject& root, content::Species species) {
  // Birds are refused before anything is built; the later false return comes after BuildAnimal has
  // already run on root.
  if (content::IsBird(species)) return false;
  const content::QuadrupedDims& d = content::RigOf(species).quad.value();
  content::AnimalModel model = content::BuildAnimal(root, species);
  // The physics poses it now; the clips would fight it.
  if (model.animation) model.animation->setEnabled(false);
  Transform* body = model.body;
  Transform* neck = body ? body->Find("Neck") : nullptr;
  if (!body || !neck || !model.head) return false;

  // The cube makes mass grow with volume: height 1 gives 45, height 0.5 gives 10. The shares below
  // add up to 0.98 of it with all four legs present.
  const float total = 40 * d.bodyHeight * d.bodyHeight * d.bodyHeight + 5;  // kilograms, roughly by size
  Rigidbody& torso = Part(*body, 0.55f * total);
  content::AttachCollider(body->gameObject(), model.bodyCollider);

  Rigidbody& neckBody = Part(*neck, 0.05f * total);
  auto& neckShape = neck->gameObject().AddComponent<CapsuleCollider>();
  neckShape.setDirection(2);
  neckShape.setRadius(d.neckRadiusBase);
  neckShape.setHeight(std::max(d.neckLength, 2 * d.neckRadiusBase));
  neckShape.setCenter({0, 0, 0.5f * d.neckLength});
  auto& neckJoint = neck->gameObject().AddComponent<CharacterJoint>();
  neckJoint.connectedBody = &torso;
  neckJoint.axis = Vector3::forward();
  neckJoint.swing1Limit = neckJoint.swing2Limit = 35;

  Part(*model.head, 0.06f * total);
  content::AttachCollider(model.head->gameObject(), model.headCollider);
  auto& headJoint = model.head->gameObject().AddComponent<CharacterJoint>();
  headJoint.connectedBody = &neckBody;
  headJoint.axis = Vector3::forward();
  headJoint.swing1Limit = headJoint.swing2Limit = 30;

  const std::array<const char*, 4> uppers{"LegFL", "LegFR", "LegBL", "LegBR"};
  const std::array<const char*, 4> lowers{"LowerFL", "LowerFR", "LowerBL", "LowerBR"};
  for (std::size_t i = 0; i < 4; ++i) {
    // Indices 0 and 1 are the front legs, so both name arrays must keep front before hind.
    const content::LegDims& leg = i < 2 ? d.front : d.hind;
    Transform* upper = body->Find(uppers[i]);
    Transform* lower = upper ? upper->Find(lowers[i]) : nullptr;
    // Checked before any body is added, so a leg lacking either segment is left out whole, not
    // half jointed.
    if (!upper || !lower) continue;
    Rigidbody& thigh = Part(*upper, 0.05f * total);
    LegCollider(*upper, leg.upper, leg.rKnee);
    auto& hip = upper->gameObject().AddComponent<CharacterJoint>();
    hip.connectedBody = &torso;
    hip.axis = Vector3::down();
    hip.swingAxis = Vector3::right();
    hip.swing1Limit = 50;
    hip.swing2Limit = 20;
    hip.lowTwistLimit = -10;
    hip.highTwistLimit = 10;
    Part(*lower, 0.03f * total);
    LegCollider(*lower, leg.lower, leg.rAnkle);
    auto& knee = lower->gameObject().AddComponent<HingeJoint>();
    knee.connectedBody = &thigh;
    knee.axis = Vector3::right();
    knee.minAngle = -5;
    knee.maxAngle = 100;
  }
  return true;
}

}  // namespace scenes
