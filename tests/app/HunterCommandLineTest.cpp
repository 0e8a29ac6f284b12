// The real `hunter` binary, run headless the way CTest and the acceptance checks run it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <csignal>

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
    return RunAsGiven("--data-dir '" + (dir_ / "data").string() + "' --config-url http://127.0.0.1:9/ads " + args,
                      input);
  }
  // The same without the test's own store and configuration address.
  Outcome RunAsGiven(const std::string& args, const std::string& input = "") {
    std::ofstream(dir_ / "stdin") << input;
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null "
                          "HUNTER_CONFIG_URL=http://127.0.0.1:9/ads '" +
                          std::string(HUNTER_BINARY) + "' " + args + " < '" + (dir_ / "stdin").string() +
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

// A script is a test: what it names must exist and its store must be kept, or it fails with 2.
TEST_F(HunterCommandLine, AScriptThatCannotRunAsWrittenExitsWithTwo) {
  std::ofstream(dir_ / "plain-file") << "not a folder";
  const std::string store = "--data-dir '" + (dir_ / "data").string() + "' ";
  const std::pair<std::string, const char*> cases[] = {
      {store + "--headless --script " + dir_.string(), "is a folder, not a script"},
      {store + "--headless --script -", "'Atlantis' is not in the build list"},
      {"--data-dir '" + (dir_ / "plain-file").string() + "' --headless --script -", "no store can be kept in"},
      {"--data-dir '' --headless --script -", "--data-dir: give a folder"},
      {"--data-dir '' --headless-seconds 0", "--data-dir: give a folder"},
  };
  for (const auto& [args, message] : cases) {
    auto o = RunAsGiven(args, "frames 1\nload Atlantis\nframes 1\n");
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.err.find(message), std::string::npos) << args << "\n" << o.err;
  }
  // The game itself, with no script, plays on in memory where no store can be kept.
  auto game = RunAsGiven("--data-dir '" + (dir_ / "plain-file").string() + "' --headless-seconds 0.05");
  EXPECT_EQ(game.status, 0) << game.err;
}

TEST_F(HunterCommandLine, AnEmptyConfigurationAddressIsAsIfNoneWereGiven) {
  auto o = RunAsGiven("--data-dir '" + (dir_ / "data").string() + "' --config-url '' --headless --script -",
                      "frames 3\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err.find("refused address"), std::string::npos) << o.err;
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
      {"--headless --autoplay stag:1 --autoplay-pictures shots", "--autoplay-pictures needs the window"},
      {"--headless --autoplay-pictures shots", "give --autoplay LIST too"},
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

// The game reading its script from a pipe, its answers on another.
struct StdinRun {
  pid_t pid = 0;
  int in = -1, out = -1;

  explicit StdinRun(const fs::path& dataDir) {
    int inPipe[2], outPipe[2];
    if (::pipe(inPipe) != 0 || ::pipe(outPipe) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> args{HUNTER_BINARY, "--headless", "--data-dir", dataDir.string(), "--config-url",
                                  "http://127.0.0.1:9/ads", "--script", "-"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, HUNTER_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    in = inPipe[1];
    out = outPipe[0];
  }
  ~StdinRun() {
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
  }
  bool Send(const std::string& text) { return ::write(in, text.data(), text.size()) == ssize_t(text.size()); }
  std::string ReadLine() {
    std::string line;
    char c = 0;
    while (line.find('\n') == std::string::npos && ::read(out, &c, 1) == 1) line += c;
    return line;
  }
  // The exit status, or -1 when a signal killed it.
  int Wait() {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The first Ctrl+C or SIGTERM while the script waits for its next line on standard input: the run
// ends with 128 + the signal, and the store holds what the script wrote (flushed on the way out).
TEST_F(HunterCommandLine, ASignalEndsAStdinRunWithItsStatusAndKeepsTheStore) {
  const std::pair<int, int> cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& [signal, status] : cases) {
    SCOPED_TRACE(signal);
    const fs::path data = dir_ / ("data" + std::to_string(signal));
    StdinRun run(data);
    ASSERT_NE(run.pid, 0);
    ASSERT_TRUE(run.Send("setpref Earnings 42\npref Earnings\n"));
    // Once the answer is out, the runner is waiting for the next line.
    EXPECT_EQ(run.ReadLine(), "{\"pref\":\"Earnings\",\"value\":42}\n");
    ::kill(run.pid, signal);
    EXPECT_EQ(run.Wait(), status);
    EXPECT_EQ(engine::PrefsDatabase::Open(data / "prefs.db")->GetInt("Earnings"), 42);
  }
}

// A sender that never ends its line: the game does not hold it all, and still hears a signal.
TEST_F(HunterCommandLine, AStdinLineThatNeverEndsIsBounded) {
  ::signal(SIGPIPE, SIG_IGN);
  {
    StdinRun run(dir_ / "data");
    const std::string chunk(4096, 'x');
    for (int i = 0; i < 64 && run.Send(chunk); ++i) {
    }
    EXPECT_EQ(run.ReadLine(), "{\"error\":\"a line longer than 65536 bytes\",\"line\":1}\n");
    EXPECT_EQ(run.Wait(), 2);
  }
  {
    StdinRun run(dir_ / "data");
    // Once a first answer is out, the runner hears signals (a slow start must not take the default death).
    ASSERT_TRUE(run.Send("pref Earnings\n"));
    EXPECT_EQ(run.ReadLine().rfind("{\"pref\":\"Earnings\"", 0), 0u);
    // A trickle: there is always something to read, never a whole line.
    for (int i = 0; i < 10; ++i) {
      ASSERT_TRUE(run.Send("frames"));
      ::usleep(20000);
    }
    ::kill(run.pid, SIGTERM);
    for (int i = 0; i < 20 && run.Send(" 1"); ++i) ::usleep(20000);
    EXPECT_EQ(run.Wait(), 143);
  }
}

}  // namespace
