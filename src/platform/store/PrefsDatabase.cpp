/*
 * Keeps named integers in a map in memory and saves the changed ones to an SQLite file. Opening
 * checks the file and loads its rows into the map; if that fails it tries reading only, then a
 * fresh file in place of a damaged one, then a store in memory. Reads are answered from the map
 * alone, while a set marks its entry dirty and lists it once. A save writes the listed entries in
 * one transaction and clears the list only after the commit, so a failed save is tried again
 * whole. A store with a path but no open database is detached: it keeps its changes and reaches
 * for the file again at intervals.
 */
#include "platform/store/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Opening may ride out another process's checkpoint, and a clean close waits as long for a lock to
// go; a frame's save never waits.
constexpr int kOpenBusyTimeoutMs = 3000;
constexpr int kCloseBusyTimeoutMs = 3000;
// How often a detached store tries to reach its file again.
constexpr auto kReattachInterval = std::chrono::seconds(2);

// Does nothing to a store that already has the table, so Configure() can run it on old and new
// files alike.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
// A key already stored has its value replaced, so writing the same change twice after a failed
// save does no harm.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite's companions of a database file. They belong to the file they sit next to and go aside with
// it: SQLite deletes a log it finds beside the new, empty store.
constexpr std::array<std::string_view, 3> kSidecars = {"-wal", "-shm", "-journal"};

// sqlite3_open_v2 leaves the handle null only when it could not get memory for one, hence the
// fixed text.
std::string Errmsg(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// Folds ASCII letters only, whatever the locale. The four-iterator std::equal also refuses texts
// of different length, so "INT" does not match "INTEGER".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The view points into SQLite's own memory and holds only until the statement is stepped, reset or
// finalized; copy it to keep it. The length is asked after the text, because fetching the text may
// convert the value.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// Busy or locked means another process holds the file; full disk, I/O and memory errors say nothing
// about the file either. Only what points at the file's contents earns moving it aside.
bool PointsAtTheFile(int rc) {
  // The low byte is the primary code, so extended codes count with their family: 267
  // (SQLITE_CORRUPT_VTAB) & 0xff is 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
    case SQLITE_CANTOPEN:
    case SQLITE_SCHEMA:
      return true;
    default:
      return false;
  }
}

// Appends to the name without a separator, where operator/ would go into a folder: "prefs.db" and
// "-wal" give "prefs.db-wal".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
  return {text.data(), n};
}

// Never replaces an existing file, so two damaged stores moved aside in the same second both survive.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
  // The kernel checks and renames in one step, so no other process can slip a file in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // The filesystem does not know the flag: check, then rename.
  if (fs::exists(to, ec) || ec) {
    // exists() leaves no error when it finds the target, so one is set here to give the caller's
    // message a cause.
    if (!ec) ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

// Looks at the sidecar names too, so that one suffix is free for the whole set. symlink_status
// does not follow links, so a dangling link also counts as a name in use.
bool AnyExists(const fs::path& aside) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(aside, ec))) return true;
  return std::any_of(kSidecars.begin(), kSidecars.end(), [&](std::string_view sidecar) {
    return fs::exists(fs::symlink_status(WithSuffix(aside, sidecar), ec));
  });
}

// Renames `file` and its sidecars to "<file>.corrupt-<stamp>[-N]". Returns the new name of `file`.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  // The stamp is taken once, so every try differs only in its number: the plain name first, then
  // "-1", "-2" and so on.
  const std::string base = file.string() + ".corrupt-" + LocalTimestamp();
  for (int n = 0; n < 1000; ++n) {
    const fs::path aside = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (AnyExists(aside)) continue;
    std::error_code ec;
    // Sidecars first, so the main file never goes aside without them.
    for (std::string_view sidecar : kSidecars) {
      const fs::path from = WithSuffix(file, sidecar);
      // A missing sidecar is normal and is passed over; one that exists but cannot be moved ends
      // the attempt with the main file still in its place.
      if (!fs::exists(fs::symlink_status(from, ec))) continue;
      if (!RenameNoReplace(from, WithSuffix(aside, sidecar), ec)) {
        error = "'" + from.string() + "': " + ec.message();
        return std::nullopt;
      }
    }
    if (RenameNoReplace(file, aside, ec)) return aside;
    error = ec.message();
    return std::nullopt;
  }
  error = "no free name next to it";
  return std::nullopt;
}

