// The remote ad configuration as the server sends it, one record per JSON object, members named as
// in the reply. Members missing from the reply keep these defaults.
#pragma once

#include <string>

struct Tremvale {
  bool ads = false;       // master switch; false leaves the run as the scene set it up
  double rate = 0;        // share of runs, 0 to 1, that take this configuration
  std::string id;         // application id for the ad network
  std::string banner;     // ad unit ids
  std::string interstitial;
  std::string reward;
  bool stopAds = false;   // refuse every interstitial and rewarded show for the rest of the run
};

// The reply's root; only "tremvale" is read.
struct Temperatures {
  Tremvale tremvale;
};
