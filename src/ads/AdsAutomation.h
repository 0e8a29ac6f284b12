// What the automation script's `ad` and `ads` commands reach: the test network's on-screen ad and
// a JSON picture of the manager and the network.
#pragma once

#include <string>

namespace ads {

// One JSON object: the manager's identifiers, the SDK's application id, what is loaded and shown,
// and the configuration requests sent by this process.
std::string DescribeAdsJson();

// True while the configuration request is out: headless frames outrun the network, so a script
// that depends on the reply runs frames until this turns false.
bool ConfigReplyPending();

bool CloseShownAd();                     // `ad close`
bool PayOutShownAd();                    // `ad reward`
void FailNextAdLoad(std::string message);  // `ad fail MESSAGE`

}  // namespace ads
