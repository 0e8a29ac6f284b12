// The spent case a rifle throws out when its bolt is worked: a small brass body that tumbles and
// bounces off the ground with a clink and a puff of dust each time, removed by the rifle after 5 s.
#pragma once

#include "platform/core/GameObject.h"

namespace scenes {

const engine::Prefab& ShellCasePrefab();

}  // namespace scenes
