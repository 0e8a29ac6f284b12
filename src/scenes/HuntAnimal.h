// One animal of a hunt as the scenes build it: the species' model under an object of the given
// name, on the animals' layer, with an audio source, its body collider and body receiver on that
// object, and a head collider on a child of the head carrying the same name (a stag's with the head
// receiver, any other animal's with a second body receiver, so a head shot kills it too). Birds
// have the body only. The caller adds the controller.
#pragma once

#include <string>

#include "content/AnimalModels.h"
#include "content/AnimalRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

class Hit_Body;
class Hit_Head;

namespace scenes {

struct HuntAnimal {
  engine::GameObject* root = nullptr;
  content::AnimalModel model;
  Hit_Body* body = nullptr;
  engine::GameObject* headPart = nullptr;  // the head collider's object
  Hit_Head* head = nullptr;                // stags only
};

HuntAnimal BuildHuntAnimal(content::Species species, std::string name, engine::Vector3 position, float yaw);

}  // namespace scenes
