// The gun shop: paging, the non-strict price test, equipping, the cash notice, the rifle default
// and the rewarded video through the test ad network.
#include "menus/Gun_Select.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/AdManagerObject.h"
#include "ads/AdsTestSupport.h"
#include "ads/ConfigEndpoint.h"
#include "ads/GoogleMobileAdsDemoScript.h"
#include "content/ScreenSkinRecipes.h"
#include "content/SkinCatalog.h"
#include "content/TextRaster.h"
#include "menus/MenuFixture.h"
#include "platform/ads/AdNetwork.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Font.h"
#include "platform/store/PrefsStore.h"

namespace {

using engine::GameObject;
using engine::PrefsStore;
using engine::Rect;

// Same frame as the fixture's screen, so the rectangles below can be passed to Press unscaled.
constexpr float W = 1024, H = 768;
// kBuy and kVideo overlap near the lower right corner. The video button belongs to the cash
// notice, which hides the shop body, so a test must have the right one showing before it presses.
const Rect kPrevious(25, H / 2, 53, 71), kNext(W - 80, H / 2, 53, 71), kBuy(W - 280, H - 80, 232, 68),
    kEquip(W / 2 - 116, H - 150, 232, 68), kClose(W / 2 + 230, H / 2 - 190, 80, 80), kVideo(W - 330, H - 80, 86.4f, 76.8f),
    kBack(20, H - 100, 200, 80);

class GunShopTest : public testsupport::MenuFixture {
 protected:
  // Belongs to the scene opened last and is replaced by each OpenShop.
  Gun_Select* shop = nullptr;
  // Eight slots are filled although paging ends at rifle 7, since the shop's GunModels has eight
  // entries.
  std::array<GameObject*, 8> models{};

  // The ad script's statics and the configuration address are set before a test opens its shop, so
  // an ad manager created in the scene starts from them.
  void SetUp() override {
    MenuFixture::SetUp();
    GoogleMobileAdsDemoScript::ResetStatics();
    ads::SetConfigUrl(testsupport::RefusedConfigUrl());
  }
  // The engine is destroyed before the ad script's statics are reset, so nothing in the old scene
  // can run against the cleared values.
  void TearDown() override {
    MenuFixture::TearDown();
    GoogleMobileAdsDemoScript::ResetStatics();
  }

  // Ads are left out by default; just the rewarded video test asks for the ad manager, which is
  // then created in the same scene as the shop.
  void OpenShop(std::function<void()> before = {}, bool withAds = false) {
    Open(
        [this, withAds] {
          GameObject& obj = GameObject::Create("Gun_Select");
          obj.AddComponent<engine::AudioSource>();
          shop = &obj.AddComponent<Gun_Select>();
          Gun_Select& s = *shop;
          for (int n = 1; n <= 8; ++n) {
            models[std::size_t(n - 1)] = &GameObject::Create("Gun" + std::to_string(n));
            s.GunModels[std::size_t(n - 1)] = models[std::size_t(n - 1)];
          }
          // Pairs each style field with its own name, which is what Drawn searches for. The first
          // entry spells out std::pair to fix the element type, so the others can be bare braces.
          for (auto [field, name] : {std::pair{&s.nextbtn, "nextbtn"}, {&s.previousbtn, "previousbtn"}, {&s.backbtn, "backbtn"},
                                     {&s.cashstyle, "cashstyle"}, {&s.lblstyle, "lblstyle"},
                                     {&s.Descriptionstyle, "Descriptionstyle"}, {&s.DescriptionTextstyle, "DescriptionTextstyle"},
                                     {&s.equipStyle, "equipStyle"}, {&s.equipedStyle, "equipedStyle"},
                                     {&s.buyStyle1, "buyStyle1"}, {&s.adsReward, "adsReward"}, {&s.closestyle, "closestyle"},
                                     {&s.priceStyle, "priceStyle"}})
            *field = Style(name);
          s.labelBG = Tex("labelBG");
          s.DescriptionBG = Tex("DescriptionBG");
          s.inappbox = Tex("inappbox");
          // A clip apart from the one Clip() returns, so the audio history can tell equipping from
          // an ordinary button click.
          s.weaponEquipSound = &equip_;
          s.buttonSound = Clip();
          if (withAds) ads::CreateAdManagerObject();
        },
        before);
  }
  // Number of the active model, counted from 1; 0 when none is active and -1 when more than one
  // is.
  int Shown() {
    int shown = 0;
    for (int n = 1; n <= 8; ++n)
      if (models[std::size_t(n - 1)]->activeSelf()) shown = shown ? -1 : n;
    return shown;
  }
  // Pages forward only, and returns at once if the shop is already at or past the number. It must
  // not be asked for more than 7: paging stops there and the loop would not end.
  void PageTo(int number) {
    while (shop->no < number) Press(kNext);
  }

