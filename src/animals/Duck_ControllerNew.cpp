/*
 * Only chooses clips; CourseBird keeps a reference to kClips, so it needs static storage.
 */
#include "animals/Duck_ControllerNew.h"

namespace {
constexpr animals::BirdClips kClips{"fly", "FallingToHitTheFloor"};
}

Duck_ControllerNew::Duck_ControllerNew() : CourseBird(kClips) {}
