#include "level/Coins.h"

#include "platform/Statics.h"

int Coins::earning = 0;

void Coins::ResetStatics() { earning = 0; }

void Coins::RegisterStatics() { engine::Statics::Bind("Coins.earning", earning); }
