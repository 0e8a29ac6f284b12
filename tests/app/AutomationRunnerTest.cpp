/*
 * Feeds script text to the automation runner on a small fixture game and checks the frames it
 * runs, the input the screen receives and the JSON lines it prints. Run takes a whole script and
 * returns its status: 0 when it went through, 1 when an expect failed, 2 when a line could not be
 * carried out. RunLine handles one line and leaves queued input waiting, which lets a test look
 * between frames. The fixture screen records touches and presses with their frame numbers, so most
 * timing checks compare those records with frameCount().
 */
#include "app/AutomationRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "app/Reports.h"
#include "app/ScriptFixture.h"

namespace {

using apptest::FixtureStatics;
using apptest::ScriptTest;
using engine::TouchPhase;

// Drops fingers, positions and frames, so that a whole touch sequence can be compared in one go.
std::vector<TouchPhase> Phases(const apptest::FixtureScreen& s) {
  std::vector<TouchPhase> out;
  for (const auto& t : s.touches) out.push_back(t.phase);
  return out;
}

// ---------------------------------------------------------------- input timing

TEST(ScriptTap, GoesDownOnTheNextFrameAndUpOnTheFrameAfter) {
  // RunLine is used instead of Run because the end of a Run delivers whatever input is still
  // queued, which would hide the frame boundaries checked here.
  ScriptTest t;
  ASSERT_TRUE(t.runner().RunLine("tap 30 20", 1));
  EXPECT_EQ(t.engine().frameCount(), 0) << "tap itself runs no frame";
  ASSERT_TRUE(t.runner().RunLine("frames 1", 2));
  ASSERT_EQ(t.screen().touches.size(), 1u);
  EXPECT_EQ(t.screen().touches[0].frame, 1);
  EXPECT_EQ(t.screen().touches[0].phase, TouchPhase::Began);
  // Pixels from the top left in the script, from the bottom left in the engine.
  EXPECT_EQ(t.screen().touches[0].position, (engine::Vector2{30, 768 - 20}));
  // The button has only been touched so far; the press counts on the frame where the finger lifts.
  EXPECT_TRUE(t.screen().pressFrames.empty());
  ASSERT_TRUE(t.runner().RunLine("frames 1", 3));
  ASSERT_EQ(t.screen().touches.size(), 2u);
  EXPECT_EQ(t.screen().touches[1].phase, TouchPhase::Ended);
  EXPECT_EQ(t.screen().pressFrames, std::vector<long long>{2});
  ASSERT_TRUE(t.runner().RunLine("frames 1", 4));
  EXPECT_EQ(t.screen().touches.size(), 2u) << "the finger is gone after its ended frame";
}

TEST(ScriptTap, BackToBackTapsAndATapAtTheEndAreAllDelivered) {
  ScriptTest t;
  // The first tap takes frames 1 and 2, run because the second tap has to wait. The second goes
  // down on frame 3, through the scripted frame, and up on frame 4 while the third waits. The
  // third takes frames 5 and 6 after the last line.
  EXPECT_EQ(t.Run("tap 30 20\ntap 40 20\nframes 1\ntap 50 20\n"), 0);
  // The second tap waits for the first to finish; the last one is run out after the script.
  EXPECT_EQ(t.screen().pressFrames, (std::vector<long long>{2, 4, 6}));
  EXPECT_EQ(Phases(t.screen()), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                                         TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(t.engine().frameCount(), 6);
}

TEST(ScriptTap, UsesTheNextFreeFingerWhileATouchIsHeld) {
  ScriptTest t;
  // Two fingers are down at once in this test, so multi-touch is switched on before the script
  // starts.
  t.engine().setMultiTouchEnabled(true);
  EXPECT_EQ(t.Run("touch 0 began 500 500\nframes 1\ntap 30 20\nframes 2\ntouch 0 ended 500 500\n"), 0);
  std::vector<int> fingersBegan;
  for (const auto& s : t.screen().touches)
    if (s.phase == TouchPhase::Began) fingersBegan.push_back(s.finger);
  // Finger 0 is still held when the tap comes, so the tap takes finger 1.
  EXPECT_EQ(fingersBegan, (std::vector<int>{0, 1}));
}

TEST(ScriptTouch, EachPhaseLandsOnItsOwnFrame) {
  ScriptTest t;
  // The began phase takes frame 1, run by the waiting move, and the move takes frame 2. Frame 3
  // has no scripted phase, so the held finger reports stationary by itself. The scripted
  // stationary and ended phases then take frames 4 and 5.
  EXPECT_EQ(t.Run("touch 0 began 100 100\n"
                  "touch 0 moved 110 100\n"  // no frame between: waits for the next one
                  "frames 2\n"
                  "touch 0 stationary 110 100\n"
                  "frames 1\n"
                  "touch 0 ended 110 100\n"
                  "frames 1\n"),
            0);
  EXPECT_EQ(Phases(t.screen()), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                                         TouchPhase::Stationary, TouchPhase::Ended}));
  // The y of 100 from the top becomes 768 - 100 = 668 from the bottom.
  EXPECT_EQ(t.screen().touches[1].position, (engine::Vector2{110, 668}));
}

