/*
 * Feeds its own transform, name and death flags to a StandingGrazer each frame; the name is read
 * once in Start, so a later rename goes unnoticed.
 */
#include "animals/BoarController_Idle.h"

namespace {
constexpr animals::GrazerRules kRules{.grounded = true, .idle = animals::GrazerRules::Idle::Play};
}

void BoarController_Idle::Start() {
  death = false;
  animstate = true;
  myTransform = &transform();
  transformname = gameObject().name();
}

void BoarController_Idle::Update() {
  grazer_.Step(*this, myTransform.get(), transformname, death, animstate, deathsound, kRules);
}
