#include "ads/AdManagerObject.h"

#include "ads/GoogleMobileAdsDemoScript.h"
#include "platform/core/GameObject.h"

namespace ads {

engine::GameObject& CreateAdManagerObject() {
  engine::GameObject& obj = engine::GameObject::Create("GoogleMobileAdsDemoScript");
  // The local test network's units; the remote configuration may replace them.
  obj.AddComponent<GoogleMobileAdsDemoScript>("wildhunter-test-app", "wildhunter-test-banner",
                                              "wildhunter-test-interstitial", "wildhunter-test-rewarded",
                                              /*onceBanner=*/false);
  return obj;
}

}  // namespace ads
