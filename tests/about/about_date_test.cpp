// The date-time helpers of the about box: "yyyymmdd" to a value and back.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "about/about_date.h"

namespace {

struct KnownDate {
  const char* text;
  double value;      // days since 30 December 1899
  const char* shown;
};

// Values as the platform's own date-time type counts them.
const KnownDate kKnownDates[] = {
    {"18991230", 0, "1899-12-30"},
    {"18991231", 1, "1899-12-31"},
    {"19000101", 2, "1900-1-1"},
    {"19000301", 61, "1900-3-1"},  // 1900 was not a leap year
    {"20000229", 36585, "2000-2-29"},
    {"20100903", 40424, "2010-9-3"},
    {"20101218", 40530, "2010-12-18"},
    {"18991229", -1, "1899-12-29"},
    {"01000101", -657434, "100-1-1"},
    {"99991231", 2958465, "9999-12-31"},
};

TEST(AboutDate, DateFromText_KnownDates_GiveTheirDayNumbers) {
  for (const KnownDate& d : kKnownDates) {
    auto value = about::DateFromText(d.text);
    ASSERT_TRUE(value.has_value()) << d.text;
    EXPECT_EQ(*value, d.value) << d.text;
  }
}

TEST(AboutDate, DateText_KnownDates_ShowYearMonthDay) {
  for (const KnownDate& d : kKnownDates) EXPECT_EQ(about::DateText(d.value), d.shown) << d.value;
}

TEST(AboutDate, DateText_TimeOfDay_IsLeftOut) {
  EXPECT_EQ(about::DateText(40530.999), "2010-12-18");
  EXPECT_EQ(about::DateText(40530.25), "2010-12-18");
  // Before day 0 the fraction is still the time after midnight of the whole day.
  EXPECT_EQ(about::DateText(-1.25), "1899-12-29");
  EXPECT_EQ(about::DateText(-0.5), "1899-12-30");
}

TEST(AboutDate, DateText_EveryDayOfTwoYears_RoundTrips) {
  double first = *about::DateFromText("20110101");
  double last = *about::DateFromText("20121231");
  ASSERT_EQ(last - first, 365 + 366 - 1);
  for (double day = first; day <= last; ++day) {
    std::string shown = about::DateText(day);
    // "yyyy-m-d" back to "yyyymmdd".
    int y = 0, m = 0, dd = 0;
    ASSERT_EQ(std::sscanf(shown.c_str(), "%d-%d-%d", &y, &m, &dd), 3) << shown;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, dd);
    EXPECT_EQ(about::DateFromText(text), day) << shown;
  }
}

TEST(AboutDate, DateFromText_MalformedOrImpossible_GivesNone) {
  const char* const kBad[] = {
      "",         "2010093",   "201009031", "2010-9-3", "2010 903", "2010090a",
      "20101301", "20100001",  "20100900",  "20100931", "20090229", "19000229",
      "00991231", "+2010090",
  };
  for (const char* text : kBad) EXPECT_FALSE(about::DateFromText(text).has_value()) << '"' << text << '"';
  EXPECT_TRUE(about::DateFromText("20080229").has_value());
}

TEST(AboutDate, DateText_OutsideTheCalendar_IsEmpty) {
  EXPECT_EQ(about::DateText(-657435), "");
  EXPECT_EQ(about::DateText(2958466), "");
  EXPECT_EQ(about::DateText(1e300), "");
  EXPECT_EQ(about::DateText(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(about::DateText(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
