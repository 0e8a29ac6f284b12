/*
 * Drives a store of integer settings against real SQLite files in throwaway folders, and checks
 * the outcome through a second connection, the raw bytes on disk and the log. Writes gather in
 * memory as dirty keys, Flush turns them into one transaction, and closing the store saves what is
 * left. Opening has several outcomes: the file is used in place, moved aside for a fresh one,
 * loaded but detached when it cannot be written, or replaced by memory. Tests about permissions,
 * kills and locks fork child processes, and a store is closed before its file is opened anew to
 * prove what was saved.
 */
#include "platform/store/PrefsDatabase.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder of its own for one test. The process id keeps test programs running side by side apart,
// and the counter does the same for several folders within one process.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("hunter-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are used again, so a folder left by an earlier run that died could bear this
    // name; its files would pass for a saved store.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // Some tests take the write permission from a folder, and entries cannot be deleted from such
    // a folder by an ordinary user. The owner's rights are given back first, or remove_all would
    // leave the tree behind.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec))
      if (entry.is_directory(ec)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, while the other owner still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads the file whole and unchanged. A file that cannot be opened gives an empty string, which is
// why callers that need real content assert that it is not empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces the content. The length comes from the view, so zero bytes are written like any other,
// and an empty view leaves a file of zero bytes.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A linear congruential generator: the same size and seed give the same bytes, so a test can work
// out the expected content again in place of keeping it. The byte is taken from bit 16 up, because
// the low bits of such a generator repeat after a short cycle. Seed 1, for instance, becomes
// 0x41C67EA6 and yields the byte 0xC6.
std::string Garbage(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (auto& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// A second connection, the way another tool (or a later run) sees the file.
class RawDb {
 public:
  // sqlite3_open creates a missing file, which the tests also use to build databases by hand. A
  // constructor cannot use ASSERT, so a failure is only recorded, and the handle still goes to
  // sqlite3_close in the destructor.
  explicit RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs several statements in one call, split by semicolons. SQLite allocates the error text, so
  // it goes back through sqlite3_free, which accepts the null left by a success.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
      ADD_FAILURE() << sql << ": " << (error != nullptr ? error : "?");
    sqlite3_free(error);
  }
  // Gives the first column of the first row. A query that fails or has no row marks the test as
  // failed and returns an empty string.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    // Finalizing frees the memory behind sqlite3_column_text, so the text has to be copied into
    // the result before this.
    sqlite3_finalize(stmt);
    return result;
  }
  // An absent key gives no value, which keeps it apart from a stored 0. The number is read as 64
  // bits, so values too wide for an int can be checked as they stand on disk.
  std::optional<long long> Value(std::string_view key) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<long long> result;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    // The key is bound with its length, so one with a zero byte inside is matched whole and not
    // cut at that byte.
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (sqlite3_step(stmt) == SQLITE_ROW) result = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Permissions bind everyone but root, and CI runs as root: there the body runs in a child process
// that has dropped to the unprivileged "nobody", owning `dir`. Elsewhere it runs as it is.
void RunUnprivileged(const fs::path& dir, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  constexpr uid_t kNobody = 65534;
  constexpr gid_t kNogroup = 65534;
  // The child will change permissions inside the folder, and only an owner or root may do that, so
  // the folder and its entries are handed over before the fork. lchown changes a link itself and
  // not what it points to.
  ASSERT_EQ(::chown(dir.c_str(), kNobody, kNogroup), 0);
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNogroup), 0) << entry.path();
  // Text still buffered here would be copied into the child by fork and printed twice.
  std::cout.flush();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The order matters: once the user id is dropped the process may no longer change its groups,
    // so the extra groups and the group id go first.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0) {
      std::fprintf(stderr, "cannot drop to the unprivileged user\n");
      ::_exit(3);
    }
    // A failing ASSERT inside the body returns from the body alone, so the child still reaches its
    // exit code below.
    body();
    // The child leaves through _exit, which flushes nothing and runs no destructors. That keeps it
    // from going on with the parent's tests and from deleting the parent's temporary folder.
    // Failures recorded in the child's memory never reach the parent, so the exit code carries
    // them.
    std::cout.flush();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run died";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its messages are above)";
}

// Counts the log lines that hold both texts at once. Tests compare the count with 1, which catches
// a message repeated as well as a message left out.
std::size_t LinesNaming(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  for (const auto& line : Log::lines())
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) ++n;
  return n;
}

class PrefsDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  // One folder down, so opening has to create it.
  fs::path file() const { return dir_.path() / "save" / "prefs.db"; }

  // Finds the files moved aside, one entry for each store: the write-ahead log, shared memory and
  // journal that may travel along are passed over. Directory order is unspecified, hence the sort.
  // A folder that does not exist gives an empty list.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file().parent_path(), ec)) {
      const std::string name = entry.path().filename().string();
      const bool sidecar = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.starts_with("prefs.db.corrupt-") && !sidecar) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // A new fixture is made for each test, so no test finds another's files. Stores are locals of
  // the test body and close before this folder is removed.
  TempDir dir_;
};

