/*
 * Forwards each call to the running StoreSystem's database, so a written value reaches the file
 * with a later flush, not here.
 */
#include "platform/store/PrefsStore.h"

#include "platform/store/StoreSystem.h"

namespace engine {

int PrefsStore::GetInt(std::string_view key) { return StoreSystem::current().GetInt(key); }
void PrefsStore::SetInt(std::string_view key, int value) { StoreSystem::current().SetInt(key, value); }
bool PrefsStore::HasKey(std::string_view key) { return StoreSystem::current().HasKey(key); }

}  // namespace engine