// A file name as an SQLite URI, every byte outside the plain set percent-encoded.
std::string FileUri(const fs::path& file, std::string_view query) {
  // A raw '?' or '#' in the name would end the path early, and '%' would start an escape. "my
  // save.db" with "mode=ro" becomes "file:my%20save.db?mode=ro".
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char ch : file.string()) {
    // Needed for bytes above 127: as a negative char, c >> 4 would index before the start of kHex.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        std::string_view("/-._~").find(ch) != std::string_view::npos) {
      uri += ch;
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

// On failure SQLite sets *stmt to null, so the caller has nothing to finalize.
int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt, unsigned flags = 0) {
  return sqlite3_prepare_v3(db, sql, -1, flags, stmt, nullptr);
}

}  // namespace

// The v2 close accepts a connection with statements still open and frees it when the last one is
// finalized, so the order in which the two are destroyed does not matter.
void PrefsDatabase::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PrefsDatabase::FinalizeStmt::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

// An empty path marks a store that has no file: where() calls it "memory", and Save() drops its
// changes when there is no database either.
PrefsDatabase::PrefsDatabase(Token, fs::path file) : path_(std::move(file)) {}

// The last chance to save, so it may wait for a lock and does not hold to the reattach interval.
// What is still dirty afterwards is lost, and the log says how much.
PrefsDatabase::~PrefsDatabase() {
  Save(true);
  if (!dirty_.empty()) LOG_ERROR("PREFS: closing '{}' with {} changed keys unsaved", where(), dirty_.size());
}

// Never returns null: each way out ends in an open store, a detached one holding the loaded rows,
// or one in memory.
std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& file) {
  if (file.empty()) return FallBackToMemory(file, "no file name given");
  if (file.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return FallBackToMemory(file, "cannot create '" + file.parent_path().string() + "': " + ec.message());
  }

  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // Nothing else can ever become the store in its place, so it goes aside like a damaged file.
  if (fs::exists(status) && !fs::is_regular_file(status))
    return FreshInPlaceOf(file, fs::is_directory(status) ? "a folder, not a store" : "not a regular file");

  Attempt first = TryOpenFile(file);
  if (first.store) return std::move(first.store);
  // Without a file there is nothing to read or move aside; the folder, not the contents, is what
  // failed.
  if (!fs::exists(file, ec)) return FallBackToMemory(file, first.failure.reason);

  // Whether the file can be written is one question, whether it holds healthy progress another.
  Attempt readOnly = TryOpenReadOnly(file);
  if (readOnly.store) {
    LOG_WARN("PREFS: '{}' cannot be written ({}); its progress is loaded, and changes are kept to save once it can be",
             Escaped(file.string()), Escaped(first.failure.reason));
    // Seeds the reason already logged, so a save that fails with the same words, such as "it is
    // read-only", does not log it again.
    readOnly.store->lastFlushError_ = first.failure.reason;
    return std::move(readOnly.store);
  }
  // Both attempts must blame the contents. If either failed for a lock, a full disk or missing
  // rights, the file stays where it is and this run goes to memory.
  if (first.failure.fault == Fault::Damaged && readOnly.failure.fault == Fault::Damaged)
    return FreshInPlaceOf(file, "damaged (" + first.failure.reason + ")");
  return FallBackToMemory(file, first.failure.reason);
}

