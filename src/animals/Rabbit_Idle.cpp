/*
 * Keeps the rabbit's name and flags and hands them each frame to the shared grazer step, which
 * changes the flags on a kill.
 */
#include "animals/Rabbit_Idle.h"

namespace {
constexpr animals::GrazerRules kRules{.grounded = false, .idle = animals::GrazerRules::Idle::CrossFade};
}

void Rabbit_Idle::Start() {
  death = false;
  animstatus = true;
  objname = gameObject().name();
}

void Rabbit_Idle::Update() { grazer_.Step(*this, Myself.get(), objname, death, animstatus, deathsound, kRules); }
