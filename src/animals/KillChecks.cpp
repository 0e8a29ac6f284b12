/*
 * Turns polled strike records into deaths. StruckByName only answers and leaves the reaction to
 * its caller; for stags, CopyFlags must run first, since PartKillCheck reads the copied flags and
 * then fetches the receivers for their names. The can-die and death flags belong to the caller:
 * PartKillCheck changes them, DeathReaction does not.
 */
#include "animals/KillChecks.h"

#include "animals/AnimalMotion.h"
#include "animals/Hit_Body.h"
#include "animals/Hit_Head.h"
#include "animals/ShotLabel.h"
#include "level/DragonCounter.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

using namespace engine;

namespace animals {

// Receivers clear the shared name at their start, so without the empty test an unnamed animal
// would match at once.
bool StruckByName(const std::string& ownName) { return !Hit_Body::name.empty() && ownName == Hit_Body::name; }

void DeathReaction(const Death& d) {
  GameObject& own = d.controller->gameObject();
  // Only the value 1 sounds; otherwise the rest of the reaction still runs.
  if (d.sound && PrefsStore::GetInt("FX") == 1) {
    if (auto* source = own.GetComponent<AudioSource>())
      source->PlayOneShot(d.sound);
    else
      LOG_WARN("ANIMALS: '{}' has a death sound but no audio source", own.name());
  }
  own.setTag("deadbody");
  if (d.animated) {
    GameObject& animated = d.animated->gameObject();
    if (auto* animation = animated.GetComponent<Animation>()) {
      // Straight into the fall, from wherever the last clip left the legs.
      animation->CrossFade(d.clip, kClipBlend);
    }
    if (d.colliderOff) {
      if (auto* collider = animated.GetComponent<Collider>()) collider->setEnabled(false);
      // A head that kills as the body does goes quiet with it: the corpse stops no bullet.
      for (Hit_Body* part : animated.GetComponentsInChildren<Hit_Body>(true))
        if (auto* collider = part->GetComponent<Collider>()) collider->setEnabled(false);
    }
  }
}

// A missing receiver reads as not struck, so the stag can still be killed through the other one.
void StagParts::CopyFlags(std::string_view owner) {
  Hit_Head* h = head();
  Hit_Body* b = body();
  if ((!h || !b) && !warned_) {
    LOG_WARN("ANIMALS: '{}' is missing its {} receiver; it cannot be shot there", owner, !h ? "head" : "body");
    warned_ = true;
  }
  headshoot = h && h->headshoot;
  bodyshoot = b && b->bodyshoot;
}

Hit_Head* StagParts::head() const { return headhit ? headhit->GetComponent<Hit_Head>() : nullptr; }
Hit_Body* StagParts::body() const { return bodyhit ? bodyhit->GetComponent<Hit_Body>() : nullptr; }

namespace {
void ShowLabel(const Prefab& label, std::string_view text) {
  if (!label) return;
  GameObject& copy = Instantiate(label);
  if (auto* l = copy.GetComponent<ShotLabel>()) l->text = std::string(text);
}
}  // namespace

// The receivers' flags stay up after a kill, so animstate is what stops the same strike from being
// counted on each later frame.
bool PartKillCheck(StagParts& p, const std::string& ownName, bool& animstate, bool& death, const Death& reaction,
                   const StagLabels& labels) {
  if (p.headshoot) {
    Hit_Head* h = p.head();
    if (h && ownName == h->headname) {
      LOG_INFO("head shoot");
      if (animstate) {
        ShowLabel(p.labelobject, labels.head);
        Death d = reaction;
        d.colliderOff = false;
        DeathReaction(d);
        animstate = false;
        death = true;
        DragonCounter::headshoots += 1;
        return true;
      }
    }
    // A raised head flag ends the check even when it kills nothing; the body is looked at only
    // while headshoot is false.
    return false;
  }
  if (p.bodyshoot) {
    Hit_Body* b = p.body();
    if (b && ownName == b->bodyname) {
      LOG_INFO("body shoot");
      if (animstate) {
        ShowLabel(p.labelobject, labels.body);
        Death d = reaction;
        d.colliderOff = false;
        DeathReaction(d);
        animstate = false;
        death = true;
        DragonCounter::bodyshoots += 1;
        return true;
      }
    }
  }
  return false;
}

// The caller's flag allows one warning in total: BearEnemy1 shares it between its transform and
// its player, so the first one silences the other.
void WarnMissing(bool& warned, std::string_view animal, std::string_view what) {
  if (warned) return;
  warned = true;
  LOG_WARN("ANIMALS: '{}' has no {}; it stands idle", animal, what);
}

}  // namespace animals
