/*
 * Puts one animal together in a fixed order: a placed root object, the species' model, the
 * colliders with their hit receivers, then the layer. Each receiver passes through the same blood
 * and sound setup. The returned struct holds pointers to these parts, and those that were not made
 * stay null.
 */
#include "scenes/HuntAnimal.h"

#include "animals/AnimalMotion.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "content/ImpactSounds.h"
#include "platform/audio/AudioSource.h"
#include "scenes/ImpactEffects.h"

using namespace engine;

namespace scenes {

namespace {
void SetLayerRecursive(GameObject& obj, int layer) {
  obj.setLayer(layer);
  for (Transform* child : obj.transform().children()) SetLayerRecursive(child->gameObject(), layer);
}

// A struck animal bleeds where the bullet went in, and the strike is heard there.
AS_BulletHiter& Bleeding(AS_BulletHiter& receiver) {
  receiver.ParticleHit = ImpactEffect("Flesh", false);
  receiver.Sounds = content::ImpactSounds("Flesh");
  return receiver;
}
}  // namespace

HuntAnimal BuildHuntAnimal(content::Species species, std::string name, Vector3 position, float yaw) {
  HuntAnimal a;
  GameObject& root = GameObject::Create(name);
  root.transform().setPosition(position);
  root.transform().setEulerAngles({0, yaw, 0});
  a.root = &root;
  a.model = content::BuildAnimal(root, species);
  root.AddComponent<AudioSource>().spatial = true;
  // The body collider sits on the animal's own object, placed as the torso stands at rest.
  content::PartCollider body = a.model.bodyCollider;
  // The collider goes on the root, so the torso's offset is added: centre height 0.1 with the
  // torso at 1 gives 1.1.
  if (a.model.body) body.center = body.center + a.model.body->localPosition();
  content::AttachCollider(root, body);
  a.body = &root.AddComponent<Hit_Body>();
  Bleeding(*a.body);
  if (!content::IsBird(species) && a.model.head) {
    GameObject& head = GameObject::Create(name, a.model.head);
    head.transform().setLocalPosition({});
    head.transform().setLocalRotation(Quaternion::identity());
    content::AttachCollider(head, a.model.headCollider);
    a.headPart = &head;
    if (species == content::Species::Stag) {
      a.head = &head.AddComponent<Hit_Head>();
      Bleeding(*a.head);
    } else {
      // This second receiver is not kept in the result: `head` stays null and only `headPart`
      // leads to it.
      Bleeding(head.AddComponent<Hit_Body>());
    }
  }
  // Runs last because the walk reaches only children that already exist, the head collider's
  // object among them.
  SetLayerRecursive(root, animals::kAnimalLayer);
  return a;
}

}  // namespace scenes
