/*
 * Looks up constant rifle rows, rifle names and price captions for the shop; the rows live for the
 * whole run, so the returned span stays valid.
 */
#include "menus/GunShopTable.h"

#include "content/RifleModels.h"
#include "menus/MenuText.h"

namespace menus {

namespace {

const ShopRifle kRifles[] = {
    {1, "2 x", "65", "1 Bullet", "10 m", 0, ""},
    {2, "4 x", "65", "2 Bullet", "15 m", 4000, "Gun2"},
    {3, "6 x", "70", "3 Bullet", "25 m", 6000, "Gun3"},
    {4, "6 x", "85", "4 Bullet", "25 m", 8000, "Gun4"},
    {5, "8 x", "100", "8 Bullet", "20 m", 10000, "Gun5"},
    {6, "10 x", "105", "6 Bullet", "35 m", 12000, "Gun6"},
    {7, "12 x", "130", "10 Bullet", "50 m", 15000, "Gun7"},
};

}  // namespace

std::span<const ShopRifle> ShopRifles() { return kRifles; }

// Numbers count from 1, so rifle 1 reads index 0; a number outside the name list gives an empty
// view.
std::string_view ShopRifleName(int number) {
  const auto names = content::RifleDisplayNames();
  return number >= 1 && number <= int(names.size()) ? names[std::size_t(number - 1)] : std::string_view{};
}

std::string PriceCaption(int price) { return WithNumber(" $", price); }

}  // namespace menus
