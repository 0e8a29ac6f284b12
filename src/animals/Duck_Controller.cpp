/*
 * Only chooses clips; flight, fall and counting come from WanderBird.
 */
#include "animals/Duck_Controller.h"

namespace {
constexpr animals::BirdClips kClips{"fly", "FallingToHitTheFloor"};
}

Duck_Controller::Duck_Controller() : WanderBird(kClips) {}