// Moves the file away first and only then opens the same path, which SQLite now creates anew. If
// the move fails, the path is not opened again, so what lies there is not written over.
std::unique_ptr<PrefsDatabase> PrefsDatabase::FreshInPlaceOf(const fs::path& file, std::string_view what) {
  std::string moveError;
  const std::optional<fs::path> aside = MoveAside(file, moveError);
  if (!aside) {
    return FallBackToMemory(file, "it is " + std::string(what) + " and could not be moved aside: " + moveError +
                                      "; move it out of the way to keep progress");
  }
  LOG_ERROR("PREFS: '{}' is {}; moved it aside to '{}' and starting a fresh store", Escaped(file.string()),
            Escaped(what), Escaped(aside->string()));

  Attempt fresh = TryOpenFile(file);
  if (fresh.store) return std::move(fresh.store);
  return FallBackToMemory(file, "a fresh store failed too: " + fresh.failure.reason);
}

// Runs through the same Attach() as a file, with an empty path, so saves take the same route
// through SQL.
std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenInMemory() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  std::string reason = Errmsg(raw);
  if (rc == SQLITE_OK) {
    Attempt attempt = Attach({}, std::move(db), false);
    if (attempt.store) return std::move(attempt.store);
    reason = attempt.failure.reason;
  }
  LOG_ERROR("PREFS: even an in-memory store failed ({}); keeping values in the map only", Escaped(reason));
  // With neither path nor database, gets and sets still work on the map, and Save() just clears
  // the dirty list.
  return std::make_unique<PrefsDatabase>(Token{}, fs::path{});
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::FallBackToMemory(const fs::path& file, std::string_view why) {
  LOG_ERROR("PREFS: cannot keep progress in '{}' ({}); running on an in-memory store, nothing is saved this run",
            Escaped(file.string()), Escaped(why));
  return OpenInMemory();
}

PrefsDatabase::Attempt PrefsDatabase::TryOpenFile(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) return {nullptr, {Fault::Unavailable, "it is not a regular file"}};
  // An empty file counts as new, so a failure on it is not put down to damage. If the size cannot
  // be read, file_size returns its largest value, which counts as data.
  const bool hadData = existed && fs::file_size(file, ec) != 0;

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a handle even when opening fails, and it must be closed all the same;
  // owning it before rc is looked at covers every return.
  Db db(raw);
  // For a file that was already there this is only a first suspicion: Open() acts on it only when
  // the read-only attempt agrees.
  const Fault fault = existed ? Fault::Damaged : Fault::Unavailable;
  if (rc != SQLITE_OK) return {nullptr, {fault, Errmsg(raw)}};
  // SQLite quietly opens an unwritable file read-only; every later save would fail.
  if (sqlite3_db_readonly(raw, "main") == 1) return {nullptr, {Fault::Unavailable, "it is read-only"}};
  return Attach(file, std::move(db), hadData);
}

