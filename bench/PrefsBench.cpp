// What a frame's burst of progress writes costs: one transaction for all of them, against one per write;
// and what a frame's save costs while another process holds the store's write lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("hunter-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    engine::Log::SetEcho(false);
    store_ = engine::PrefsDatabase::Open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  engine::PrefsDatabase& operator*() { return *store_; }
  fs::path file() const { return dir_ / "prefs.db"; }

 private:
  fs::path dir_;
  std::unique_ptr<engine::PrefsDatabase> store_;
};

// The 48 selection keys a level screen rewrites when it starts.
std::vector<std::string> SelectionKeys() {
  std::vector<std::string> keys;
  for (const char* family : {"Staglevel", "RabbitLevel", "Wolflevel", "Boarlevel", "Eaglelevel", "Ducklevel"})
    for (int level = 1; level <= 8; ++level) keys.push_back(family + std::to_string(level));
  return keys;
}

void BM_PrefsFrame48(benchmark::State& state) {
  BenchStore store;
  if ((*store).inMemory()) state.SkipWithError("no file store in the temp folder");
  const auto keys = SelectionKeys();
  int round = 0;
  for (auto _ : state) {
    ++round;  // new values each round, or the store has nothing to save
    for (std::size_t i = 0; i < keys.size(); ++i) (*store).SetInt(keys[i], round + static_cast<int>(i));
    (*store).Flush();
  }
  state.counters["commits"] = static_cast<double>((*store).commitCount());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_PrefsFrame48)->Unit(benchmark::kMicrosecond);

void BM_Prefs48Autocommit(benchmark::State& state) {
  BenchStore store;
  if ((*store).inMemory()) state.SkipWithError("no file store in the temp folder");
  const auto keys = SelectionKeys();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      (*store).SetInt(keys[i], round + static_cast<int>(i));
      (*store).Flush();
    }
  }
  state.counters["commits"] = static_cast<double>((*store).commitCount());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_Prefs48Autocommit)->Unit(benchmark::kMicrosecond);

// The frame goes on while the lock is held: the save gives up at once and the changes wait.
void BM_PrefsFlushWhileLocked(benchmark::State& state) {
  BenchStore store;
  if ((*store).inMemory()) state.SkipWithError("no file store in the temp folder");
  sqlite3* other = nullptr;
  if (sqlite3_open(store.file().c_str(), &other) != SQLITE_OK ||
      sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    state.SkipWithError("no second connection to hold the lock");
  const auto keys = SelectionKeys();
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (std::size_t i = 0; i < keys.size(); ++i) (*store).SetInt(keys[i], round + static_cast<int>(i));
    (*store).Flush();
  }
  state.counters["waiting"] = static_cast<double>((*store).dirtyCount());
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_PrefsFlushWhileLocked)->Unit(benchmark::kMicrosecond);

}  // namespace
