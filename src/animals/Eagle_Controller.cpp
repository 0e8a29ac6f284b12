/*
 * Adds nothing to WanderBird but the eagle's flight and landing clips.
 */
#include "animals/Eagle_Controller.h"

namespace {
constexpr animals::BirdClips kClips{"flyNormal", "hitTheGround"};
}

Eagle_Controller::Eagle_Controller() : WanderBird(kClips) {}