// Loads the rows of a file that cannot be opened for writing and lets go of it. The store comes
// back with its path set and no database, the state in which Save() tries Reattach().
PrefsDatabase::Attempt PrefsDatabase::TryOpenReadOnly(const fs::path& file) {
  std::error_code ec;
  const fs::path wal = WithSuffix(file, "-wal"), shm = WithSuffix(file, "-shm");
  const bool logHasPages = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0;
  // Noted before SQLite touches the file, so the clean-up below removes only companions that were
  // not there before.
  const bool hadWal = fs::exists(fs::symlink_status(wal, ec)), hadShm = fs::exists(fs::symlink_status(shm, ec));

  const auto read = [&file](std::string_view query) -> Attempt {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(FileUri(file, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return {nullptr, {Fault::Damaged, Errmsg(raw)}};
    auto store = std::make_unique<PrefsDatabase>(Token{}, file);
    store->db_ = std::move(db);
    sqlite3_busy_timeout(store->db_.get(), kOpenBusyTimeoutMs);
    bool hasTable = false;
    std::optional<OpenFailure> step = store->CheckIntegrity();
    if (!step) step = store->CheckSchema(hasTable);
    // A database without the table is not a failure here: it gives a store with no keys, since
    // nothing can be created in read-only mode.
    if (!step && hasTable) step = store->LoadRows();
    // Closed on success too. The rows live in the map by now, and a null db_ is what marks the
    // store as detached.
    store->db_.reset();
    if (step) return {nullptr, std::move(*step)};
    return {std::move(store), {}};
  };
  // With nothing in a write-ahead log the file alone is the store: read it as it is, leaving no
  // companions behind. A log holding pages needs SQLite's shared memory, which a read-only folder
  // has no room for: then the file alone is the best there is.
  Attempt attempt = read(logHasPages ? "mode=ro" : "immutable=1");
  if (!attempt.store && logHasPages) {
    attempt = read("immutable=1");
    if (attempt.store)
      LOG_WARN("PREFS: the newest changes of '{}', still in its log, cannot be read here; showing what came before",
               Escaped(file.string()));
  }
  // A read-only reader leaves the companions it made unwritable, which would keep every later
  // run from saving; what it made holds nothing, so it goes.
  if (!hadShm) fs::remove(shm, ec);
  // A log that has gained pages is not ours to delete, so it goes only while empty.
  if (!hadWal && fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) == 0) fs::remove(wal, ec);
  // The writable open has only just failed, so the first frames do not try it again at once.
  if (attempt.store) attempt.store->nextReattach_ = std::chrono::steady_clock::now() + kReattachInterval;
  return attempt;
}

// The order matters. Both checks come before Configure(), which writes to the file, so a database
// that belongs to something else is refused before a prefs table is added to it. LoadRows() and
// PrepareStatements() come after it because their SQL needs the table to exist.
PrefsDatabase::Attempt PrefsDatabase::Attach(fs::path file, Db db, bool fileHadData) {
  // Read before the path is moved into the store on the next line.
  const bool onDisk = !file.empty();
  auto store = std::make_unique<PrefsDatabase>(Token{}, std::move(file));
  store->db_ = std::move(db);
  sqlite3_busy_timeout(store->db_.get(), kOpenBusyTimeoutMs);

  bool hasTable = false;
  std::optional<OpenFailure> failure = store->CheckIntegrity();
  if (!failure) failure = store->CheckSchema(hasTable);
  if (!failure) failure = store->Configure(onDisk);
  if (!failure) failure = store->LoadRows();
  if (!failure) failure = store->PrepareStatements();
  if (!failure) return {std::move(store), {}};
  // A file we have just created holds nothing worth moving aside.
  if (!fileHadData) failure->fault = Fault::Unavailable;
  return {nullptr, std::move(*failure)};
}

// Reports the connection's most recent error, so it must be called straight after the call that
// failed, before any other use of the connection.
PrefsDatabase::OpenFailure PrefsDatabase::SqlFailure() const {
  const int rc = sqlite3_errcode(db_.get());
  return {PointsAtTheFile(rc) ? Fault::Damaged : Fault::Unavailable, Errmsg(db_.get())};
}

std::optional<PrefsDatabase::OpenFailure> PrefsDatabase::CheckIntegrity() {
  sqlite3_stmt* raw = nullptr;
  if (Prepare(db_.get(), "PRAGMA integrity_check", &raw) != SQLITE_OK) return SqlFailure();
  const Stmt stmt(raw);
  // A healthy database gives the single row "ok". Otherwise each row names a problem, and the
  // first is enough for the reason.
  const int rc = sqlite3_step(raw);
  if (rc == SQLITE_ROW) {
    const std::string verdict(ColumnText(raw, 0));
    if (verdict == "ok") return std::nullopt;
    return OpenFailure{Fault::Damaged, "integrity check: " + verdict};
  }
  return SqlFailure();
}

std::optional<PrefsDatabase::OpenFailure> PrefsDatabase::CheckSchema(bool& hasTable) {
  sqlite3_stmt* raw = nullptr;
  // In LIKE an underscore matches any character; escaped, it stands for itself, so only SQLite's
  // own "sqlite_" names are left out of the count.
  if (Prepare(db_.get(), "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'", &raw) !=
      SQLITE_OK)
    return SqlFailure();
  Stmt stmt(raw);
  if (sqlite3_step(raw) != SQLITE_ROW) return SqlFailure();
  const sqlite3_int64 objects = sqlite3_column_int64(raw, 0);
  // hasTable stays false here, which tells the read-only path not to select from a missing table.
  if (objects == 0) return std::nullopt;  // a new, empty database

  if (Prepare(db_.get(), "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", &raw) != SQLITE_OK)
    return SqlFailure();
  // Finalizes the statement before it and takes over the new one. Had Prepare() failed above, stmt
  // would still own the old one and free it.
  stmt.reset(raw);
  bool keyColumn = false;
  bool valueColumn = false;
  int columns = 0;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    ++columns;
    const std::string_view name = ColumnText(raw, 0);
    const std::string_view type = ColumnText(raw, 1);
    const sqlite3_int64 pk = sqlite3_column_int64(raw, 2);
    // pk is the column's place in the primary key, counted from 1, or 0 outside it. A key made of
    // both columns gives value a pk of 2 and is refused.
    if (name == "key" && EqualsIgnoringCase(type, "TEXT") && pk == 1) keyColumn = true;
    if (name == "value" && EqualsIgnoringCase(type, "INTEGER") && pk == 0) valueColumn = true;
  }
  if (rc != SQLITE_DONE) return SqlFailure();
  if (columns == 0) return OpenFailure{Fault::Damaged, "it holds no prefs table"};
  if (columns != 2 || !keyColumn || !valueColumn) {
    return OpenFailure{Fault::Damaged, "its prefs table is not (key TEXT PRIMARY KEY, value INTEGER)"};
  }

  // Keys that differ only in letter case are different keys; a case-folding key column would merge them.
  if (Prepare(db_.get(),
              "SELECT x.coll FROM pragma_index_list('prefs') AS l, pragma_index_xinfo(l.name) AS x "
              "WHERE l.origin = 'pk' AND x.name = 'key'",
              &raw) != SQLITE_OK)
    return SqlFailure();
  stmt.reset(raw);
  rc = sqlite3_step(raw);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return SqlFailure();
  const std::string collation(rc == SQLITE_ROW ? ColumnText(raw, 0) : std::string_view{});
  if (!EqualsIgnoringCase(collation, "BINARY")) {
    return OpenFailure{Fault::Damaged, "its prefs keys compare with collation '" + collation + "', not BINARY"};
  }
  // Set only after every check has passed, so a caller never sees true along with a failure.
  hasTable = true;
  return std::nullopt;
}