  engine::AudioClip equip_;
};

TEST_F(GunShopTest, PagingShowsEachRifleWithItsFiguresAndModelAndStopsAtBothEnds) {
  // Texts as drawn, compared whole, so units and spaces count. A null price marks the first rifle,
  // for which no price is checked.
  struct Row {
    const char *name, *zoom, *power, *capacity, *stability, *price;
  };
  // The prices begin with a space because the drawn text does; DrewText finds no partial matches.
  const Row rows[] = {{"M 24 - Bolt Action", "2 x", "65", "1 Bullet", "10 m", nullptr},
                      {"Dragunov 2015", "4 x", "65", "2 Bullet", "15 m", " $4000"},
                      {"Magnum - Hunter's Edition", "6 x", "70", "3 Bullet", "25 m", " $6000"},
                      {"Scar 35 MOD", "6 x", "85", "4 Bullet", "25 m", " $8000"},
                      {"Scout SSG 07", "8 x", "100", "8 Bullet", "20 m", " $10000"},
                      {"Badger - Hunter's Riffle", "10 x", "105", "6 Bullet", "35 m", " $12000"},
                      {"AR 25 - Eliminator Edition", "12 x", "130", "10 Bullet", "50 m", " $15000"}};
  OpenShop();
  EXPECT_FALSE(Drawn("previousbtn"));
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    // The shop opens on rifle 1, so the first round checks it without a press.
    if (n > 1) Press(kNext);
    const Row& r = rows[n - 1];
    for (const char* text : {r.name, r.zoom, r.power, r.capacity, r.stability}) EXPECT_TRUE(DrewText(text)) << text;
    for (const char* caption : {"Zoom : ", "Power : ", "Capacity : ", "Stability : "}) EXPECT_TRUE(DrewText(caption));
    if (r.price) {
      EXPECT_TRUE(DrewText(r.price));
    }
    EXPECT_EQ(Shown(), n);
  }
  EXPECT_FALSE(Drawn("nextbtn"));
  EXPECT_TRUE(Drawn("previousbtn"));
}

// Prices are tested on both sides of the limit: 4000 buys rifle 2 and leaves 0, while 3999 buys
// nothing and stays untouched.
TEST_F(GunShopTest, ABalanceEqualToThePriceBuysAndOneCoinShortRaisesTheNotice) {
  struct Case {
    int rifle, balance;
    bool bought;
    int left;
  };
  // The case of 7000 for rifle 3 proves that the price is subtracted and the balance not merely
  // emptied: 7000 - 6000 leaves 1000.
  for (const Case c : {Case{2, 4000, true, 0}, {2, 3999, false, 3999}, {3, 7000, true, 1000}, {7, 15000, true, 0},
                       {7, 14999, false, 14999}}) {
    SCOPED_TRACE(std::to_string(c.rifle) + " with " + std::to_string(c.balance));
    // Gun is left unset here, so the 1 expected further down comes from the rifle default and not
    // from the purchase.
    OpenShop([&] { PrefsStore::SetInt("Earnings", c.balance); });
    PageTo(c.rifle);
    Press(kBuy);
    const std::string key = "Gun" + std::to_string(c.rifle);
    EXPECT_EQ(PrefsStore::GetInt(key), c.bought ? 1 : 0);
    EXPECT_EQ(PrefsStore::GetInt("Earnings"), c.left);
    EXPECT_EQ(PrefsStore::GetInt("Gun"), 1);  // a purchase does not equip
    if (c.bought) {
      EXPECT_TRUE(Drawn("equipStyle"));
      EXPECT_FALSE(Drawn("buyStyle1"));
    } else {
      EXPECT_TRUE(Drawn("inappbox"));
      EXPECT_FALSE(Drawn("nextbtn"));  // the shop body is hidden under the notice
      EXPECT_TRUE(Drawn("adsReward"));
      // Closing the notice must bring back the shop on the same rifle, still for sale.
      Press(kClose);
      EXPECT_FALSE(Drawn("inappbox"));
      EXPECT_TRUE(Drawn("buyStyle1"));
    }
  }
}