TEST(ScriptKey, GoesDownOnTheNextFrameAndTwoPressesStayTwo) {
  ScriptTest t;
  ASSERT_TRUE(t.runner().RunLine("key escape", 1));
  EXPECT_TRUE(t.screen().escapeFrames.empty());
  // The first press is still queued when this script starts, so the second has to wait for a frame
  // of its own instead of merging with it. Both key names reach the same escape counter.
  EXPECT_EQ(t.Run("key back\n"), 0);  // the runner's end delivers both presses
  EXPECT_EQ(t.screen().escapeFrames, (std::vector<long long>{1, 2}));
}

// ---------------------------------------------------------------- errors

struct ErrorCase {
  // May hold several script lines, of which the last is the bad one.
  const char* line;
  // Must match the runner's text exactly, both in the JSON line and in the log.
  const char* message;
};

TEST(ScriptErrors, StopTheRunWithStatusTwoNamingTheLine) {
  const ErrorCase cases[] = {
      {"touch 0 moved 1 1", "touch 0 is not down"},
      {"touch 0 began 1 1\ntouch 0 began 2 2", "touch 0 is already down"},
      {"touch 0 began 1 1\ntouch 0 stationary 5 5", "touch 0 cannot be stationary somewhere else; use moved"},
      {"screenshot shot.png", "screenshot: this device takes no pictures (headless); run in the window"},
      {"set Nope.field 1", "unknown static 'Nope.field'"},
      {"set Fixture.count \"ten\"", "cannot set Fixture.count (0) to \"ten\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A new fixture for each case, so that a finger left down by one script cannot change the
    // error of the next.
    ScriptTest t;
    std::string script = std::string("frames 1\n# then the bad one\n") + c.line + "\nframes 5\nstate\n";
    EXPECT_EQ(t.Run(script), 2);
    auto lines = t.OutputLines();
    ASSERT_FALSE(lines.empty());
    int badLine = 3 + int(std::count(c.line, c.line + std::strlen(c.line), '\n'));
    EXPECT_EQ(lines.back(), nlohmann::ordered_json({{"error", c.message}, {"line", badLine}}).dump());
    EXPECT_TRUE(engine::Log::Contains("test.hunt:" + std::to_string(badLine) + ": " + c.message));
    // The limit leaves room for frames that a touch may have to wait for, but not for the five
    // that follow the bad line.
    EXPECT_LT(t.engine().frameCount(), 4) << "nothing after the bad line runs";
  }
}

TEST(ScriptErrors, AFileScriptIsParsedBeforeAnythingRuns) {
  ScriptTest t;
  // The bad number is on the last line, yet neither the three frames nor the state line before it
  // happen: a syntax error anywhere stops the script before it starts.
  EXPECT_EQ(t.Run("frames 3\nstate\nframes x\n"), 2);
  EXPECT_EQ(t.engine().frameCount(), 0);
  EXPECT_EQ(t.output(), "{\"error\":\"bad number 'x' for frames\",\"line\":3}\n");
}

TEST(ScriptErrors, LineByLineRunsUpToTheBadLine) {
  ScriptTest t;
  std::istringstream in("frames 3\nwiggle\nframes 3\n");
  // With false, each line is parsed only when its turn comes, so the first three frames have
  // already run when the unknown command is met. The three after it do not.
  EXPECT_EQ(t.runner().Run(in, false), 2);
  EXPECT_EQ(t.engine().frameCount(), 3);
  EXPECT_EQ(t.output(), "{\"error\":\"unknown command 'wiggle'\",\"line\":2}\n");
}

// ---------------------------------------------------------------- expects

TEST(ScriptExpect, PrintsWhatWasExpectedWhetherItHeldAndWhatWasFound) {
  // A failed expect does not stop the script: the lines after it still run, and the status becomes
  // 1 at the end.
  ScriptTest t;
  EXPECT_EQ(t.Run("expect opened \"\"\n"
                  "expect text GO\n"  // nothing has been painted yet
                  "setpref Coins 5\n"
                  "expect pref Coins 5\n"
                  "expect pref Coins 6\n"
                  "expect scene Fixture\n"
                  "key p\n"
                  "frames 1\n"
                  "expect text GO\n"
                  "expect text Score  7\n"
                  "expect log pressed P on frame\n"
                  "expect log never written\n"
                  "expect opened https://example.org/fixture\n"
                  "expect scene Second\n"),
            1);
  // A text or rect that is not found lists what was on screen, while a match shows the one found.
  // The two spaces in "Score  7" are kept, so it does not match "Score 7". A log expect matches
  // part of a line. An address that was never opened is null, which is not the same as an empty
  // one.
  EXPECT_EQ(t.OutputLines(), (std::vector<std::string>{
                                 R"({"expect":"opened \"\"","ok":false,"actual":null})",
                                 R"({"expect":"text GO","ok":false,"actual":[]})",
                                 R"({"expect":"pref Coins 5","ok":true,"actual":5})",
                                 R"({"expect":"pref Coins 6","ok":false,"actual":5})",
                                 R"({"expect":"scene Fixture","ok":true,"actual":"Fixture"})",
                                 R"({"expect":"text GO","ok":true,"actual":"GO"})",
                                 R"({"expect":"text Score  7","ok":false,"actual":["GO","Score 7"]})",
                                 R"({"expect":"log pressed P on frame","ok":true,"actual":"FIXTURE: pressed P on frame 1"})",
                                 R"({"expect":"log never written","ok":false,"actual":null})",
                                 R"({"expect":"opened https://example.org/fixture","ok":true,"actual":"https://example.org/fixture"})",
                                 R"({"expect":"scene Second","ok":false,"actual":"Fixture"})",
                             }));
  // Failed expects count here too; setpref, key and frames do not.
  EXPECT_EQ(t.runner().expectsRun(), 11);
  EXPECT_EQ(t.runner().expectsFailed(), 6);
}