std::optional<PrefsDatabase::OpenFailure> PrefsDatabase::Configure(bool onDisk) {
  if (onDisk) {
    sqlite3_stmt* raw = nullptr;
    if (Prepare(db_.get(), "PRAGMA journal_mode=WAL", &raw) != SQLITE_OK) return SqlFailure();
    const Stmt stmt(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) return SqlFailure();
    const std::string_view mode = ColumnText(raw, 0);
    if (!EqualsIgnoringCase(mode, "wal")) {
      LOG_WARN("PREFS: '{}' runs in journal mode '{}', not WAL; saves stay atomic but slower", where(),
               Escaped(mode));
    }
    // FULL: a frame whose commit returned survives a power cut too.
    if (sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return SqlFailure();
  }
  // Needed for new files and for Reattach(), whose file may have been created a moment ago.
  if (sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return SqlFailure();
  return std::nullopt;
}

std::optional<PrefsDatabase::OpenFailure> PrefsDatabase::LoadRows() {
  sqlite3_stmt* raw = nullptr;
  if (Prepare(db_.get(), "SELECT key, value FROM prefs", &raw) != SQLITE_OK) return SqlFailure();
  const Stmt stmt(raw);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // Possible in a table made elsewhere: CheckSchema() does not ask for NOT NULL, and SQLite lets
    // an ordinary table's text primary key be null.
    if (sqlite3_column_type(raw, 0) == SQLITE_NULL) {
      LOG_WARN("PREFS: '{}' holds a row without a key; ignoring it", where());
      continue;
    }
    std::string key(ColumnText(raw, 0));
    // Asked before the text is fetched for the log, since a conversion leaves the reported type
    // undefined.
    const bool isInteger = sqlite3_column_type(raw, 1) == SQLITE_INTEGER;
    const sqlite3_int64 stored = sqlite3_column_int64(raw, 1);  // reals truncate and saturate, text parses
    // Pins what an int cannot hold to the nearest end: 3000000000 is read as 2147483647.
    const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max());
    if (!isInteger) {
      LOG_WARN("PREFS: key '{}' holds '{}', not an integer; reading it as {}", Escaped(key),
               Escaped(ColumnText(raw, 1)), clamped);
    } else if (clamped != stored) {
      LOG_WARN("PREFS: key '{}' holds {}, outside the 32-bit range; reading it as {}", Escaped(key), stored, clamped);
    }
    // Entered as not dirty, so a corrected value is not written back by itself; the row changes
    // only when the key is set to something else.
    values_.insert_or_assign(std::move(key), Entry{static_cast<int>(clamped), false});
  }
  if (rc != SQLITE_DONE) return SqlFailure();
  return std::nullopt;
}

