#include "level/DragonCounter.h"

#include "level/CoinSums.h"
#include "level/GUI_Controller.h"
#include "platform/core/Statics.h"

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

void DragonCounter::Start() {
  // The target stays as the selection screen wrote it.
  totalkilled = 0;
  headshoots = 0;
  bodyshoots = 0;
  killedanimals = 0;
}

void DragonCounter::Update() {
  // Stags count head and body shots together and may pass the target; plain kills must hit it
  // exactly. While either holds, every frame starts another wait; they all raise the same flags.
  totalkilled = level::SaturatingAdd(headshoots, bodyshoots);
  if (totalkilled >= totalanimals) {
    GUI_Controller::timerstop = true;
    StartCoroutine(waitcomplete());
  }
  if (killedanimals == totalanimals) {
    GUI_Controller::timerstop = true;
    StartCoroutine(waitcomplete());
  }
}

engine::Routine DragonCounter::waitcomplete() {
  co_await engine::wait(2.0f);
  GUI_Controller::missionsuccess = true;
  GUI_Controller::missionfailed = false;
}