TEST(ScriptExpect, StatusIsZeroWhenEveryExpectHolds) {
  ScriptTest t;
  EXPECT_EQ(t.Run("setpref FX 1\nexpect pref FX 1\nframes 1\nexpect text Score 7\n"), 0);
  // Read from the engine's own preferences, to show that setpref wrote there and not to a copy
  // inside the runner.
  EXPECT_EQ(t.engine().prefs().GetInt("FX"), 1);
}

TEST(ScriptExpect, StaticReadsTheClockToo) {
  ScriptTest t;
  // The clock's scale is named without a class, unlike the fixture's fields. Numbers compare by
  // value, so a scripted 1 matches the reported 1.0.
  EXPECT_EQ(t.Run("set Fixture.speed 0.25\n"
                  "expect static Fixture.speed 0.25\n"
                  "expect static timeScale 1\n"
                  "expect static timeScale 0.5\n"),
            1);
  EXPECT_EQ(t.OutputLines(), (std::vector<std::string>{
                                 R"({"set":"Fixture.speed","value":0.25})",
                                 R"({"expect":"static Fixture.speed 0.25","ok":true,"actual":0.25})",
                                 R"({"expect":"static timeScale 1","ok":true,"actual":1.0})",
                                 R"({"expect":"static timeScale 0.5","ok":false,"actual":1.0})",
                             }));
}

