/*
 * Feeds raw strings to Escaped and compares the exact result: control characters, line separators,
 * backslashes and bytes that are not valid UTF-8 become visible escapes, and other text passes
 * unchanged.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogEscaped, OutsideTextStaysOnItsLine) {
  struct Case {
    std::string text;
    std::string logged;
  };
  // The NUL row passes its length, 3 + 1 + 4 = 8, because a std::string built from the bare
  // literal would end at the NUL.
  const Case cases[] = {
      {"plain text, 'quoted' and /paths/prefs.db", "plain text, 'quoted' and /paths/prefs.db"},
      {"two\nlines", "two\\nlines"},
      {"cr\r tab\t", "cr\\r tab\\t"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"Hirsch\xc3\xa4ger \xe2\x82\xac", "Hirsch\xc3\xa4ger \xe2\x82\xac"},  // letters of any script pass
      {"c1 \xc2\x85 next line", "c1 \\u0085 next line"},
      {"separator \xe2\x80\xa8 here", "separator \\u2028 here"},
      {"stray \xff\xc3 bytes", "stray \\xff\\xc3 bytes"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"cut \xe2\x82", "cut \\xe2\\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    EXPECT_EQ(Escaped(c.text), c.logged);
  }
}

}  // namespace
}  // namespace engine