// Begins with rifle 3 both owned and equipped, which gives one rifle for each marker: rifle 1
// shows the equip button and rifle 3 the equipped one.
TEST_F(GunShopTest, EquipWritesTheShownRifleAndTheEquippedOneShowsItsMarker) {
  OpenShop([] {
    PrefsStore::SetInt("Gun3", 1);
    PrefsStore::SetInt("Gun", 3);
  });
  EXPECT_TRUE(Drawn("equipStyle"));  // rifle 1: owned, not equipped
  PageTo(3);
  EXPECT_TRUE(Drawn("equipedStyle"));
  Press(kEquip);  // the marker does nothing
  EXPECT_EQ(PrefsStore::GetInt("Gun"), 3);
  // Two pages back from rifle 3 lead to rifle 1, which can be equipped without a purchase.
  Press(kPrevious);
  Press(kPrevious);
  Press(kEquip);
  EXPECT_EQ(PrefsStore::GetInt("Gun"), 1);
  // Searches the whole history, since the paging clicks are recorded there as well and the equip
  // sound need not be at a fixed place.
  bool equipPlayed = false;
  for (const auto& r : h->engine().audio().history()) equipPlayed = equipPlayed || r.clip == &equip_;
  EXPECT_TRUE(equipPlayed);
}

TEST_F(GunShopTest, TheRifleDefaultWritesOneOnlyOverZero) {
  // A stored 5 must be kept even though nothing marks that rifle as owned; the default looks only
  // for zero.
  for (auto [before, after] : {std::pair{0, 1}, std::pair{5, 5}}) {
    OpenShop([before = before] { PrefsStore::SetInt("Gun", before); });
    EXPECT_EQ(PrefsStore::GetInt("Gun"), after);
  }
}

// The balance runs from 100 to 285 with the first video and to 470 with the second, 185 each time.
TEST_F(GunShopTest, TheRewardedVideoPaysOneHundredEightyFiveOncePerVideo) {
  OpenShop([] { PrefsStore::SetInt("Earnings", 100); }, true);
  h->Frames(60);  // the test network fills the video
  Press(kVideo);
  // The pay-out is asserted because the balance checks mean nothing if no video was being shown.
  ASSERT_TRUE(engine::AdNetwork::current().PayOutShownAd());
  h->Frames(2);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 285);
  EXPECT_FALSE(engine::AdNetwork::current().PayOutShownAd());  // the same video pays once
  // Closing is a step of its own after the pay-out and must not add coins a second time.
  ASSERT_TRUE(engine::AdNetwork::current().CloseShownAd());
  h->Frames(2);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 285);
  // A second video pays again.
  h->Frames(60);
  Press(kVideo);
  ASSERT_TRUE(engine::AdNetwork::current().PayOutShownAd());
  h->Frames(2);
  EXPECT_EQ(PrefsStore::GetInt("Earnings"), 470);
}

TEST_F(GunShopTest, TheBackButtonClicksAndLeavesAfterFourTenthsOfASecond) {
  // Also when the shop opens from a failure screen whose clock stopped (a bear's kill stops it).
  for (const float clock : {1.0f, 0.0f}) {
    SCOPED_TRACE(clock);
    OpenShop([clock] { engine::Time::setTimeScale(clock); });
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Press(kBack);
    // Four tenths of a second is 24 frames at 60 a second, between the 20 and the 30 frames
    // checked here.
    h->Frames(20);
    EXPECT_EQ(Scene(), "Screen");
    h->Frames(10);
    EXPECT_EQ(Scene(), "Newmenu");
  }
}

// The shop's own skin: the figures' captions, right-set in their boxes 10 units inside the card's
// left edge, read inside the card's gold frame (its body starts 12 units in).
TEST(GunShopSkin, TheFiguresCaptionsStayInsideTheCardsFrame) {
  // With W at 1024 the card starts at 102 and the caption box at 112. innerX is 118: the 12 units
  // of the frame and 4 more to keep the text clear of it.
  constexpr float cardX = W / 2 - 410, boxX = W / 2 - 400, boxWidth = 100, innerX = cardX + 12 + 4;
  const engine::GuiStyle& s = content::GunShopCatalog().Style("Descriptionstyle");
  ASSERT_EQ(s.alignment, engine::TextAnchor::MiddleRight);
  for (const char* caption : {"Zoom : ", "Power : ", "Capacity : ", "Stability : "}) {
    // Measured with the style's own font and size, so a change to either in the skin is caught
    // here.
    const float width = content::MeasureText(engine::Font::Get(s.fontStyle), caption, float(s.fontSize)).x;
    EXPECT_LE(width, boxWidth) << caption;
    // Right-set text ends at the box's right edge, 212, so it starts at 212 less its width. To
    // stay at or right of 118 a caption may be at most 94 units wide.
    EXPECT_GE(boxX + boxWidth - width, innerX) << caption;
  }
}

}  // namespace
