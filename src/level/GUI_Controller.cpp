#include "level/GUI_Controller.h"

#include <cmath>
#include <limits>

#include "platform/Statics.h"

bool GUI_Controller::timerstop = false;
std::string GUI_Controller::hint;
int GUI_Controller::Reward = 0;
bool GUI_Controller::pause = false;
bool GUI_Controller::resume = false;
bool GUI_Controller::missionfailed = false;
bool GUI_Controller::missionsuccess = false;
bool GUI_Controller::gameover = true;
bool GUI_Controller::adstatus = false;
int GUI_Controller::adcount = 0;
int GUI_Controller::maxAds = 0;
GUI_Controller::TimeLimit GUI_Controller::time_Limit;
int GUI_Controller::_time_Limit = 0;

GUI_Controller::TimeLimit& GUI_Controller::TimeLimit::operator=(int requestedSeconds) {
  // Single precision on purpose: 100 * 1.17f lies just below 117 and gives 116.
  const float lengthened = static_cast<float>(requestedSeconds) * 1.17f;
  int whole = 23;
  if (lengthened >= 2147483648.0f)
    whole = std::numeric_limits<int>::max();  // a huge request saturates instead of overflowing
  else if (lengthened >= 23.0f)
    whole = static_cast<int>(lengthened);
  _time_Limit = whole;
  return *this;
}

void GUI_Controller::ResetStatics() {
  timerstop = false;
  hint.clear();
  Reward = 0;
  pause = false;
  resume = false;
  missionfailed = false;
  missionsuccess = false;
  gameover = true;
  adstatus = false;
  adcount = 0;
  maxAds = 0;
  _time_Limit = 0;
}

void GUI_Controller::RegisterStatics() {
  using engine::Statics;
  Statics::Bind("GUI_Controller.timerstop", timerstop);
  Statics::Bind("GUI_Controller.hint", hint);
  Statics::Bind("GUI_Controller.Reward", Reward);
  Statics::Bind("GUI_Controller.pause", pause);
  Statics::Bind("GUI_Controller.resume", resume);
  Statics::Bind("GUI_Controller.missionfailed", missionfailed);
  Statics::Bind("GUI_Controller.missionsuccess", missionsuccess);
  Statics::Bind("GUI_Controller.gameover", gameover);
  Statics::Bind("GUI_Controller.adstatus", adstatus);
  Statics::Bind("GUI_Controller.adcount", adcount);
  Statics::Bind("GUI_Controller.maxAds", maxAds);
  // Set through the property, so a script sees the same lengthening as the game.
  Statics::Register({"GUI_Controller.time_Limit", [] { return engine::StaticValue{int(time_Limit)}; },
                     [](const engine::StaticValue& v) {
                       if (const int* i = std::get_if<int>(&v)) time_Limit = *i;
                       else if (const float* f = std::get_if<float>(&v); f && std::fabs(*f) < 2.1e9f)
                         time_Limit = int(*f);
                     }});
}
