/*
 * Schedules the delayed destroy once, so no Update is needed.
 */
#include "effects/destroyThisTimed.h"

#include "platform/core/GameObject.h"

void destroyThisTimed::Start() { engine::Destroy(&gameObject(), destroyTime); }
