/*
 * Checks how a configuration reply becomes a decision about ads, with no engine and no network.
 * Some tests feed JSON text to ParseTemperatures, which gives back the parsed members or an error
 * text. Others feed a built WebResponse and a fixed draw to DecideConfig, which looks at the
 * transport, the body, the ads switch and then the draw against the rate. The last test covers the
 * real source of draws.
 */
#include "ads/ConfigReply.h"

#include <gtest/gtest.h>

namespace {

using ads::ConfigOutcome;
using engine::WebResponse;

// A reply whose transport succeeded: the first member is that flag, the last the transport's error
// text.
WebResponse Reply(std::string body, long status = 200) { return {true, status, std::move(body), {}}; }

constexpr const char* kFull =
    R"({"tremvale":{"ads":true,"rate":0.5,"id":"app-7","banner":"b-7","interstitial":"i-7","reward":"r-7","stopAds":true}})";

TEST(ConfigReply, MapsEveryMemberByName) {
  std::string error;
  const auto t = ads::ParseTemperatures(kFull, error);
  ASSERT_TRUE(t) << error;
  const Tremvale& v = t->tremvale;
  EXPECT_TRUE(v.ads);
  EXPECT_DOUBLE_EQ(v.rate, 0.5);
  EXPECT_EQ(v.id, "app-7");
  EXPECT_EQ(v.banner, "b-7");
  EXPECT_EQ(v.interstitial, "i-7");
  EXPECT_EQ(v.reward, "r-7");
  EXPECT_TRUE(v.stopAds);
}

TEST(ConfigReply, MissingMembersStayAbsentAndOthersAreIgnored) {
  std::string error;
  const auto t =
      ads::ParseTemperatures(R"({"other":1,"tremvale":{"ads":true,"rate":1,"extra":[1,2],"reward":""}})", error);
  ASSERT_TRUE(t) << error;
  EXPECT_TRUE(t->tremvale.ads);
  EXPECT_DOUBLE_EQ(t->tremvale.rate, 1.0);  // an integer is a number too
  EXPECT_FALSE(t->tremvale.id) << "absent, so the run keeps its own";
  EXPECT_FALSE(t->tremvale.banner);
  EXPECT_FALSE(t->tremvale.interstitial);
  EXPECT_EQ(t->tremvale.reward, "") << "present, even when empty";
  EXPECT_FALSE(t->tremvale.stopAds);
}

TEST(ConfigReply, UnreadableRepliesAreRejectedWithAReason) {
  struct Case {
    const char* body;
    const char* reason;
  };
  const Case cases[] = {
      {"", "not JSON"},
      {"<html>500</html>", "not JSON"},
      {R"({"tremvale":{"ads":true)", "not JSON"},
      {"[1,2]", "not a JSON object"},
      {"\"tremvale\"", "not a JSON object"},
      {"{}", "no \"tremvale\" object"},
      {R"({"tremvale":"on"})", "no \"tremvale\" object"},
      {R"({"tremvale":null})", "no \"tremvale\" object"},
      {R"({"tremvale":{"ads":"true"}})", "\"ads\" is not a boolean"},
      {R"({"tremvale":{"ads":1}})", "\"ads\" is not a boolean"},
      {R"({"tremvale":{"rate":"0.5"}})", "\"rate\" is not a number"},
      {R"({"tremvale":{"id":7}})", "\"id\" is not a string"},
      {R"({"tremvale":{"banner":null}})", "\"banner\" is not a string"},
      {R"({"tremvale":{"interstitial":["x"]}})", "\"interstitial\" is not a string"},
      {R"({"tremvale":{"reward":{}}})", "\"reward\" is not a string"},
      {R"({"tremvale":{"stopAds":0}})", "\"stopAds\" is not a boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string error;
    EXPECT_FALSE(ads::ParseTemperatures(c.body, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    bool drew = false;
    // The draw function records that it was called, since a rejected body must be turned away
    // before any draw is made.
    const auto d = ads::DecideConfig(Reply(c.body), [&] { drew = true; return 0.0; });
    EXPECT_EQ(d.outcome, ConfigOutcome::Rejected);
    EXPECT_FALSE(drew);
  }
}

TEST(ConfigReply, ParserMessagesStayShort) {
  std::string error;
  // The opening quote is never closed, so parsing fails with 5000 characters in hand; the error
  // must not carry them all along.
  EXPECT_FALSE(ads::ParseTemperatures("\"" + std::string(5000, 'a'), error));
  EXPECT_LT(error.size(), 200u);
}

TEST(ConfigReply, DecisionFollowsTheSwitchThenTheDraw) {
  struct Case {
    const char* body;
    double draw;
    ConfigOutcome outcome;
    bool draws;
  };
  // A draw applies the configuration when it is strictly below the rate: 0.49999 against 0.5
  // applies, 0.5 does not, and rate 0 refuses even a draw of 0.0. Rate 3 acts like 1 and rate -1
  // like 0. With ads false or absent, no draw is made.
  const Case cases[] = {
      {R"({"tremvale":{"ads":false,"rate":1,"stopAds":true}})", 0.0, ConfigOutcome::AdsOff, false},
      {R"({"tremvale":{"rate":1}})", 0.0, ConfigOutcome::AdsOff, false},
      {R"({"tremvale":{"ads":true,"rate":0}})", 0.0, ConfigOutcome::NotDrawn, true},
      {R"({"tremvale":{"ads":true,"rate":0.5}})", 0.5, ConfigOutcome::NotDrawn, true},
      {R"({"tremvale":{"ads":true,"rate":0.5}})", 0.49999, ConfigOutcome::Apply, true},
      {R"({"tremvale":{"ads":true,"rate":1}})", 0.9999999, ConfigOutcome::Apply, true},
      {R"({"tremvale":{"ads":true,"rate":3}})", 0.9999999, ConfigOutcome::Apply, true},
      {R"({"tremvale":{"ads":true,"rate":-1}})", 0.0, ConfigOutcome::NotDrawn, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    int draws = 0;
    const auto d = ads::DecideConfig(Reply(c.body), [&] { ++draws; return c.draw; });
    EXPECT_EQ(d.outcome, c.outcome);
    EXPECT_EQ(draws, c.draws ? 1 : 0);
  }
}

TEST(ConfigReply, HttpErrorStatusIsReadButTransportFailureIsNot) {
  // The status alone rejects nothing: the body parses, and the draw 0.0 is below its rate of 0.5.
  const auto applied = ads::DecideConfig(Reply(kFull, 500), [] { return 0.0; });
  EXPECT_EQ(applied.outcome, ConfigOutcome::Apply);
  EXPECT_EQ(applied.config.interstitial, "i-7");

  // The body would apply if it were read, so the outcome rests on the false transport flag alone.
  const auto failed = ads::DecideConfig({false, 0, kFull, "Could not resolve host"}, [] { return 0.0; });
  EXPECT_EQ(failed.outcome, ConfigOutcome::NetworkError);
  EXPECT_EQ(failed.error, "Could not resolve host");
}

// The upper bound is open because a draw must be below the rate: a draw of exactly 1.0 would miss
// at rate 1.
TEST(ConfigReply, FreshDrawsStayBelowOne) {
  for (int i = 0; i < 1000; ++i) {
    const double x = ads::FreshUniformDraw();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
}

}  // namespace
