// Any plain settings content with any section, key and value. Input: section,
// key, value, a second section and a second key, each ended by a zero byte,
// then the content (zero bytes allowed). Reading never changes the text;
// writing changes at most the one line of the key (or adds the key's line, or
// the section's line and the key's line), and afterwards the key reads back
// as written while every other key reads as before.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "runtime/text.h"
#include "runtime/text_lines.h"
#include "settings/settings_lines.h"

namespace {

const std::string kDefault = "\x01no such key";

std::string Read(const std::string& content, const std::string& section, const std::string& key) {
  rt::TextLines lines(content);
  std::string value = settings::FindSetting(lines, section, key, kDefault);
  FUZZ_REQUIRE(lines.Content() == content);
  return value;
}

bool HoldsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::size_t CountLf(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// What a write did, as the bytes it took out and the bytes it put in.
void RequireOneLineChanged(const std::string& before, const std::string& after) {
  std::size_t common = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < common && before[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < common - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  std::string_view removed(before.data() + prefix, before.size() - prefix - suffix);
  std::string_view added(after.data() + prefix, after.size() - prefix - suffix);
  if (!removed.empty()) {
    // A rewrite: what went lies inside one line, its line end at most.
    if (removed.ends_with("\r\n")) {
      removed.remove_suffix(2);
    } else if (removed.ends_with('\r') || removed.ends_with('\n')) {
      removed.remove_suffix(1);
    }
    FUZZ_REQUIRE(!HoldsLineEnd(removed));
    FUZZ_REQUIRE(CountLf(added) <= 1);
  } else {
    // Bytes put into one place: the rest of a longer value, the key's line,
    // or an ended last line, the section's line and the key's line.
    FUZZ_REQUIRE(CountLf(added) <= 3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = FuzzBytes(data, size);
  std::vector<std::string> fields;
  for (int i = 0; i < 5; ++i) {
    std::size_t zero = input.find('\0');
    fields.emplace_back(input.substr(0, zero));
    input = zero == std::string_view::npos ? std::string_view() : input.substr(zero + 1);
  }
  const std::string& section = fields[0];
  const std::string& key = fields[1];
  const std::string& value = fields[2];
  const std::string& otherSection = fields[3];
  const std::string& otherKey = fields[4];
  const std::string before(input);

  Read(before, section, key);
  std::string otherBefore = Read(before, otherSection, otherKey);
  // The store refuses blank arguments before these rules run.
  if (rt::Trim(section).empty() || rt::Trim(key).empty() || rt::Trim(value).empty()) return 0;

  rt::TextLines lines(before);
  settings::StoreSetting(lines, section, key, value);
  const std::string& after = lines.Content();

  // The program's own texts: no line ends, no "=", a key without blanks
  // around it, and a key line that is not itself a section line.
  bool plain = !HoldsLineEnd(section) && !HoldsLineEnd(key) && !HoldsLineEnd(value);
  if (!plain) return 0;
  RequireOneLineChanged(before, after);
  bool readable = key.find('=') == std::string::npos && value.find('=') == std::string::npos &&
                  rt::Trim(key) == key && !settings::IsSectionLine(key + "=" + value);
  if (!readable) return 0;
  FUZZ_REQUIRE(Read(after, section, key) == value);
  bool sameSection = rt::UpperAscii("[" + otherSection + "]") == rt::UpperAscii("[" + section + "]");
  if (!(sameSection && otherKey == key)) FUZZ_REQUIRE(Read(after, otherSection, otherKey) == otherBefore);
  return 0;
}