TEST(ScriptExpect, RectComparesPixelsToTwoDecimals) {
  ScriptTest t;
  // A frame has to be painted first, since the rectangles come from what is on screen.
  EXPECT_EQ(t.Run("frames 1\n"
                  "expect rect gostyle 15 10 150 20\n"
                  "expect rect labelstyle 0.67 1.33 3.33 0.33\n"
                  "expect rect backdrop 8 36 64 32\n"
                  "expect rect gostyle 15 10 150 21\n"
                  "expect rect nothing 0 0 1 1\n"),
            1);
  auto lines = t.OutputLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("\"ok\":true"), std::string::npos);
  EXPECT_NE(lines[1].find("\"ok\":true"), std::string::npos) << "0.6667 is 0.67 to two decimals";
  EXPECT_NE(lines[2].find("\"ok\":true"), std::string::npos) << "screen-space elements count too";
  // A mismatch lists the rectangles found under that name, here with a height of 20 against the
  // expected 21.
  EXPECT_EQ(lines[3], R"({"expect":"rect gostyle 15 10 150 21","ok":false,"actual":[[15.0,10.0,150.0,20.0]]})");
  // A name nobody drew is a failed expect with an empty list, not a script error, so the run still
  // reaches its end with status 1.
  EXPECT_EQ(lines[4], R"({"expect":"rect nothing 0 0 1 1","ok":false,"actual":[]})");
}

// ---------------------------------------------------------------- state and set

TEST(ScriptState, SetWritesThroughTheSetterAndStateReadsItBack) {
  ScriptTest t;
  // The setter of doubled stores twice what it is given, so the 21 written here must come back as
  // 42, both in the answer to set and in state.
  EXPECT_EQ(t.Run("frames 2\n"
                  "set Fixture.count 5\n"
                  "set Fixture.speed 0.1\n"
                  "set Fixture.title \"two words\"\n"
                  "set Fixture.armed true\n"
                  "set Fixture.doubled 21\n"
                  "pref Coins\n"
                  "state\n"),
            0);
  auto lines = t.OutputLines();
  // Five sets, one pref and one state each print a line; frames prints none.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], R"({"set":"Fixture.count","value":5})");
  EXPECT_EQ(lines[1], R"({"set":"Fixture.speed","value":0.1})");
  EXPECT_EQ(lines[2], R"({"set":"Fixture.title","value":"two words"})");
  EXPECT_EQ(lines[3], R"({"set":"Fixture.armed","value":true})");
  EXPECT_EQ(lines[4], R"({"set":"Fixture.doubled","value":42})");
  // A preference that was never written reads as 0.
  EXPECT_EQ(lines[5], R"({"pref":"Coins","value":0})");
  EXPECT_EQ(FixtureStatics::count, 5);
  EXPECT_EQ(FixtureStatics::speed, 0.1f);
  EXPECT_EQ(FixtureStatics::title, "two words");
  EXPECT_TRUE(FixtureStatics::armed);

  // The ordered parser keeps the keys as printed, which the check of the leading keys depends on.
  auto state = nlohmann::ordered_json::parse(lines[6]);
  auto it = state.begin();
  // The general figures come first and in this order, ahead of the registered statics.
  for (const char* key : {"scene", "index", "frame", "time", "timeScale"}) EXPECT_EQ((it++).key(), key);
  EXPECT_EQ(state["scene"], "Fixture");
  EXPECT_EQ(state["index"], 0);
  EXPECT_EQ(state["frame"], 2);
  // Two frames at a sixtieth of a second each, about 0.0333; the tolerance takes up float
  // rounding.
  EXPECT_NEAR(state["time"].get<double>(), 2.0 / 60.0, 1e-6);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(state["Fixture.count"], 5);
  // Holds only because the float is printed in its short form. Widened to double it would read
  // 0.10000000149 and differ from 0.1.
  EXPECT_EQ(state["Fixture.speed"], 0.1);
  EXPECT_EQ(state["Fixture.title"], "two words");
  EXPECT_EQ(state["Fixture.armed"], true);
  EXPECT_EQ(state["Fixture.doubled"], 42);
}

