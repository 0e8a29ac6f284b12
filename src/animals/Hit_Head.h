// The hit receiver on a stag's head collider: a strike marks it and records the struck object's
// name; the stag's part check reads both. Its statics are cleared on its first frame only.
// Hooks: Start, OnHit (from the bullet).
#pragma once

#include <string>

#include "level/AS_BulletHiter.h"

class Hit_Head : public AS_BulletHiter {
 public:
  static bool hithead;
  static bool headtext;

  std::string headname;  // name of the object struck through this receiver
  bool headshoot = false;

  void Start() override;
  void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) override;

  static void ResetStatics();
  static void RegisterStatics();
};
