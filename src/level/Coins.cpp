#include "level/Coins.h"

#include "platform/store/PrefsStore.h"
#include "platform/core/Statics.h"

int Coins::earning = 0;

void Coins::ResetStatics() { earning = 0; }

void Coins::RegisterStatics() { engine::Statics::Bind("Coins.earning", earning); }

void Coins::Start() {
  // 0 is "absent" as much as "spent": either way the purse starts again at 600.
  const int stored = engine::PrefsStore::GetInt("Earnings");
  if (stored == 0)
    engine::PrefsStore::SetInt("Earnings", kStartingBalance);
  else
    earning = stored;
}

void Coins::Update() { earning = engine::PrefsStore::GetInt("Earnings"); }