TEST_F(PrefsDatabaseTest, ValuesAndKeysSurviveReopeningExactly) {
  // Each key guards one way of mixing keys up. "nul", a zero byte and "inside" make ten bytes;
  // handled as a C string the key would end after "nul" and share a row with the last case. The
  // key with a quote would end the statement early if it were pasted into the SQL.
  const std::vector<std::pair<std::string, int>> cases = {
      {"Earnings", 600},
      {"Gun", 7},
      {"Zero", 0},  // a written 0 is still a key
      {"Min", INT_MIN},
      {"Max", INT_MAX},
      {"", 5},
      {"with space", -3},
      {"x'); DROP TABLE prefs; --", 9},
      {"Hirsch\xc3\xa4ger", 11},
      {std::string("nul\0inside", 10), 12},
      {"nul", 13},
  };
  {
    auto store = PrefsDatabase::Open(file());
    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->path(), file());
    for (const auto& [key, value] : cases) store->SetInt(key, value);
    store->Flush();
  }
  auto store = PrefsDatabase::Open(file());
  ASSERT_FALSE(store->inMemory());
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt(key), value) << key;
  }
  EXPECT_FALSE(Log::Contains("PREFS:")) << "a healthy store opens silently";
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PrefsDatabaseTest, KeysDifferingOnlyInLetterCaseAreDistinct) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"DuckLevel1", "Ducklevel1"},
      {"BearLevel1", "Bearlevel1"},
      {"RabbitLevel1", "Rabbitlevel1"},
      {"StagLevelCompleted", "StaglevelCompleted"},
  };
  {
    auto store = PrefsDatabase::Open(file());
    for (const auto& [written, other] : pairs) {
      store->SetInt(written, 1);
      // Checked before the other spelling is ever written, so a lookup that ignored case would
      // show up here at once.
      EXPECT_FALSE(store->HasKey(other)) << other;
      EXPECT_EQ(store->GetInt(other), 0) << other;
    }
  }
  {
    auto store = PrefsDatabase::Open(file());
    for (const auto& [written, other] : pairs) {
      EXPECT_EQ(store->GetInt(written), 1) << written;
      EXPECT_FALSE(store->HasKey(other)) << other;
      store->SetInt(other, 2);
    }
  }
  auto store = PrefsDatabase::Open(file());
  for (const auto& [written, other] : pairs) {
    EXPECT_EQ(store->GetInt(written), 1) << written;
    EXPECT_EQ(store->GetInt(other), 2) << other;
  }
  store.reset();
  RawDb raw(file());
  // Four pairs make eight rows; had the table folded case, the second spelling would have
  // overwritten the first and left four.
  EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), std::to_string(2 * pairs.size()));
}

TEST_F(PrefsDatabaseTest, AbsentKeyReadsZeroAndReadingDoesNotCreateIt) {
  auto store = PrefsDatabase::Open(file());
  EXPECT_EQ(store->GetInt("Earnings"), 0);
  EXPECT_FALSE(store->HasKey("Earnings"));
  EXPECT_EQ(store->dirtyCount(), 0u);
  store->Flush();
  EXPECT_EQ(store->commitCount(), 0u) << "nothing to save, no transaction";
}

// Six families with eight levels each give 48 keys, such as "Staglevel1" and "Ducklevel8".
std::vector<std::string> SelectionKeys() {
  std::vector<std::string> keys;
  for (const char* family : {"Staglevel", "RabbitLevel", "Wolflevel", "Boarlevel", "Eaglelevel", "Ducklevel"})
    for (int level = 1; level <= 8; ++level) keys.push_back(family + std::to_string(level));
  return keys;
}

TEST_F(PrefsDatabaseTest, FrameOf48WritesIsOneCommitAndDurableAtOnce) {
  const std::vector<std::string> keys = SelectionKeys();
  ASSERT_EQ(keys.size(), 48u);
  auto store = PrefsDatabase::Open(file());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    store->SetInt(keys[i], static_cast<int>(i) + 1);
    EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1) << "a write is seen by the next read";
  }
  EXPECT_EQ(store->dirtyCount(), 48u);
  EXPECT_EQ(store->commitCount(), 0u);

  store->Flush();
  EXPECT_EQ(store->commitCount(), 1u);
  EXPECT_EQ(store->dirtyCount(), 0u);
  {
    // Still open: durable means on disk now, not when the store closes.
    RawDb raw(file());
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "48");
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(raw.Value(keys[i]), static_cast<long long>(i) + 1);
  }

  store->Flush();
  EXPECT_EQ(store->commitCount(), 1u);
  for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 1);
  EXPECT_EQ(store->dirtyCount(), 0u) << "rewriting the held values changes nothing";

  // The key holds 1 here, so both writes are real changes, yet a key counts once as dirty and only
  // the last value, 5, is saved.
  store->SetInt("Staglevel1", 0);
  store->SetInt("Staglevel1", 5);
  EXPECT_EQ(store->dirtyCount(), 1u);
  store->Flush();
  EXPECT_EQ(store->commitCount(), 2u);
  RawDb raw(file());
  EXPECT_EQ(raw.Value("Staglevel1"), 5);
}

// No Flush is called: leaving the block destroys the store, and that alone has to save both keys.
TEST_F(PrefsDatabaseTest, ClosingSavesWritesNotYetFlushed) {
  {
    auto store = PrefsDatabase::Open(file());
    store->SetInt("Earnings", 785);
    store->SetInt("Gun3", 1);
  }
  auto store = PrefsDatabase::Open(file());
  EXPECT_EQ(store->GetInt("Earnings"), 785);
  EXPECT_EQ(store->GetInt("Gun3"), 1);
}

// The child writes bursts of 48 keys, one Flush each, and reports every burst whose Flush returned.
std::string BurstKey(int burst, int slot) { return "b" + std::to_string(burst) + "k" + std::to_string(slot); }

