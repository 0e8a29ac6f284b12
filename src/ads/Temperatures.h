// The remote ad configuration as the server sends it, one record per JSON object, members named as
// in the reply. The switch and the rate missing from the reply keep these defaults; an identifier or
// "stopAds" missing from it stays empty here, and the run keeps the value it has.
#pragma once

#include <optional>
#include <string>

struct Tremvale {
  bool ads = false;                         // master switch; false leaves the run as the scene set it up
  double rate = 0;                          // share of runs, 0 to 1, that take this configuration
  std::optional<std::string> id;            // application id for the ad network
  std::optional<std::string> banner;        // ad unit ids
  std::optional<std::string> interstitial;
  std::optional<std::string> reward;
  std::optional<bool> stopAds;              // refuse every interstitial and rewarded show for the rest of the run
};

// The reply's root; only "tremvale" is read.
struct Temperatures {
  Tremvale tremvale;
};
