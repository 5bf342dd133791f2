#pragma once
// Date-time values as the about box keeps them: days since 30 December 1899,
// the fraction being the time of day. Pure, no Windows headers.
#include <optional>
#include <string>
#include <string_view>

namespace about {

// The value of midnight on the date written "yyyymmdd" (eight digits, a real
// calendar date in the years 100 to 9999); none for any other text.
std::optional<double> DateFromText(std::string_view yyyymmdd);

// The date part of a value as "yyyy-m-d" (no leading zeros: "2010-9-3");
// the empty text for a value outside the years 100 to 9999.
std::string DateText(double value);

}  // namespace about
