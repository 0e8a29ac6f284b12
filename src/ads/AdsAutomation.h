// What the automation script's `ad` and `ads` commands reach: the test network's on-screen ad and
// a JSON picture of the manager and the network.
#pragma once

#include <string>

namespace ads {

// One JSON object: the manager's identifiers, the SDK's application id, what is loaded and shown,
// and the configuration requests sent by this process.
std::string DescribeAdsJson();

bool CloseShownAd();                     // `ad close`
bool PayOutShownAd();                    // `ad reward`
void FailNextAdLoad(std::string message);  // `ad fail MESSAGE`

}  // namespace ads
