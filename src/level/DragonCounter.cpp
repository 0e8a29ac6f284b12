#include "level/DragonCounter.h"

#include "platform/Statics.h"

int DragonCounter::killedanimals = 0;
int DragonCounter::totalanimals = 0;
int DragonCounter::headshoots = 0;
int DragonCounter::bodyshoots = 0;

void DragonCounter::ResetStatics() { killedanimals = totalanimals = headshoots = bodyshoots = 0; }

void DragonCounter::RegisterStatics() {
  using engine::Statics;
  Statics::Bind("DragonCounter.killedanimals", killedanimals);
  Statics::Bind("DragonCounter.totalanimals", totalanimals);
  Statics::Bind("DragonCounter.headshoots", headshoots);
  Statics::Bind("DragonCounter.bodyshoots", bodyshoots);
}
