/*
 * Sets two fields on the first frame and moves nothing itself.
 */
#include "animals/MenuEagle.h"

void MenuEagle::Start() {
  number = 1;
  Myself = &transform();
}
