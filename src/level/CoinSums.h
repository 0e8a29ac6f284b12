// Coin arithmetic that saturates at the ends of int instead of overflowing, for payouts and balances.
#pragma once

namespace level {

int SaturatingAdd(int a, int b);
int SaturatingMul(int a, int b);

}  // namespace level
