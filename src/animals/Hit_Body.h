// The hit receiver on an animal's body collider: a strike records the struck object's name in the
// shared `name` that every animal compares with its own, and marks this receiver as struck.
// Hooks: Start (clears its flags and the shared ones), OnHit (from the bullet).
#pragma once

#include <string>

#include "level/AS_BulletHiter.h"

class Hit_Body : public AS_BulletHiter {
 public:
  static bool bodytext;
  static std::string name;  // name of the object last struck through any body receiver
  static bool hitbody;      // any body receiver has been struck

  bool bodyshoot = false;
  std::string bodyname;  // name of the object struck through this receiver

  void Start() override;
  void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;

  static void ResetStatics();
  static void RegisterStatics();
};
