/*
 * Moves a database file and its side files out of the way under one new time-stamped name. A free
 * name is picked first, then the files present are renamed one by one while a list records each
 * finished rename, and a failure walks that list backwards before the error goes on to the caller.
 */
#include "app/FreshStore.h"

#include <array>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& p, const std::string& suffix) { return fs::path(p.string() + suffix); }

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// symlink_status does not follow links, so a dangling link still counts as present and its name is
// not reused.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// A name that neither the store nor any companion uses yet.
fs::path FreeAsideName(const fs::path& store) {
  const std::string base = store.string() + ".fresh-" + Timestamp();
  for (int n = 0;; ++n) {
    // For a base X the names tried are X, X-1, X-2 and so on, so two fresh starts within one
    // second get different names.
    fs::path candidate = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool taken = Exists(candidate);
    for (const char* c : kCompanions) taken = taken || Exists(WithSuffix(candidate, c));
    if (!taken) return candidate;
  }
}

}  // namespace

std::optional<fs::path> MoveStoreAside(const fs::path& store) {
  bool any = Exists(store);
  // A companion left behind without its store is reason enough to go on.
  for (const char* c : kCompanions) any = any || Exists(WithSuffix(store, c));
  if (!any) return std::nullopt;
  const fs::path aside = FreeAsideName(store);
  // The store and its companions move as one: when one rename fails, the ones done go back.
  std::vector<std::pair<fs::path, fs::path>> moved;
  try {
    if (Exists(store)) {
      fs::rename(store, aside);
      moved.emplace_back(store, aside);
    }
    for (const char* c : kCompanions)
      if (Exists(WithSuffix(store, c))) {
        fs::rename(WithSuffix(store, c), WithSuffix(aside, c));
        moved.emplace_back(WithSuffix(store, c), WithSuffix(aside, c));
      }
  } catch (const fs::filesystem_error&) {
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      // The non-throwing rename keeps a failed step back from stopping the remaining ones or
      // replacing the error rethrown below.
      std::error_code ec;
      fs::rename(it->second, it->first, ec);
    }
    throw;
  }
  LOG_INFO("PREFS: fresh start: moved the store '{}' aside to '{}'", engine::Escaped(store.string()),
           engine::Escaped(aside.string()));
  return aside;
}

}  // namespace app
