#include "level/FPSInputController.h"

#include "platform/Statics.h"

bool FPSInputController::firestatus = false;
int FPSInputController::firecount = 0;
float FPSInputController::movingTime = 0;

void FPSInputController::ResetStatics() {
  firestatus = false;
  firecount = 0;
  movingTime = 0;
}

void FPSInputController::RegisterStatics() {
  using engine::Statics;
  Statics::Bind("FPSInputController.firestatus", firestatus);
  Statics::Bind("FPSInputController.firecount", firecount);
  Statics::Bind("FPSInputController.movingTime", movingTime);
}
