// The persistent integer store behind the game's progress keys. Reads and writes go to an in-memory
// map; Flush, called once at the end of every frame, makes the frame's writes durable in one SQLite
// transaction, so a crash loses at most the frame in progress and never corrupts the file. A frame
// never waits on the file: while it is locked or cannot be written, the changes wait in the map
// and are tried again, and a clean close waits a little for them.
// Main thread only, like the rest of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <chrono>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
  struct Token {
    explicit Token() = default;
  };

 public:
  // Opens (or creates) the store at `file`, creating its parent directories. A damaged file (not a
  // database, failing its integrity check, a foreign schema, unopenable), or a folder or anything
  // else that is not a file in its place, is renamed aside to "<file>.corrupt-<YYYYMMDD-HHMMSS>[-N]",
  // never deleted, and a fresh store starts. A healthy file that cannot be written (read-only, in a
  // read-only folder) is not damage: its values are loaded and the store is detached (see below).
  // When no store can be made there at all, the game runs on an in-memory store so it still starts.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file);
  static std::unique_ptr<PrefsDatabase> OpenInMemory();

  PrefsDatabase(Token, std::filesystem::path file);
  ~PrefsDatabase();  // flushes
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // 0 when the key was never written. Keys are compared byte for byte ("DuckLevel1" != "Ducklevel1").
  int GetInt(std::string_view key) const;
  // Seen by the next read at once. Rewriting the value a key already holds leaves nothing to save.
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;

  // Saves every changed key in one transaction, without waiting for a lock another process holds.
  // On a SQLite error the changes stay pending and a later call retries; never throws.
  void Flush();

  std::size_t dirtyCount() const { return dirty_.size(); }
  std::uint64_t commitCount() const { return commits_; }
  const std::filesystem::path& path() const { return path_; }  // empty for in-memory
  bool inMemory() const { return path_.empty(); }
  // A healthy file that could not be written when last tried: its values are loaded, changes wait
  // in the map, and Flush tries to reach the file again every few seconds (and once at close).
  bool detached() const { return !path_.empty() && !db_; }

 private:
  struct CloseDb {
    void operator()(sqlite3* db) const;
  };
  struct FinalizeStmt {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, CloseDb>;
  using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  struct Entry {
    int value = 0;
    bool dirty = false;
  };
  using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  enum class Fault { Damaged, Unavailable };
  struct OpenFailure {
    Fault fault;
    std::string reason;
  };
  struct Attempt {
    std::unique_ptr<PrefsDatabase> store;
    OpenFailure failure;
  };

  static Attempt TryOpenFile(const std::filesystem::path& file);
  static Attempt TryOpenReadOnly(const std::filesystem::path& file);
  static Attempt Attach(std::filesystem::path file, Db db, bool fileHadData);
  static std::unique_ptr<PrefsDatabase> FreshInPlaceOf(const std::filesystem::path& file, std::string_view what);
  static std::unique_ptr<PrefsDatabase> FallBackToMemory(const std::filesystem::path& file, std::string_view why);

  // Steps of opening; each returns what went wrong, if anything.
  std::optional<OpenFailure> CheckIntegrity();
  std::optional<OpenFailure> CheckSchema(bool& hasTable);
  std::optional<OpenFailure> Configure(bool onDisk);
  std::optional<OpenFailure> LoadRows();
  std::optional<OpenFailure> PrepareStatements();
  OpenFailure SqlFailure() const;

  // Flush, or at a clean close (`mayWait`) the last try: waiting a little for a lock, and reaching
  // a detached file at once.
  void Save(bool mayWait);
  // Opens the file for saving again, keeping the values in the map; false while it still cannot be.
  bool Reattach(std::string& error);
  void Rollback();
  void ReportFlushFailure(const std::string& message);
  std::string where() const;

  std::filesystem::path path_;
  Db db_;  // declared before the statements so they are finalized first
  Stmt begin_;
  Stmt commit_;
  Stmt rollback_;
  Stmt upsert_;
  Values values_;
  std::vector<Values::value_type*> dirty_;  // map nodes never move, keys are never erased
  std::uint64_t commits_ = 0;
  std::string lastFlushError_;  // set while flushes keep failing, to log each streak once
  std::size_t failedFlushes_ = 0;
  std::chrono::steady_clock::time_point nextReattach_{};  // a detached store's next try
};

// Where the game keeps its data: $XDG_DATA_HOME/hunter, else $HOME/.local/share/hunter, else
// ./hunter-data. A relative $XDG_DATA_HOME is ignored, as the base-directory convention asks.
std::filesystem::path DefaultDataDir();

}  // namespace engine