TEST(ScriptState, NumbersConvertToTheFieldsOwnType) {
  ScriptTest t;
  EXPECT_EQ(t.Run("set Fixture.speed 3\nset Fixture.armed 0\nset Fixture.count 2.75\n"), 0);
  EXPECT_EQ(FixtureStatics::speed, 3.0f);
  EXPECT_FALSE(FixtureStatics::armed);
  // The fraction is cut off, not rounded: 2.75 becomes 2.
  EXPECT_EQ(FixtureStatics::count, 2);
}

// ---------------------------------------------------------------- reports

TEST(ScriptTexts, ListsScreenElementsThenTheGuiInScreenPixels) {
  ScriptTest t;
  EXPECT_EQ(t.Run("frames 1\ntexts\n"), 0);
  // The whole output is compared, so the order of elements, the order of keys and the two decimals
  // of each figure are all fixed here.
  EXPECT_EQ(t.OutputLines(), (std::vector<std::string>{
                                 R"({"kind":"texture","name":"backdrop","text":"","rect":[8.00,36.00,64.00,32.00]})",
                                 R"({"kind":"button","name":"gostyle","text":"GO","rect":[15.00,10.00,150.00,20.00]})",
                                 R"({"kind":"label","name":"labelstyle","text":"Score 7","rect":[0.67,1.33,3.33,0.33]})",
                                 R"({"kind":"box","name":"boxstyle","text":"","rect":[0.00,700.00,50.13,10.99]})",
                             }));
}

