// The gun shop's seven rifles as data: the figures shown (display texts only), the price and the
// key that records the purchase. The names are the rifles' own (content/RifleModels.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace menus {

struct ShopRifle {
  int number;  // 1 to 7, the value stored under "Gun"
  std::string_view zoom, power, capacity, stability;
  int price;                     // 0 for rifle 1, always owned
  std::string_view ownershipKey;  // "Gun2" ... "Gun7"; empty for rifle 1
};

std::span<const ShopRifle> ShopRifles();
std::string_view ShopRifleName(int number);
// " $4000": the caption under a rifle not yet owned.
std::string PriceCaption(int price);

}  // namespace menus
