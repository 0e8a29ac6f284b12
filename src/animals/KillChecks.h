// How a recorded hit becomes a death: the name check (an animal dies when the last struck body
// carries its name, so every animal of that name dies with it), the stags' part check (their own
// head and body receivers, the head first), and the death reaction they share.
#pragma once

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

class Hit_Body;
class Hit_Head;

namespace animals {

// The last struck body's name is the animal's own (an empty record is no strike at all).
bool StruckByName(const std::string& ownName);

struct Death {
  engine::Component* controller = nullptr;  // its object takes the tag; its audio source the sound
  engine::Transform* animated = nullptr;    // plays the death clip; its colliders go off
  const engine::AudioClip* sound = nullptr; // null: silent
  std::string_view clip;
  bool colliderOff = true;
};
// Sound (when "FX" is 1), the "deadbody" tag, the death clip, the colliders off. The caller clears
// its can-die flag, counts the kill and marks itself dead.
void DeathReaction(const Death& death);

// A stag's two receivers and the label shown when one of them kills it.
struct StagParts {
  engine::Ref<engine::GameObject> bodyhit;  // scene: the object with the stag's Hit_Body
  engine::Ref<engine::GameObject> headhit;  // scene: the object with its Hit_Head
  bool headshoot = false;
  bool bodyshoot = false;
  engine::Prefab labelobject;  // scene: a floating text label

  // Copies the receivers' flags (step one of the check, every frame).
  void CopyFlags(std::string_view owner);
  Hit_Head* head() const;
  Hit_Body* body() const;

 private:
  bool warned_ = false;
};

struct StagLabels {
  std::string_view head, body;
};
inline constexpr StagLabels kStagLabels{"Head Shoot\n$50", "Body Shoot\n$25"};
inline constexpr StagLabels kSnowStagLabels{"Head Shoot \n$50", "Body Shoot \n$25"};

// The part check after the flags were copied: on a head (or, with no head strike, a body) strike
// that names this stag and while it can die: the label, the death reaction with its colliders left
// on, and one more head or body shot counted. True when the stag died.
bool PartKillCheck(StagParts& parts, const std::string& ownName, bool& animstate, bool& death, const Death& reaction,
                   const StagLabels& labels);

// A scene reference an animal cannot do without is missing: one warning naming the animal.
void WarnMissing(bool& warned, std::string_view animal, std::string_view what);

}  // namespace animals
