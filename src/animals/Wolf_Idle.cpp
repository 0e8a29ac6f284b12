/*
 * Resets the wolf's state at the start, then leaves each frame to the grazer.
 */
#include "animals/Wolf_Idle.h"

namespace {
constexpr animals::GrazerRules kRules{.grounded = true, .idle = animals::GrazerRules::Idle::None};
}

void Wolf_Idle::Start() {
  attacknumber = 1;
  bulletfire = false;
  attackmode = false;
  death = false;
  animstate = true;
  // With no transform set, the name is left empty.
  transformname = myTransform ? myTransform->gameObject().name() : std::string();
}

void Wolf_Idle::Update() {
  grazer_.Step(*this, myTransform.get(), transformname, death, animstate, deathsound, kRules);
}
