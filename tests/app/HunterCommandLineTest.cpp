// The real `hunter` binary, run headless the way CTest and the acceptance checks run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/PrefsDatabase.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class HunterCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("hunter-cli-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path Script(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }

  // No display, no sound card, and a configuration address that refuses at once.
  Outcome Run(const std::string& args, const std::string& input = "") {
    std::ofstream(dir_ / "stdin") << input;
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null '" +
                          std::string(HUNTER_BINARY) + "' --data-dir '" + (dir_ / "data").string() +
                          "' --config-url http://127.0.0.1:9/ads " + args + " < '" + (dir_ / "stdin").string() +
                          "' > '" + (dir_ / "stdout").string() + "' 2> '" + (dir_ / "stderr").string() + "'";
    int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadFile(dir_ / "stdout");
    o.err = ReadFile(dir_ / "stderr");
    return o;
  }

  fs::path dir_;
};

TEST_F(HunterCommandLine, ExitStatusSaysWhetherEveryExpectHeld) {
  auto held = Run("--headless --script " + Script("ok.hunt", "frames 2\nexpect scene Newmenu\n").string());
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_EQ(held.out, "{\"expect\":\"scene Newmenu\",\"ok\":true,\"actual\":\"Newmenu\"}\n");

  auto failed = Run("--headless --script " + Script("bad.hunt", "expect scene Elsewhere\nframes 1\n").string());
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("\"ok\":false"), std::string::npos);
}

TEST_F(HunterCommandLine, AScriptErrorNamesItsLineAndExitsWithTwo) {
  auto o = Run("--headless --script " + Script("typo.hunt", "frames 1\n\n  fly away\n").string());
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "{\"error\":\"unknown command 'fly'\",\"line\":3}\n");
  EXPECT_NE(o.err.find("typo.hunt:3: unknown command 'fly'"), std::string::npos) << o.err;

  auto missing = Run("--headless --script " + (dir_ / "nowhere.hunt").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
}

TEST_F(HunterCommandLine, ReadsAScriptFromStandardInput) {
  auto o = Run("--headless --script -", "setpref Coins 3\npref Coins\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "{\"pref\":\"Coins\",\"value\":3}\n");
}

TEST_F(HunterCommandLine, BadOptionsExitWithTwo) {
  const std::pair<const char*, const char*> cases[] = {
      {"--headless --size 10by10", "is not WxH"},
      {"--headless --size 0x768", "is not WxH"},
      {"--headless --scene Atlantis", "'Atlantis' is not in the build list"},
      {"--headless --frames 3 --script -", "--frames does not combine with --script"},
      {"--headless --screenshot x.png", "--screenshot needs the window"},
      {"--headless --no-such-option", "no-such-option"},
  };
  for (const auto& [args, message] : cases) {
    auto o = Run(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE((o.err + o.out).find(message), std::string::npos) << args << "\n" << o.err;
  }
}

TEST_F(HunterCommandLine, FreshStartsEmptyAndKeepsTheOldStoreAside) {
  ASSERT_EQ(Run("--headless --script -", "setpref Earnings 77\nframes 1\n").status, 0);
  auto fresh = Run("--headless --fresh --script -", "expect pref Earnings 0\n");
  EXPECT_EQ(fresh.status, 0) << fresh.out << fresh.err;
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "data"))
    if (e.path().filename().string().rfind("prefs.db.fresh-", 0) == 0) ++aside;
  EXPECT_GE(aside, 1);
  // Without --fresh the run continues from the store the fresh run made.
  EXPECT_EQ(Run("--headless --script -", "expect pref Earnings 0\n").status, 0);
}

TEST_F(HunterCommandLine, WithoutADisplayItSaysSoAndRunsTheMenuHeadless) {
  auto o = Run("--headless-seconds 0.05");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out.rfind("No display found: running the main menu headless for 0.05 seconds.\n", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("\"name\":\"logo\""), std::string::npos) << o.out;
}

// Ctrl+C while the script waits for its next line on standard input: the run ends with 130 and
// the store holds what the script wrote (it was flushed on the way out, not lost with the process).
TEST_F(HunterCommandLine, CtrlCEndsAStdinRunAndKeepsTheStore) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  const std::string dataDir = (dir_ / "data").string();
  std::vector<std::string> args{HUNTER_BINARY, "--headless", "--data-dir", dataDir, "--config-url",
                                "http://127.0.0.1:9/ads", "--script", "-"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, HUNTER_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);

  const std::string script = "setpref Earnings 42\npref Earnings\n";
  ASSERT_EQ(::write(in[1], script.data(), script.size()), ssize_t(script.size()));
  // Once the answer is out, the runner is waiting for the next line.
  std::string answer;
  char c = 0;
  while (answer.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) answer += c;
  EXPECT_EQ(answer, "{\"pref\":\"Earnings\",\"value\":42}\n");

  ::kill(pid, SIGINT);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(in[1]);
  ::close(out[0]);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(engine::PrefsDatabase::Open(dir_ / "data" / "prefs.db")->GetInt("Earnings"), 42);
}

}  // namespace
