/*
 * Checks that a preferences store is moved aside whole, so that a new one can start empty at the
 * same path. MoveStoreAside returns the new path of the main file, or nothing when there was
 * nothing to move; companion files take that path plus their own suffix.
 */
#include "app/FreshStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/store/PrefsDatabase.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, so directory counts see only that test's files.
class FreshStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("hunter-fresh-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so an earlier run that died may have left a folder of this name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The form with an error code does not throw, so a failed clean-up cannot fail the test.
    fs::remove_all(dir_, ec);
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(FreshStoreTest, NothingToMoveWhenThereIsNoStore) {
  EXPECT_FALSE(app::MoveStoreAside(dir_ / "prefs.db").has_value());
  EXPECT_TRUE(Files().empty());
}

// A store whose last commits still sit in its WAL (as after a crash): moving only the main file
// would leave the WAL to be replayed into the fresh store, and would lose it for the old one.
TEST_F(FreshStoreTest, TheWalMovesWithItsStore) {
  const fs::path live = dir_ / "live";
  const fs::path crashed = dir_ / "crashed";
  fs::create_directories(crashed);
  {
    auto store = engine::PrefsDatabase::Open(live / "prefs.db");
    ASSERT_FALSE(store->inMemory());
    store->SetInt("Earnings", 77);
    store->Flush();
    ASSERT_TRUE(fs::exists(live / "prefs.db-wal"));
    // Copied while the store is still open, because SQLite folds the WAL into the main file and
    // deletes it when the last connection closes. The copy is what a crash would leave.
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
      if (fs::exists(live / name)) fs::copy_file(live / name, crashed / name);
  }

  auto aside = app::MoveStoreAside(crashed / "prefs.db");
  ASSERT_TRUE(aside.has_value());
  EXPECT_FALSE(fs::exists(crashed / "prefs.db"));
  EXPECT_FALSE(fs::exists(crashed / "prefs.db-wal"));
  // SQLite finds a WAL by the database's name plus "-wal", so it must follow the new name.
  EXPECT_TRUE(fs::exists(fs::path(aside->string() + "-wal")));

  EXPECT_EQ(engine::PrefsDatabase::Open(crashed / "prefs.db")->GetInt("Earnings"), 0) << "the fresh store is empty";
  EXPECT_EQ(engine::PrefsDatabase::Open(*aside)->GetInt("Earnings"), 77) << "the old store kept everything";
}

TEST_F(FreshStoreTest, ASecondFreshStartInTheSameSecondKeepsBothOldStores) {
  const fs::path store = dir_ / "prefs.db";
  std::ofstream(store) << "first";
  auto first = app::MoveStoreAside(store);
  std::ofstream(store) << "second";
  auto second = app::MoveStoreAside(store);
  ASSERT_TRUE(first && second);
  // A name made from the time alone would be the same twice here, and the second move would
  // overwrite the first store.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(Files().size(), 2u);
  std::ifstream a(*first), b(*second);
  std::string ta, tb;
  a >> ta;
  b >> tb;
  EXPECT_EQ(ta, "first");
  EXPECT_EQ(tb, "second");
}

TEST_F(FreshStoreTest, ALoneCompanionIsMovedToo) {
  std::ofstream(dir_ / "prefs.db-wal") << "stale";
  // There is no main file here, yet a path comes back: its companion was moved, and that path
  // tells where.
  auto aside = app::MoveStoreAside(dir_ / "prefs.db");
  ASSERT_TRUE(aside.has_value());
  EXPECT_FALSE(fs::exists(dir_ / "prefs.db-wal"));
  EXPECT_TRUE(fs::exists(fs::path(aside->string() + "-wal")));
}

}  // namespace
