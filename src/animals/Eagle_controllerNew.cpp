/*
 * Gives CourseBird its clips by reference, so kClips must outlive each eagle.
 */
#include "animals/Eagle_controllerNew.h"

namespace {
constexpr animals::BirdClips kClips{"flyNormal", "hitTheGround"};
}

Eagle_controllerNew::Eagle_controllerNew() : CourseBird(kClips) {}