std::optional<PrefsDatabase::OpenFailure> PrefsDatabase::PrepareStatements() {
  const auto prepare = [this](const char* sql, Stmt& into) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that these statements are kept and run many times.
    const int rc = Prepare(db_.get(), sql, &raw, SQLITE_PREPARE_PERSISTENT);
    into.reset(raw);
    return rc == SQLITE_OK;
  };
  // IMMEDIATE takes the write lock at the start, so another writer shows up at BEGIN, before any
  // row has been written.
  if (!prepare("BEGIN IMMEDIATE", begin_) || !prepare("COMMIT", commit_) || !prepare("ROLLBACK", rollback_) ||
      !prepare(kUpsert, upsert_))
    return SqlFailure();
  return std::nullopt;
}

// A missing key reads as 0, just like a stored 0; HasKey() tells them apart.
int PrefsDatabase::GetInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second.value;
}

bool PrefsDatabase::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A new key is dirty even when set to 0, while setting a known key to the value it has costs no
// write.
void PrefsDatabase::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value, false}).first;
  } else if (it->second.value == value) {
    return;
  } else {
    it->second.value = value;
  }
  if (!it->second.dirty) {
    it->second.dirty = true;
    // Points at the map's own entry, so the save writes whatever value it holds by then: setting
    // 1, 2 and 3 between two saves writes one row with 3. Entries must therefore stay at their
    // address while listed, and the dirty flag keeps each from being listed twice.
    dirty_.push_back(&*it);
  }
}

void PrefsDatabase::Flush() { Save(false); }

