/*
 * Draws the shop and handles its presses in one pass, with the stored prefs as the lasting state.
 * Each pass first reads the balance into cash, which the price check and the video reward then
 * use. The page number no picks the table row, the model on display and the key tested for
 * ownership. While coinbox is set, the cash notice takes the place of the shop body, so paging,
 * buying, equipping and leaving wait until it is closed.
 */
#include "menus/Gun_Select.h"

#include <string>

#include "ads/GoogleMobileAdsDemoScript.h"
#include "frame/Progress.h"
#include "frame/ScaledFrame.h"
#include "frame/TimedTransition.h"
#include "level/CoinSums.h"
#include "menus/GunShopTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/gui/Gui.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/PrefsStore.h"

using namespace engine;

void Gun_Select::Start() {
  // The failure screen's upgrade button comes here with the hunt's clock as it was (a bear's kill
  // stops it), and the shop's waits run on that clock: the menus run at the normal pace.
  Time::setTimeScale(1);
  frame::EnsureRifleDefault();
  // The shop opens on rifle 1, whichever rifle is equipped.
  no = 1;
  coinbox = false;
}

void Gun_Select::Play(const AudioClip* clip) {
  // The shop's sounds play whatever "FX" holds.
  if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

// Makes entry number - 1 the one active model. Empty entries are skipped, and SetActive is called
// only when a model's state has to change, because this runs on every drawing pass of the shop
// body.
void Gun_Select::ShowModel(int number) {
  for (int i = 0; i < int(GunModels.size()); ++i)
    if (GameObject* model = GunModels[std::size_t(i)].get(); model && model->activeSelf() != (i + 1 == number))
      model->SetActive(i + 1 == number);
}

void Gun_Select::OnGUI() {
  cash = PrefsStore::GetInt("Earnings");
  GuiMatrix saved = frame::BeginScaledFrame(originalWidth, originalHeight, scalegui);
  const float W = originalWidth, H = originalHeight;

  GUI::Label(Rect(W - 140, 625, 158, 36), std::to_string(cash), cashstyle);
  GUI::DrawTexture(Rect(W / 2 - 250, H / 2 - 250, 500, 90), labelBG);
  GUI::DrawTexture(Rect(W / 2 - 410, H / 2 - 30, 230, 200), DescriptionBG);
  const char* captions[] = {"Zoom : ", "Power : ", "Capacity : ", "Stability : "};
  for (int i = 0; i < 4; ++i) GUI::Label(Rect(W / 2 - 400, H / 2 - 20 + 40.0f * float(i), 100, 50), captions[i], Descriptionstyle);
  // Usable under the cash notice too.
  if (GUI::Button(Rect(W - 330, H - 80, 86.4f, 76.8f), adsReward)) {
    Play(buttonSound);
    if (auto* ads = GoogleMobileAdsDemoScript::_AdMobInstance) {
      // The video may end after the shop is gone, so the callback holds a Ref and not the bare
      // pointer. Without a shop it adds the reward straight to the stored balance.
      Ref<Gun_Select> self(this);
      ads->showRewardVideo([self] {
        if (Gun_Select* shop = self.get()) shop->RewardVideo();
        else PrefsStore::SetInt("Earnings", level::SaturatingAdd(PrefsStore::GetInt("Earnings"), kVideoReward));
      });
    } else {
      LOG_WARN("ADS: no advertisement manager for the rewarded video");
    }
  }

  if (!coinbox) DrawShopBody(W, H);

  // Tested again and not as an else, so a failed purchase in the body above shows the notice in
  // the same pass.
  if (coinbox) {
    GUI::DrawTexture(Rect(W / 2 - 275, H / 2 - 162, 550, 324), inappbox);
    if (GUI::Button(Rect(W / 2 + 230, H / 2 - 190, 80, 80), closestyle)) {
      Play(buttonSound);
      coinbox = false;
    }
  }

  frame::EndScaledFrame(saved);
}

void Gun_Select::DrawShopBody(float W, float H) {
  if (no != 1 && GUI::Button(Rect(25, H / 2, 53, 71), previousbtn)) {
    Play(buttonSound);
    no -= 1;
  }
  if (no != 7 && GUI::Button(Rect(W - 80, H / 2, 53, 71), nextbtn)) {
    Play(buttonSound);
    no += 1;
  }
  const auto rifles = menus::ShopRifles();
  // Paging has already changed no by now, so the range is checked before it becomes an index.
  if (no < 1 || no > int(rifles.size())) no = 1;
  const menus::ShopRifle& rifle = rifles[std::size_t(no - 1)];

  GUI::Label(Rect(W / 2 - 75, H / 2 - 230, 150, 100), menus::ShopRifleName(no), lblstyle);
  const std::string_view values[] = {rifle.zoom, rifle.power, rifle.capacity, rifle.stability};
  for (int i = 0; i < 4; ++i) GUI::Label(Rect(W / 2 - 290, H / 2 - 20 + 40.0f * float(i), 100, 50), values[i], DescriptionTextstyle);
  ShowModel(no);

  // Rifle 1 has an empty key and counts as owned without a look in the store; the others need a
  // stored 1.
  const bool owned = rifle.ownershipKey.empty() || PrefsStore::GetInt(rifle.ownershipKey) == 1;
  if (owned) {
    const Rect place(W / 2 - 116, H - 150, 232, 68);
    if (PrefsStore::GetInt("Gun") == no) {
      GUI::Button(place, equipedStyle);  // the equipped marker does nothing
    } else if (GUI::Button(place, equipStyle)) {
      PrefsStore::SetInt("Gun", no);
      Play(weaponEquipSound);
    }
  } else {
    GUI::Label(Rect(W / 2 - 116, H - 155, 232, 68), menus::PriceCaption(rifle.price), priceStyle);
    if (GUI::Button(Rect(W - 280, H - 80, 232, 68), buyStyle1)) {
      Play(buttonSound);
      // A balance equal to the price buys the rifle.
      if (cash >= rifle.price) {
        // With 4000 coins, rifle 2 at 4000 leaves 0 and sets "Gun2" to 1; 3999 coins raise the
        // notice. Buying does not equip: "Gun" changes only through the equip button.
        money = cash - rifle.price;
        PrefsStore::SetInt("Earnings", money);
        PrefsStore::SetInt(rifle.ownershipKey, 1);
      } else {
        coinbox = true;
      }
    }
  }

  if (GUI::Button(Rect(20, H - 100, 200, 80), backbtn)) StartCoroutine(waitforMenu());
}

// Adds to cash, the balance read by the latest OnGUI pass, with a saturating sum so that a huge
// balance cannot wrap round.
void Gun_Select::RewardVideo() {
  money = level::SaturatingAdd(cash, kVideoReward);
  PrefsStore::SetInt("Earnings", money);
}

Routine Gun_Select::waitforMenu() {
  return frame::TimedTransition(*this, {buttonSound, 1.0f, 0.4f, BusyStyle::Small, "Newmenu"});
}