TEST(ScriptTexts, PixelFiguresHaveTwoDecimalsAndNoNegativeZero) {
  // A value of -0.004 rounds to zero and must lose its sign. Large values are written out without
  // an exponent, and infinity and NaN become null because JSON has no number for them.
  const std::pair<float, const char*> cases[] = {{682.0f, "682.00"},  {0.004f, "0.00"},  {-0.004f, "0.00"},
                                                 {-1.5f, "-1.50"},    {850.666f, "850.67"}, {1e7f, "10000000.00"},
                                                 {INFINITY, "null"}, {NAN, "null"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(app::FormatPixels(value), text) << value;
}

TEST(ScriptReports, ObjectsBusySoundsAndLoad) {
  ScriptTest t;
  // The P key sets off both the large busy sign and the click, so busy is asked before and after
  // it. The objects are listed again after the load to show that the first scene's are gone.
  EXPECT_EQ(t.Run("busy\nkey p\nframes 1\nobjects\nbusy\nsounds\nload Second\nexpect scene Second\nobjects\n"), 0);
  EXPECT_EQ(t.OutputLines(),
            (std::vector<std::string>{
                R"({"busy":{"active":false,"style":"small","starts":0}})",
                R"({"name":"Picture","tag":"Untagged","layer":0,"position":[0.0,0.0,0.0]})",
                R"({"name":"Screen","tag":"Player","layer":5,"position":[1.0,2.5,-3.0]})",
                R"({"busy":{"active":true,"style":"large","starts":1}})",
                R"({"op":"oneshot","clip":"click","volume":0.5,"pitch":1.0,"loop":false})",
                R"({"expect":"scene Second","ok":true,"actual":"Second"})",
                R"({"name":"SecondThing","tag":"Untagged","layer":0,"position":[0.0,0.0,0.0]})",
            }));
  EXPECT_EQ(t.engine().frameCount(), 2) << "load runs one frame, at whose end the scene is loaded";
}

// `sleep` is wall-clock time with frames at 60 per second, never faster, however quick the frames.
TEST(ScriptSleep, LetsTheSecondsPassWithFramesAtSixtyPerSecond) {
  ScriptTest t;
  // The steady clock cannot be set back or forward, so a change of the system time does not upset
  // the measurement.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(t.Run("sleep 0.25\n"), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(seconds, 0.25);
  EXPECT_GE(t.engine().frameCount(), 1);
  // A quarter of a second at 60 frames per second is 15 frames, with one to spare. The lower bound
  // is just one frame, since a slow machine may manage few.
  EXPECT_LE(t.engine().frameCount(), 16);
  EXPECT_EQ(t.Run("sleep 0\n"), 0);
  // The count goes on from the first sleep, so a sleep of 0 must keep the total within the same
  // limit.
  EXPECT_LE(t.engine().frameCount(), 16);
}

// A script is a test: a scene it names that the game does not have fails it, before any frame.
TEST(ScriptErrors, ALoadOfAnUnknownSceneEndsTheRunWithTwo) {
  ScriptTest t;
  // Unlike a bad number, an unknown scene is found only when its line runs, so the first frame has
  // already passed. The expect after it prints nothing.
  EXPECT_EQ(t.Run("frames 1\nload Nowhere\nexpect scene Fixture\n"), 2);
  EXPECT_EQ(t.output(), "{\"error\":\"load: 'Nowhere' is not in the build list (Fixture, Second)\",\"line\":2}\n");
  EXPECT_EQ(t.engine().activeSceneName(), "Fixture");
  EXPECT_EQ(t.engine().frameCount(), 1);
}

// ---------------------------------------------------------------- the end of a run

TEST(ScriptQuit, EndsTheRunAtThatFrame) {
  ScriptTest t;
  // The R key makes the fixture quit. It is delivered on frame 3, the first of the ten, so the
  // other nine and the state line are dropped.
  EXPECT_EQ(t.Run("frames 2\nkey r\nframes 10\nstate\n"), 0);
  EXPECT_EQ(t.output(), "{\"quit\":true,\"frame\":3}\n");
  EXPECT_TRUE(t.runner().quit());
  EXPECT_EQ(t.engine().frameCount(), 3);
}

TEST(ScriptQuit, KeepsAnEarlierFailedExpect) {
  ScriptTest t;
  // The key is the last line, so the quit comes while the runner delivers leftover input. The quit
  // does not turn the status back to 0.
  EXPECT_EQ(t.Run("expect scene Elsewhere\nkey r\n"), 1);
  EXPECT_TRUE(t.runner().quit());
}

TEST(ScriptAds, CommandsReachTheTestNetwork) {
  ScriptTest t;
  // An ad command that finds no ad answers with ok false but does not fail the script, so the
  // status stays 0.
  EXPECT_EQ(t.Run("ad close\nad reward\nad fail no fill today\nads\n"), 0);
  auto lines = t.OutputLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"({"ad":"close","ok":false})") << "no ad is on screen";
  EXPECT_EQ(lines[1], R"({"ad":"reward","ok":false})");
  // Everything after the word fail is the message, spaces included.
  EXPECT_EQ(lines[2], R"({"ad":"fail","message":"no fill today"})");
  auto ads = nlohmann::json::parse(lines[3]);
  // Only the presence of the keys is checked, not their values or order.
  for (const char* key : {"appId", "bannerId", "interstitialId", "rewardId", "sdkAppId", "interstitialLoaded",
                          "rewardedLoaded", "interstitialShows", "rewardedShows", "configRequests"})
    EXPECT_TRUE(ads.contains(key)) << key;
}

}  // namespace