void PrefsDatabase::Save(bool mayWait) {
  if (dirty_.empty()) return;
  if (!db_) {
    if (path_.empty()) {  // map-only fallback: there is nowhere to save to
      for (auto* entry : dirty_) entry->second.dirty = false;
      dirty_.clear();
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Frames in between return here without touching the disk. A closing store has no later
    // chance, so it tries regardless.
    if (!mayWait && now < nextReattach_) return;
    // Set before the attempt, so a failed one also has to wait out the interval.
    nextReattach_ = now + kReattachInterval;
    std::string error;
    if (!Reattach(error)) {
      ReportFlushFailure(error);
      return;
    }
    LOG_INFO("PREFS: '{}' can be written again; saving the {} changed keys kept", where(), dirty_.size());
    failedFlushes_ = 0;
    lastFlushError_.clear();
  }

  sqlite3* db = db_.get();
  // Another process's lock makes a frame's save fail at once and try again next frame.
  sqlite3_busy_timeout(db, mayWait ? kCloseBusyTimeoutMs : 0);
  const auto run = [db](sqlite3_stmt* stmt, std::string& error) {
    const int rc = sqlite3_step(stmt);
    // The message is copied before the reset, and the reset runs after a failure too, since a
    // statement must be reset before it is bound or stepped again.
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
  };

  std::string error;
  bool ok = run(begin_.get(), error);
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = (*it)->first;
    // SQLITE_STATIC makes SQLite use the key's bytes without copying them; they belong to the map
    // entry, which outlives the step.
    sqlite3_bind_text64(upsert_.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(upsert_.get(), 2, (*it)->second.value);
    ok = run(upsert_.get(), error);
  }
  // Drops the pointer to the last key, so the statement does not hold on to map memory between
  // saves.
  sqlite3_clear_bindings(upsert_.get());
  if (ok) ok = run(commit_.get(), error);
  // The dirty flags and list are untouched at this point, so the next save sends every change
  // again, including rows that had gone through before the failure.
  if (!ok) {
    Rollback();
    ReportFlushFailure(error);
    return;
  }

  for (auto* entry : dirty_) entry->second.dirty = false;
  dirty_.clear();
  ++commits_;
  if (failedFlushes_ != 0) {
    LOG_INFO("PREFS: saving to '{}' works again after {} failed attempts", where(), failedFlushes_);
    failedFlushes_ = 0;
    lastFlushError_.clear();
  }
}

// Opens the file for writing again for a detached store. No rows are loaded, because the map
// already holds them along with the newer changes; Save() goes on to write the dirty ones.
bool PrefsDatabase::Reattach(std::string& error) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) {
    error = Errmsg(raw);
    return false;
  }
  if (sqlite3_db_readonly(raw, "main") == 1) {
    error = "it is read-only";
    return false;
  }
  // This can run within a frame, so a lock held elsewhere fails it at once and a later attempt
  // tries again.
  sqlite3_busy_timeout(raw, 0);
  // Handed to the member first because Configure() and PrepareStatements() work on db_.
  db_ = std::move(db);
  std::optional<OpenFailure> failure = Configure(true);
  if (!failure) failure = PrepareStatements();
  if (!failure) return true;
  error = failure->reason;
  // Leaves the store fully detached: the statements go before their connection, and the null db_
  // sends the next save back here.
  for (Stmt* stmt : {&begin_, &commit_, &rollback_, &upsert_}) stmt->reset();
  db_.reset();
  return false;
}

void PrefsDatabase::Rollback() {
  // Autocommit is also on when BEGIN itself failed, and a ROLLBACK with no transaction open would
  // only be an error.
  if (sqlite3_get_autocommit(db_.get()) != 0) return;  // SQLite already rolled back
  sqlite3_step(rollback_.get());
  sqlite3_reset(rollback_.get());
}

void PrefsDatabase::ReportFlushFailure(const std::string& message) {
  // Counts silent repeats too, so the message on recovery gives the full number of failed
  // attempts.
  ++failedFlushes_;
  // Flush runs every frame; one line per kind of failure keeps the log readable.
  if (message == lastFlushError_) return;
  lastFlushError_ = message;
  LOG_ERROR("PREFS: saving {} changed keys to '{}' failed: {}; keeping them to retry", dirty_.size(), where(),
            Escaped(message));
}

std::string PrefsDatabase::where() const { return path_.empty() ? std::string("memory") : Escaped(path_.string()); }

// Picks the first that applies: XDG_DATA_HOME, then HOME, then the working folder. With only
// HOME=/home/user set, the result is /home/user/.local/share/hunter.
fs::path DefaultDataDir() {
  const auto env = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  // An unset or relative value fails is_absolute() and is passed over, so the store's place does
  // not shift with the working folder.
  if (const fs::path xdg(env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / "hunter";
  if (const std::string_view home = env("HOME"); !home.empty()) return fs::path(home) / ".local" / "share" / "hunter";
  return fs::path(".") / "hunter-data";
}

}  // namespace engine
