#include "effects/destroyThisTimed.h"

#include "platform/GameObject.h"

void destroyThisTimed::Start() { engine::Destroy(&gameObject(), destroyTime); }