// Never returns: it writes until it is killed or something goes wrong. It resumes after the last
// saved burst, so rounds continue one long series. Exit codes 2, 3 and 4 tell a store that fell
// back to memory, a save that did not go through and a broken pipe apart.
[[noreturn]] void RunBurstWriter(const fs::path& file, int reportFd) {
  auto store = PrefsDatabase::Open(file);
  if (store->inMemory()) ::_exit(2);
  for (int burst = store->GetInt("LastBurst") + 1;; ++burst) {
    for (int slot = 0; slot < 47; ++slot) store->SetInt(BurstKey(burst, slot), burst);
    // The 48th key of the burst shares its transaction with the 47 slots, so finding burst n here
    // means that the slots of burst n must be there too.
    store->SetInt("LastBurst", burst);
    store->Flush();
    // A burst may be reported only when nothing is left waiting; otherwise the parent would demand
    // data that was not yet on disk.
    if (store->dirtyCount() != 0) ::_exit(3);
    if (::write(reportFd, &burst, sizeof burst) != static_cast<ssize_t>(sizeof burst)) ::_exit(4);
  }
}

TEST_F(PrefsDatabaseTest, WriterKilledMidRunKeepsEveryReportedBurstAndAnIntactFile) {
  fs::create_directories(file().parent_path());
  int lastReported = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      RunBurstWriter(file(), fds[1]);
    }
    ::close(fds[1]);

    // The parent has closed its own copy of the writing end. Were it still open, reading would
    // wait for ever after the child's death and not come to an end.
    int burst = 0;
    int seen = 0;
    const int wanted = 5 + 4 * round;  // kills land at a different point each round
    while (seen < wanted && ::read(fds[0], &burst, sizeof burst) == static_cast<ssize_t>(sizeof burst)) {
      lastReported = burst;
      ++seen;
    }
    ::kill(pid, SIGKILL);
    while (::read(fds[0], &burst, sizeof burst) == static_cast<ssize_t>(sizeof burst)) lastReported = burst;
    ::close(fds[0]);
    // What was left in the pipe has been read after the kill, so lastReported covers each report
    // the child managed to send. That is why the file may be ahead of it by one burst at most.
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The child has to die by the kill itself. An exit of its own would mean that the store
    // failed, and the round would prove nothing about crashes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    ASSERT_EQ(seen, wanted);

    {
      RawDb raw(file());
      ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
      const std::optional<long long> last = raw.Value("LastBurst");
      ASSERT_TRUE(last.has_value());
      // The burst in flight when the kill came may have committed without being reported.
      ASSERT_TRUE(*last == lastReported || *last == lastReported + 1) << *last << " vs " << lastReported;
      // Starts at burst 1 and not at this round's first, so later kills are also shown to leave
      // the bursts of earlier rounds untouched.
      for (int b = 1; b <= *last; ++b)
        for (int slot = 0; slot < 47; ++slot) ASSERT_EQ(raw.Value(BurstKey(b, slot)), b) << BurstKey(b, slot);
      for (int slot = 0; slot < 47; ++slot)
        ASSERT_FALSE(raw.Value(BurstKey(static_cast<int>(*last) + 1, slot))) << "half a burst was saved";
    }
    // This store closes at the end of the round, before the next fork: an open SQLite connection
    // must not be carried into a child process.
    auto store = PrefsDatabase::Open(file());
    ASSERT_FALSE(store->inMemory());
    ASSERT_TRUE(AsideFiles().empty()) << "a crashed store is not damaged";
    ASSERT_GE(store->GetInt("LastBurst"), lastReported);
  }
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by its name and prints the case's name in failure messages; without it the
// parameter would be shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PrefsDamagedFileTest : public PrefsDatabaseTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsDamagedFileTest, IsMovedAsideWithItsBytesAndAFreshStoreStarts) {
  fs::create_directories(file().parent_path());
  GetParam().make(file());
  // Read before the store opens, since opening renames the file and puts a new one in its place.
  const std::string original = ReadBytes(file());
  ASSERT_FALSE(original.empty());

  auto store = PrefsDatabase::Open(file());
  ASSERT_FALSE(store->inMemory());
  EXPECT_EQ(store->path(), file());
  // Several of the damaged files carry these keys, so a value found here would have leaked from
  // the damaged file into the fresh store.
  EXPECT_FALSE(store->HasKey("DuckLevel1"));
  EXPECT_EQ(store->GetInt("Earnings"), 0);

  const std::vector<fs::path> asides = AsideFiles();
  ASSERT_EQ(asides.size(), 1u);
  EXPECT_EQ(asides[0].parent_path(), file().parent_path());
  // The name ends in eight digits, six digits and, where needed, a counter.
  EXPECT_TRUE(std::regex_match(asides[0].filename().string(), std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)")))
      << asides[0];
  EXPECT_EQ(ReadBytes(asides[0]), original) << "the damaged file is kept as it was";
  EXPECT_EQ(LinesNaming(file().string(), asides[0].string()), 1u) << "one log line names both paths";
  for (const auto& line : Log::lines()) EXPECT_EQ(line.find('\n'), std::string::npos) << line;

  store->SetInt("Earnings", 600);
  // The old store has to be gone first: assigning straight away would open the file a second time
  // while the first store had not yet saved its change.
  store.reset();
  store = PrefsDatabase::Open(file());
  EXPECT_EQ(store->GetInt("Earnings"), 600) << "the fresh store keeps progress";
  EXPECT_EQ(AsideFiles().size(), 1u);
}

