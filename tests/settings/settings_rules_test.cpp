// The settings rules on plain text: the same cases the store meets through the
// enciphered file, here without a file, so they also run natively.
#include <gtest/gtest.h>

#include <string>

#include "runtime/text_lines.h"
#include "settings/settings_lines.h"
#include "tests/settings/setting_cases.h"

namespace {

TEST(StoreSetting, StoresExactlyTheLinesTheRulesGive) {
  for (const settings_test::WriteCase& c : settings_test::WriteCases()) {
    rt::TextLines lines(c.before != nullptr ? c.before : "");
    settings::StoreSetting(lines, c.section, c.key, c.value);
    EXPECT_EQ(lines.Content(), c.after) << c.name;
  }
}

TEST(FindSetting, FindsValuesExactlyAsTheRulesSay) {
  for (const settings_test::ReadCase& c : settings_test::ReadCases()) {
    rt::TextLines lines(c.content);
    EXPECT_EQ(settings::FindSetting(lines, c.section, c.key, c.defaultValue), c.expected)
        << c.name;
  }
}

TEST(TextLines, ReadsEveryKindOfLineEndAndEditsInPlace) {
  rt::TextLines lines("a\r\nb\nc\rd");
  const char* expected[] = {"a", "b", "c", "d"};
  for (const char* line : expected) {
    ASSERT_FALSE(lines.AtEnd());
    EXPECT_EQ(lines.ReadLine(), line);
  }
  EXPECT_TRUE(lines.AtEnd());
  EXPECT_EQ(lines.ReadLine(), "");

  lines.SetPosition(3);
  lines.Delete(2);  // "b\n"
  lines.InsertLine("x");
  lines.InsertLine("y");
  EXPECT_EQ(lines.Content(), "a\r\nx\r\ny\r\nc\rd");
  EXPECT_EQ(lines.Position(), 9u);

  lines.SetPosition(1000);  // past the end is the end
  EXPECT_EQ(lines.Position(), lines.Content().size());
  lines.Delete(5);  // nothing left to delete
  EXPECT_EQ(lines.Content(), "a\r\nx\r\ny\r\nc\rd");
}

}  // namespace
