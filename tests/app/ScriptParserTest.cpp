/*
 * Feeds single lines of script text to ParseLine and checks the typed command or the error message
 * that comes back. Parse unwraps the command of a line that must be good, while ErrorOf turns a
 * ScriptError into plain text that can be compared. Most tests then pull one alternative out with
 * std::get, which throws when the line became another kind of command, so the kind is checked
 * along with its fields. The tests share no state and can run in any order.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

using namespace app::script;

// A line without a command comes back as an empty optional; throwing here makes the calling test
// fail instead of reading through nothing.
Command Parse(std::string_view text) {
  auto line = ParseLine(text, 1);
  if (!line) throw std::logic_error("blank line");
  return line->command;
}

// Only ScriptError is caught, so any other exception escapes and fails the test. An accepted line
// yields "(no error)", which compares like any message and shows up readably in a failure.
std::string ErrorOf(std::string_view text) {
  try {
    ParseLine(text, 1);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "(no error)";
}

// Whole messages are compared, so rewording a usage text or adding an expectation or ad command to
// a list means changing this table too. Command names are case-sensitive: "Frames" is as unknown
// as "jump".
TEST(ScriptParser, RejectsBadLinesSayingWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Frames 3", "unknown command 'Frames'"},
      {"frames", "usage: frames N"},
      {"frames 3 4", "usage: frames N"},
      {"frames 3.5", "bad number '3.5' for frames"},
      {"frames -1", "bad number '-1' for frames: not negative"},
      {"frames 99999999999", "bad number '99999999999' for frames"},
      {"wait soon", "bad number 'soon' for wait"},
      {"wait -1", "bad number '-1' for wait"},
      {"wait nan", "bad number 'nan' for wait"},
      {"wait inf", "bad number 'inf' for wait"},
      {"sleep", "usage: sleep SECONDS"},
      {"sleep -0.5", "bad number '-0.5' for sleep"},
      {"sleep 1e300", "bad number '1e300' for sleep"},
      {"tap 10", "usage: tap X Y"},
      {"tap 10 1e9", "bad number '1e9' for tap Y"},
      {"tap 10px 20", "bad number '10px' for tap X"},
      {"touch 0 pressed 1 2", "unknown touch phase 'pressed' (began, moved, stationary, ended, canceled)"},
      {"touch 32 began 1 2", "bad number '32' for touch ID: 0 to 31"},
      {"key hyperspace", "unknown key 'hyperspace'"},
      {"setpref Coins many", "bad number 'many' for setpref"},
      {"expect", "usage: expect pref|scene|log|text|opened|rect|static|tag|clip|sound ..."},
      {"expect weather sunny", "unknown expectation 'weather' (pref, scene, log, text, opened, rect, static, tag, clip, sound)"},
      {"expect tag stag", "usage: expect tag OBJECT VALUE"},
      {"expect clip", "usage: expect clip OBJECT VALUE"},
      {"expect rect logo 1 2 3", "usage: expect rect NAME X Y W H"},
      {"expect rect logo 1 2 3 wide", "bad number 'wide' for expect rect H"},
      {"expect static GUI_Controller.hint", "usage: expect static Class.field VALUE"},
      {"expect sound", "usage: expect sound CLIP"},
      {"expect log", "usage: expect log TEXT"},
      {"expect pref Coins", "usage: expect pref KEY VALUE"},
      {"set Fixture.count", "usage: set Class.field VALUE"},
      {"set Fixture.count maybe", "bad value 'maybe': use a number, true, false or a \"quoted text\""},
      // A float stores up to about 3.4e38: beyond it the value would land as infinity.
      {"set Fixture.speed 1e39", "bad value '1e39': beyond the range of a float"},
      {"set Fixture.speed -3.5e38", "bad value '-3.5e38': beyond the range of a float"},
      {"expect static Fixture.speed 1e39", "bad value '1e39': beyond the range of a float"},
      {"state now", "usage: state"},
      {"ad dance", "unknown ad command 'dance' (close, reward, fail)"},
      {"ad fail", "usage: ad fail MESSAGE"},
      {"expect text \"open", "unterminated quoted text"},
      {"expect text \"a\"b", "a quoted text must end its word"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
  // The limit counts bytes and includes its own value: one byte over is refused.
  EXPECT_EQ(ErrorOf(std::string(kMaxLineBytes + 1, 'x')), "a line longer than 65536 bytes");
  // "frames 1" takes 8 bytes, so padding with kMaxLineBytes - 8 spaces lands exactly on the limit,
  // and the trailing spaces must not count as a second argument.
  EXPECT_EQ(ErrorOf("frames 1" + std::string(kMaxLineBytes - 8, ' ')), "(no error)");
}

// Unlike wait, sleep stays in seconds and is not rounded to frames. 3.4e38 lies just under the
// largest float, the accepted side of the range that 1e39 breaks above.
TEST(ScriptParser, SleepKeepsItsSecondsAndTheLargestFloatIsStillAValue) {
  EXPECT_DOUBLE_EQ(std::get<Sleep>(Parse("sleep 0.25")).seconds, 0.25);
  EXPECT_DOUBLE_EQ(std::get<Sleep>(Parse("sleep 0")).seconds, 0.0);
  EXPECT_EQ(std::get<float>(std::get<SetStatic>(Parse("set Fixture.speed 3.4e38")).value), 3.4e38f);
}

// Both expectations parse into one command type told apart only by `field`. Quotes hold "Main
// Camera" together as one name; bare, its second word would be taken for more input.
TEST(ScriptParser, ObjectExpectationsNameTheFieldTheObjectAndTheValue) {
  const auto tag = std::get<ExpectObjectField>(Parse("expect tag stag deadbody"));
  EXPECT_EQ(tag.field, "tag");
  EXPECT_EQ(tag.name, "stag");
  EXPECT_EQ(tag.value, "deadbody");
  const auto clip = std::get<ExpectObjectField>(Parse("expect clip \"Main Camera\" idle1"));
  EXPECT_EQ(clip.field, "clip");
  EXPECT_EQ(clip.name, "Main Camera");
  EXPECT_EQ(clip.value, "idle1");
}

// Nothing to run is an empty optional, not an error.
TEST(ScriptParser, BlankAndCommentLinesAreNothing) {
  for (const char* text : {"", "   ", "# a comment", "   # indented comment", "\t"})
    EXPECT_FALSE(ParseLine(text, 1).has_value()) << text;
}

// A wait has no command of its own: it becomes Frames, rounded up so that it never runs short.
// 0.017 s is 1.02 frames and gives 2, while 0.1 s must give exactly 6, with no extra frame from
// rounding noise.
TEST(ScriptParser, WaitRunsCeilSecondsTimesSixtyFrames) {
  const std::pair<const char*, int> cases[] = {{"wait 2", 120}, {"wait 0", 0},     {"wait 0.1", 6},
                                               {"wait 0.01", 1}, {"wait 1.5", 90}, {"wait 0.017", 2}};
  for (const auto& [text, frames] : cases) EXPECT_EQ(std::get<Frames>(Parse(text)).count, frames) << text;
}

// A # starts a comment only after white space and outside quotes, so Level#1 and "Level #1" both
// keep theirs. Bare text loses its outer spaces but keeps the inner ones; quotes are the way to
// keep outer spaces or to give an empty text.
TEST(ScriptParser, FreeTextsKeepTheirWordsQuotesAndInnerHashes) {
  EXPECT_EQ(std::get<ExpectLog>(Parse("expect log AUDIO: first play of 'btnaudio'")).text,
            "AUDIO: first play of 'btnaudio'");
  EXPECT_EQ(std::get<ExpectText>(Parse("expect text   two  words   # trailing comment")).text, "two  words");
  EXPECT_EQ(std::get<ExpectText>(Parse("expect text \" padded \"")).text, " padded ");
  EXPECT_EQ(std::get<ExpectText>(Parse("expect text \"Level #1\"")).text, "Level #1");
  EXPECT_EQ(std::get<ExpectText>(Parse("expect text Level#1")).text, "Level#1");
  EXPECT_EQ(std::get<ExpectOpened>(Parse("expect opened \"\"")).url, "");
  EXPECT_EQ(std::get<AdFail>(Parse("ad fail No fill")).message, "No fill");
  EXPECT_EQ(std::get<ExpectText>(Parse(R"(expect text "say \"hi\" \\o/")")).text, R"(say "hi" \o/)");
  // The caller's line number is handed back unchanged. The expectation text drops the word
  // "expect" and the comment, but keeps the double space as written.
  auto line = ParseLine("expect pref  Coins 5 # money", 7);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->number, 7);
  EXPECT_EQ(line->expectation, "pref  Coins 5");
}

// Whole digits make an int, a point or an exponent a float, bare true or false a bool, and quotes
// a string. 3000000000 is above the int limit of 2147483647 and so becomes a float.
TEST(ScriptParser, SetValuesTakeTheirTypeFromHowTheyAreWritten) {
  const std::pair<const char*, engine::StaticValue> cases[] = {
      {"set A.b 100", 100},         {"set A.b -7", -7},          {"set A.b 2.5", 2.5f},
      {"set A.b 1e3", 1000.0f},     {"set A.b true", true},      {"set A.b false", false},
      {"set A.b \"true\"", std::string("true")}, {"set A.b \"\"", std::string()},
      {"set A.b 3000000000", 3e9f},
  };
  for (const auto& [text, value] : cases) {
    auto set = std::get<SetStatic>(Parse(text));
    EXPECT_EQ(set.name, "A.b");
    // Equality of the values covers the type held as well, so an int 100 would not pass for
    // 100.0f.
    EXPECT_EQ(set.value, value) << text;
  }
}

TEST(ScriptParser, InputCommands) {
  auto tap = std::get<Tap>(Parse("tap 853 483.5"));
  EXPECT_EQ(tap.x, 853.0f);
  EXPECT_EQ(tap.y, 483.5f);
  auto touch = std::get<TouchEvent>(Parse("touch 2 moved 10 20"));
  EXPECT_EQ(touch.finger, 2);
  EXPECT_EQ(touch.phase, engine::TouchPhase::Moved);
  EXPECT_EQ(std::get<Key>(Parse("key Escape")).key, engine::KeyCode::Escape);
  // A lower-case letter finds its key as well.
  EXPECT_EQ(std::get<Key>(Parse("key f")).key, engine::KeyCode::F);
  EXPECT_EQ(std::get<Load>(Parse("load Newmenu")).scene, "Newmenu");
  // The path is the rest of the line, so a space in it needs no quotes.
  EXPECT_EQ(std::get<Screenshot>(Parse("screenshot out/menu shot.png")).path, "out/menu shot.png");
}

}  // namespace