// The connection closes on return, so the case leaves a finished file that nobody holds open.
void MakeWithSql(const fs::path& file, const std::string& sql) {
  RawDb raw(file);
  raw.Exec(sql);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamagedFileTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", [](const fs::path& f) { WriteBytes(f, Garbage(8192, 7)); }},
        DamageCase{"TextFile", [](const fs::path& f) { WriteBytes(f, "Earnings=600\nGun=2\n"); }},
        DamageCase{"ForeignDatabase",
                   [](const fs::path& f) {
                     // A sound SQLite file that belongs to something else: it has no prefs table,
                     // and adding one to it would mix the two.
                     MakeWithSql(f, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
                   }},
        DamageCase{"WrongColumns",
                   [](const fs::path& f) {
                     // Here the table's name fits but its columns do not, so checking for the name
                     // alone would not be enough.
                     MakeWithSql(f, "CREATE TABLE prefs(name TEXT, score REAL); INSERT INTO prefs VALUES('Gun', 2.5)");
                   }},
        DamageCase{"CaseFoldingKeys",
                   [](const fs::path& f) {
                     // The columns fit, but NOCASE makes "DuckLevel1" and "Ducklevel1" one key,
                     // which breaks the rule that such keys are distinct.
                     MakeWithSql(f,
                                 "CREATE TABLE prefs(key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value INTEGER NOT "
                                 "NULL) WITHOUT ROWID; INSERT INTO prefs VALUES('DuckLevel1', 1)");
                   }},
        DamageCase{"TruncatedStore",
                   [](const fs::path& f) {
                     {
                       // Three thousand keys spread the table over many pages, so cutting the file
                       // in half keeps its start and loses pages that the table refers to.
                       auto store = PrefsDatabase::Open(f);
                       for (int i = 0; i < 3000; ++i) store->SetInt("DuckLevel1/" + std::to_string(i), i);
                     }
                     fs::resize_file(f, fs::file_size(f) / 2);
                     // Making the case used a store of its own; what it logged must not count
                     // among the lines the test looks at.
                     Log::Clear();
                   }},
        DamageCase{"ScribbledPages",
                   [](const fs::path& f) {
                     {
                       auto store = PrefsDatabase::Open(f);
                       for (int i = 0; i < 3000; ++i) store->SetInt("DuckLevel1/" + std::to_string(i), i);
                     }
                     std::string bytes = ReadBytes(f);
                     const std::string junk = Garbage(4096, 3);
                     // The junk lands in the middle and keeps the file's length, so the header
                     // still looks right and the damage shows only when the pages are read.
                     bytes.replace(bytes.size() / 2, junk.size(), junk);
                     WriteBytes(f, bytes);
                     Log::Clear();
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& c) { return std::string(c.param.name); });

// After a crash the newest pages live in the write-ahead log; a main file spoilt where the log covers
// it is recovered by SQLite, so it must not be taken for damaged.
TEST_F(PrefsDatabaseTest, CrashedStoreWhoseLogCoversASpoiltHeaderOpensInPlace) {
  fs::create_directories(file().parent_path());
  const fs::path live = dir_.path() / "live.db";
  {
    RawDb writer(live);
    // Without automatic checkpoints the table and its rows stay in the log and are not moved into
    // the main file. The copies are made inside this block because the last connection to close
    // would fold the log in and delete it.
    writer.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
    writer.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
    writer.Exec("INSERT INTO prefs VALUES('Earnings', 1450), ('Gun', 5), ('DuckLevelCompleted', 6)");
    // Copies taken while the writer is open are what a killed process leaves behind.
    fs::copy_file(live, file());
    // SQLite finds the log by the database's name plus "-wal", so the copy has to be renamed along
    // with the main file.
    fs::copy_file(live.string() + "-wal", file().string() + "-wal");
  }
  std::string bytes = ReadBytes(file());
  // SQLite's file header is 100 bytes long, so this wipes exactly the part by which a database is
  // recognised. The log holds a newer copy of that first page.
  bytes.replace(0, 100, std::string(100, 'X'));
  WriteBytes(file(), bytes);

  auto store = PrefsDatabase::Open(file());
  ASSERT_FALSE(store->inMemory());
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_EQ(store->GetInt("Earnings"), 1450);
  EXPECT_EQ(store->GetInt("Gun"), 5);
  EXPECT_EQ(store->GetInt("DuckLevelCompleted"), 6);
}

// A file SQLite cannot even open leaves its log untouched; the log goes aside with it, or creating the
// fresh store would delete it.
TEST_F(PrefsDatabaseTest, UnopenableFileMovesAsideTogetherWithItsLog) {
  fs::create_directories(file().parent_path());
  const std::string main = Garbage(4096, 1);
  const std::string wal = Garbage(4096, 2);
  WriteBytes(file(), main);
  WriteBytes(file().string() + "-wal", wal);
  // Taking all permissions from a file stops an ordinary user but not root, so the body has to run
  // as one.
  RunUnprivileged(dir_.path(), [&] {
    ::chmod(file().c_str(), 0);

    auto store = PrefsDatabase::Open(file());
    ASSERT_FALSE(store->inMemory());
    const std::vector<fs::path> asides = AsideFiles();
    ASSERT_EQ(asides.size(), 1u);
    ::chmod(asides[0].c_str(), 0600);
    EXPECT_EQ(ReadBytes(asides[0]), main);
    EXPECT_EQ(ReadBytes(asides[0].string() + "-wal"), wal);
    EXPECT_EQ(LinesNaming(file().string(), asides[0].string()), 1u);
    store->SetInt("Gun", 3);
    // The store is closed before the file is opened again, so the value must come from the disk.
    store.reset();
    EXPECT_EQ(PrefsDatabase::Open(file())->GetInt("Gun"), 3);
  });
}

TEST_F(PrefsDatabaseTest, EveryDamagedFileIsKeptEvenWithinOneSecond) {
  fs::create_directories(file().parent_path());
  const std::string first = Garbage(4096, 11);
  const std::string second = Garbage(4096, 12);
  WriteBytes(file(), first);
  // Opening moves the first file aside and leaves a fresh store, which the next write covers with
  // new garbage to be moved aside in turn.
  PrefsDatabase::Open(file()).reset();
  WriteBytes(file(), second);
  PrefsDatabase::Open(file()).reset();

  const std::vector<fs::path> asides = AsideFiles();
  ASSERT_EQ(asides.size(), 2u);
  // The names need not tell which file came first, so the contents are sorted and compared as a
  // set. A second rename onto the first name would have lost one of them.
  std::vector<std::string> kept = {ReadBytes(asides[0]), ReadBytes(asides[1])};
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> expected = {first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kept, expected);
}

TEST_F(PrefsDatabaseTest, UsableFilesOpenInPlaceWithTheirValues) {
  struct Case {
    const char* name;
    std::string sql;  // empty: a zero-byte file, as a crash during the very first start can leave
    int earnings;
  };
  // What counts as usable is wider than what the store makes itself: a table with row ids serves
  // as well, and a further table beside prefs does no harm.
  const std::vector<Case> cases = {
      {"EmptyFile", "", 0},
      {"RowidTable",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL); INSERT INTO prefs "
       "VALUES('Earnings', 250)",
       250},
      {"ExtraTable",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID; CREATE TABLE "
       "stats(event TEXT); INSERT INTO prefs VALUES('Earnings', 40)",
       40},
  };
  fs::create_directories(file().parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the last one's file; otherwise its CREATE TABLE would meet the old
    // table and fail.
    fs::remove(file());
    if (c.sql.empty())
      WriteBytes(file(), "");
    else
      MakeWithSql(file(), c.sql);
    {
      auto store = PrefsDatabase::Open(file());
      ASSERT_FALSE(store->inMemory());
      EXPECT_EQ(store->GetInt("Earnings"), c.earnings);
      store->SetInt("Gun", 4);
    }
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(PrefsDatabase::Open(file())->GetInt("Gun"), 4);
  }
}

TEST_F(PrefsDatabaseTest, StoredValuesOutsideIntAreClampedWithAWarningAndKeptOnDisk) {
  struct Case {
    const char* key;
    const char* literal;
    int expected;
    bool warns;
  };
  // The column's INTEGER type is only a preference in SQLite: 2.75 stays a real and is cut to 2,
  // and 'lots' stays text and reads as 0, both with a warning. 2147483647 is exactly INT_MAX and
  // so passes silently, while 5000000000 is held down to it.
  const std::vector<Case> cases = {
      {"Huge", "5000000000", INT_MAX, true},
      {"Tiny", "-5000000000", INT_MIN, true},
      {"Edge", "2147483647", INT_MAX, false},
      {"Real", "2.75", 2, true},
      {"Word", "'lots'", 0, true},
  };
  fs::create_directories(file().parent_path());
  {
    RawDb raw(file());
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
    for (const Case& c : cases)
      raw.Exec(std::string("INSERT INTO prefs VALUES('") + c.key + "', " + c.literal + ")");
  }
  {
    auto store = PrefsDatabase::Open(file());
    for (const Case& c : cases) {
      EXPECT_EQ(store->GetInt(c.key), c.expected) << c.key;
      // The log puts the key in single quotes, so searching with the quotes ties the warning to
      // this very key, and the Edge case shows that none was given.
      EXPECT_EQ(Log::Contains(std::string("'") + c.key + "'"), c.warns) << c.key;
    }
    EXPECT_TRUE(AsideFiles().empty());
  }
  RawDb raw(file());
  EXPECT_EQ(raw.Value("Huge"), 5000000000LL) << "reading does not rewrite what is stored";
}

TEST_F(PrefsDatabaseTest, UnusablePlaceRunsOnMemoryWithALogLine) {
  // A plain file stands where the store needs a folder. This stops root as well, so no
  // unprivileged child is needed here.
  const fs::path blocker = dir_.path() / "blocker";
  WriteBytes(blocker, "a plain file");
  const fs::path target = blocker / "prefs.db";
  auto store = PrefsDatabase::Open(target);
  EXPECT_TRUE(store->inMemory());
  EXPECT_TRUE(store->path().empty());
  EXPECT_EQ(LinesNaming(target.string(), "in-memory"), 1u);
  store->SetInt("Earnings", 600);
  EXPECT_EQ(store->GetInt("Earnings"), 600);
  // Flushing works on memory too: it counts a commit and clears the dirty keys, so callers need
  // not care which kind of store they hold.
  store->Flush();
  EXPECT_EQ(store->commitCount(), 1u);
  EXPECT_EQ(store->dirtyCount(), 0u);
  EXPECT_EQ(ReadBytes(blocker), "a plain file");
}

// A folder or a pipe under the store's name can never become the store: it goes aside whole, and
// progress is saved from this run on.
TEST_F(PrefsDatabaseTest, FolderOrPipeInTheStoresPlaceGoesAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const std::vector<Case> cases = {
      {"Folder",
       [](const fs::path& f) {
         fs::create_directories(f);
         WriteBytes(f / "keep.txt", "mine");
       },
       fs::file_type::directory},
      {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, fs::file_type::fifo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the last case's aside as well, so that the count of one below speaks of this case
    // alone.
    fs::remove_all(file().parent_path());
    fs::create_directories(file().parent_path());
    Log::Clear();
    c.make(file());

    auto store = PrefsDatabase::Open(file());
    ASSERT_FALSE(store->inMemory());
    EXPECT_TRUE(fs::is_regular_file(file()));
    const std::vector<fs::path> asides = AsideFiles();
    ASSERT_EQ(asides.size(), 1u);
    // Only the type is compared, because opening a pipe to read it would wait for a writer.
    // symlink_status looks at the entry itself.
    EXPECT_EQ(fs::symlink_status(asides[0]).type(), c.type);
    if (c.type == fs::file_type::directory) {
      EXPECT_EQ(ReadBytes(asides[0] / "keep.txt"), "mine");
    }
    EXPECT_EQ(LinesNaming(file().string(), asides[0].string()), 1u);
    store->SetInt("Earnings", 600);
    store.reset();
    EXPECT_EQ(PrefsDatabase::Open(file())->GetInt("Earnings"), 600);
  }
}

TEST_F(PrefsDatabaseTest, ReadOnlyFolderRunsOnMemoryAndLeavesTheFileAlone) {
  fs::create_directories(file().parent_path());
  // The file is damaged and would normally be moved aside, but renaming it needs write permission
  // on the folder. With neither that nor a usable file, memory is what remains.
  WriteBytes(file(), Garbage(4096, 5));
  fs::create_directories(file().parent_path() / "taken.db");
  RunUnprivileged(dir_.path(), [&] {
    ::chmod(file().parent_path().c_str(), 0555);

    auto store = PrefsDatabase::Open(file());
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(LinesNaming(file().string(), "in-memory"), 1u);
    // The same size and seed give back the bytes written at the start, which shows that the failed
    // attempt changed nothing.
    EXPECT_EQ(ReadBytes(file()), Garbage(4096, 5));
    EXPECT_TRUE(AsideFiles().empty());

    const fs::path missing = file().parent_path() / "new.db";
    Log::Clear();
    EXPECT_TRUE(PrefsDatabase::Open(missing)->inMemory());
    EXPECT_EQ(LinesNaming(missing.string(), "in-memory"), 1u);

    // A folder that cannot be moved either: the one line says what would let progress be kept.
    const fs::path taken = file().parent_path() / "taken.db";
    Log::Clear();
    EXPECT_TRUE(PrefsDatabase::Open(taken)->inMemory());
    EXPECT_EQ(LinesNaming(taken.string(), "move it out of the way"), 1u);
    EXPECT_TRUE(fs::is_directory(taken));
  });
}

// Healthy progress that cannot be written is shown, never moved aside; changes wait in memory and
// are saved at a clean close once the file can take them.
TEST_F(PrefsDatabaseTest, HealthyStoreThatCannotBeWrittenIsLoadedAndKeepsItsChanges) {
  struct Case {
    const char* name;
    mode_t file;
    mode_t folder;
  };
  const std::vector<Case> cases = {
      {"ReadOnlyFile", 0444, 0755},
      {"ReadOnlyFolder", 0644, 0555},
      {"Both", 0444, 0555},
  };
  fs::create_directories(file().parent_path());
  RunUnprivileged(dir_.path(), [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ::chmod(file().parent_path().c_str(), 0755);
      // Deleting a file takes write permission on its folder, not on the file, so opening up the
      // folder above is enough even after a read-only case.
      for (const char* part : {"", "-wal", "-shm"}) fs::remove(file().string() + part);
      {
        auto store = PrefsDatabase::Open(file());
        store->SetInt("Earnings", 1450);
        store->SetInt("DuckLevelCompleted", 6);
      }
      const std::string saved = ReadBytes(file());
      ::chmod(file().c_str(), c.file);
      ::chmod(file().parent_path().c_str(), c.folder);
      Log::Clear();

      auto store = PrefsDatabase::Open(file());
      ASSERT_FALSE(store->inMemory());
      // Detached differs from in-memory: the saved values were loaded and the store still belongs
      // to its file, but for now it cannot save there.
      EXPECT_TRUE(store->detached());
      EXPECT_EQ(store->GetInt("Earnings"), 1450);
      EXPECT_EQ(store->GetInt("DuckLevelCompleted"), 6);
      EXPECT_EQ(LinesNaming(file().string(), "cannot be written"), 1u);
      store->SetInt("Earnings", 1635);
      // Five frames in a row fail to save. Only Earnings differs from what is on disk, so one key
      // stays dirty, and the single line logged at opening remains the only one.
      for (int frame = 0; frame < 5; ++frame) store->Flush();
      EXPECT_EQ(store->dirtyCount(), 1u) << "the change waits";
      EXPECT_EQ(store->GetInt("Earnings"), 1635);
      EXPECT_EQ(Log::lines().size(), 1u) << "no line per frame";
      EXPECT_TRUE(AsideFiles().empty());
      EXPECT_EQ(ReadBytes(file()), saved);

      ::chmod(file().parent_path().c_str(), 0755);
      ::chmod(file().c_str(), 0644);
      // The permissions are back before the store closes, so its last attempt to save can succeed;
      // the other order would lose the 1635.
      store.reset();
      EXPECT_FALSE(Log::Contains("unsaved"));
      auto reopened = PrefsDatabase::Open(file());
      EXPECT_FALSE(reopened->detached());
      EXPECT_EQ(reopened->GetInt("Earnings"), 1635) << "saved at the clean close";
      EXPECT_EQ(reopened->GetInt("DuckLevelCompleted"), 6);
    }
  });
}

// While the game runs, a detached store tries its file again every few seconds, not every frame.
TEST_F(PrefsDatabaseTest, DetachedStoreSavesDuringTheRunOnceItsFileCanBeWritten) {
  fs::create_directories(file().parent_path());
  { PrefsDatabase::Open(file())->SetInt("Gun", 4); }
  RunUnprivileged(dir_.path(), [&] {
    ::chmod(file().c_str(), 0444);
    auto store = PrefsDatabase::Open(file());
    ASSERT_TRUE(store->detached());
    store->SetInt("Gun", 6);
    // Fails while the file is still read-only, and so starts the wait before the next attempt.
    store->Flush();
    ::chmod(file().c_str(), 0644);
    store->Flush();
    EXPECT_EQ(store->dirtyCount(), 1u) << "not tried again at once";
    // Has to be longer than the store's pause between attempts; a pause raised beyond 2.2 seconds
    // would make the checks below fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    store->Flush();
    EXPECT_EQ(store->dirtyCount(), 0u);
    EXPECT_FALSE(store->detached());
    EXPECT_EQ(LinesNaming(file().string(), "can be written again"), 1u);
    RawDb raw(file());
    EXPECT_EQ(raw.Value("Gun"), 6) << "saved while the game still runs";
  });
}

// A crash left its newest changes in the log, and the folder is read-only now: the log cannot be
// read without room for SQLite's shared memory, so the progress saved before it is shown, and
// nothing is moved or lost.
TEST_F(PrefsDatabaseTest, CrashedStoreInAReadOnlyFolderShowsWhatItSavedBeforeItsLog) {
  fs::create_directories(file().parent_path());
  const fs::path live = dir_.path() / "live.db";
  {
    RawDb writer(live);
    writer.Exec("PRAGMA journal_mode=WAL");
    writer.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
    writer.Exec("INSERT INTO prefs VALUES('Earnings', 1450)");
    // The checkpoint moves Earnings into the main file and empties the log; with automatic
    // checkpoints then off, Gun is written to the log alone. That separates what can be read
    // without the log from what cannot.
    writer.Exec("PRAGMA wal_checkpoint(TRUNCATE); PRAGMA wal_autocheckpoint=0");
    writer.Exec("INSERT INTO prefs VALUES('Gun', 5)");
    fs::copy_file(live, file());
    fs::copy_file(live.string() + "-wal", file().string() + "-wal");
  }
  const std::string main = ReadBytes(file()), log = ReadBytes(file().string() + "-wal");
  ASSERT_FALSE(log.empty());
  RunUnprivileged(dir_.path(), [&] {
    ::chmod(file().parent_path().c_str(), 0555);
    auto store = PrefsDatabase::Open(file());
    ASSERT_FALSE(store->inMemory());
    EXPECT_TRUE(store->detached());
    EXPECT_EQ(store->GetInt("Earnings"), 1450);
    EXPECT_EQ(LinesNaming(file().string(), "still in its log"), 1u);
    // Nothing was changed, so closing has nothing to save, and both files must be left byte for
    // byte as they were.
    store.reset();
    EXPECT_EQ(ReadBytes(file()), main);
    EXPECT_EQ(ReadBytes(file().string() + "-wal"), log);
    EXPECT_TRUE(AsideFiles().empty());
    ::chmod(file().parent_path().c_str(), 0755);
    EXPECT_EQ(PrefsDatabase::Open(file())->GetInt("Gun"), 5) << "the log's changes are there once it can be read";
  });
}

TEST_F(PrefsDatabaseTest, StoreStillReadOnlyAtCloseSaysWhatIsUnsavedAndKeepsTheFile) {
  fs::create_directories(file().parent_path());
  { PrefsDatabase::Open(file())->SetInt("Gun", 4); }
  RunUnprivileged(dir_.path(), [&] {
    const std::string saved = ReadBytes(file());
    ::chmod(file().c_str(), 0444);
    {
      auto store = PrefsDatabase::Open(file());
      EXPECT_EQ(store->GetInt("Gun"), 4);
      store->SetInt("Gun", 6);
    }
    // The store has been destroyed by now with the file still read-only. The number in the message
    // is that of the dirty keys, here just Gun.
    EXPECT_EQ(Log::Count("1 changed keys unsaved"), 1u);
    EXPECT_EQ(ReadBytes(file()), saved);
    EXPECT_TRUE(AsideFiles().empty());
  });
}

// Another process holding the write lock: each frame's save gives up at once, the changes wait,
// and the next frame after the lock goes saves them all.
TEST_F(PrefsDatabaseTest, LockedStoreKeepsFrameChangesAndSavesThemWhenTheLockGoes) {
  auto store = PrefsDatabase::Open(file());
  store->SetInt("Earnings", 600);
  store->Flush();
  ASSERT_EQ(store->commitCount(), 1u);

  auto other = std::make_unique<RawDb>(file());
  // BEGIN IMMEDIATE takes SQLite's single write lock at once, and it is held until the COMMIT
  // below; reading stays possible meanwhile.
  other->Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('Other', 1)");
  store->SetInt("Earnings", 785);
  store->SetInt("Gun3", 1);
  for (int frame = 0; frame < 5; ++frame) store->Flush();
  EXPECT_EQ(store->commitCount(), 1u);
  EXPECT_EQ(store->dirtyCount(), 2u);
  EXPECT_EQ(store->GetInt("Earnings"), 785);
  EXPECT_EQ(Log::Count("locked"), 1u) << "one line per failing streak";

  other->Exec("COMMIT");
  other.reset();
  // One Flush is enough: the two waiting keys go in as the second commit, beside the row the other
  // connection saved and without disturbing it.
  store->Flush();
  EXPECT_EQ(store->commitCount(), 2u);
  EXPECT_EQ(store->dirtyCount(), 0u);
  RawDb raw(file());
  EXPECT_EQ(raw.Value("Earnings"), 785);
  EXPECT_EQ(raw.Value("Gun3"), 1);
  EXPECT_EQ(raw.Value("Other"), 1);
}

TEST_F(PrefsDatabaseTest, CleanCloseWaitsForALockThatGoesSoon) {
  { PrefsDatabase::Open(file())->SetInt("Earnings", 600); }
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The store that wrote 600 is already closed and the next one opens after the fork, so the two
  // processes share no SQLite connection.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Another process: holds the write lock for a moment, then lets go.
    ::close(fds[0]);
    sqlite3* db = nullptr;
    if (sqlite3_open(file().c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
      ::_exit(2);
    // The byte tells the parent that the lock is held. Without it the parent could save before the
    // child had locked anything, and the test would prove nothing.
    const char ready = 'r';
    if (::write(fds[1], &ready, 1) != 1) ::_exit(3);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
  }
  ::close(fds[1]);
  char ready = 0;
  ASSERT_EQ(::read(fds[0], &ready, 1), 1);
  ::close(fds[0]);
  {
    auto store = PrefsDatabase::Open(file());
    store->SetInt("Earnings", 920);
    // The child holds the lock for 300 ms, so this save meets it and gives up. The end of the
    // block closes the store, which unlike a frame may wait until the lock is gone.
    store->Flush();
    EXPECT_EQ(store->dirtyCount(), 1u) << "the frame did not wait for the lock";
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(Log::Contains("unsaved"));
  EXPECT_EQ(PrefsDatabase::Open(file())->GetInt("Earnings"), 920);
}

TEST_F(PrefsDatabaseTest, InMemoryStoreBehavesLikeAFile) {
  auto store = PrefsDatabase::OpenInMemory();
  EXPECT_TRUE(store->inMemory());
  EXPECT_TRUE(store->path().empty());
  store->SetInt("DuckLevel1", 1);
  EXPECT_EQ(store->GetInt("DuckLevel1"), 1);
  // Keys are told apart by case in memory as well as on disk.
  EXPECT_EQ(store->GetInt("Ducklevel1"), 0);
  store->Flush();
  EXPECT_EQ(store->commitCount(), 1u);
  EXPECT_FALSE(Log::Contains("PREFS:"));
}

TEST_F(PrefsDatabaseTest, FailedFlushSavesNothingOfTheFrameKeepsItAndRetries) {
  auto store = PrefsDatabase::Open(file());
  store->SetInt("Earnings", 600);
  store->Flush();
  ASSERT_EQ(store->commitCount(), 1u);
  // Another connection makes every save of "Gun" fail, as a full or failing disk would.
  RawDb(file()).Exec(
      "CREATE TRIGGER jam BEFORE INSERT ON prefs WHEN NEW.key = 'Gun' BEGIN SELECT RAISE(ABORT, 'disk jammed'); END");

  store->SetInt("Earnings", 585);  // saved first within the frame, so it must roll back
  store->SetInt("Gun", 2);
  // A failed save must not throw, since Flush belongs to the frame. Both keys stay dirty each
  // time, though the failure concerns only Gun.
  for (int frame = 0; frame < 5; ++frame) EXPECT_NO_THROW(store->Flush());
  EXPECT_EQ(store->commitCount(), 1u);
  EXPECT_EQ(store->dirtyCount(), 2u);
  EXPECT_EQ(store->GetInt("Earnings"), 585);
  EXPECT_EQ(store->GetInt("Gun"), 2);
  EXPECT_EQ(Log::Count("disk jammed"), 1u) << "one line per failing streak, not one per frame";
  {
    // Read through another connection, because the store itself already answers 585 from its
    // waiting changes.
    RawDb raw(file());
    EXPECT_EQ(raw.Value("Earnings"), 600) << "a frame is saved whole or not at all";
    EXPECT_FALSE(raw.Value("Gun").has_value());
    raw.Exec("DROP TRIGGER jam");
  }

  store->Flush();
  EXPECT_EQ(store->commitCount(), 2u);
  EXPECT_EQ(store->dirtyCount(), 0u);
  EXPECT_TRUE(Log::Contains("works again"));
  RawDb raw(file());
  EXPECT_EQ(raw.Value("Earnings"), 585);
  EXPECT_EQ(raw.Value("Gun"), 2);
}

// Sets or clears environment variables for one scope.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, as the pointer from getenv need not survive the setenv
    // below.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, while an empty string sets it to nothing; the tests need
    // the two kept apart.
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    // A variable that was not set before is removed again and not left behind empty.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

 private:
  // Only the pointer is kept, so the name has to outlive the guard, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgThenHomeThenWorkingFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path: "" and "relative/data" both fall
  // through to HOME. An empty HOME is treated like a missing one and leads to the working folder.
  const std::vector<Case> cases = {
      {"/srv/data", "/home/p", "/srv/data/hunter"},
      {"", "/home/p", "/home/p/.local/share/hunter"},
      {"relative/data", "/home/p", "/home/p/.local/share/hunter"},
      {nullptr, "/home/p", "/home/p/.local/share/hunter"},
      {nullptr, "", "./hunter-data"},
      {nullptr, nullptr, "./hunter-data"},
  };
  for (const Case& c : cases) {
    // Both variables are set or cleared for each case and restored at the end of it, so the
    // machine's own values cannot decide a result.
    EnvGuard xdg("XDG_DATA_HOME", c.xdg);
    EnvGuard home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace engine
