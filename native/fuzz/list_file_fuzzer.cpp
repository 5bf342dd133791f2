// Any bytes as a list file. The reader never fails, every name and path is a
// piece of its own part, and what it read saves and reads back as it was,
// within the limits of the format itself (below).
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "playlist/list_file_format.h"
#include "runtime/text.h"

namespace {

std::size_t TotalSize(const std::vector<std::string>& pieces) {
  std::size_t total = 0;
  for (const std::string& piece : pieces) total += piece.size();
  return total;
}

// What the format cannot carry, by its own rules: a single empty name saves
// as an empty names part (no row); a CR at the end of the last name reads as
// the lone CR before "|" that is dropped; an empty last path saves as a final
// "/" that is dropped.
bool FormatCarries(const ListFileContents& list) {
  if (list.names.size() == 1 && list.names[0].empty()) return false;
  if (!list.names.empty() && !list.names.back().empty() && list.names.back().back() == '\r') {
    return false;
  }
  if (!list.paths.empty() && list.paths.back().empty()) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = FuzzBytes(data, size);
  ListFileParts parts = SplitListFile(bytes);
  FUZZ_REQUIRE(parts.names.size() + parts.paths.size() <= bytes.size());
  FUZZ_REQUIRE(parts.names.find('\0') == std::string::npos);
  FUZZ_REQUIRE(parts.paths.find('\0') == std::string::npos);

  ListFileContents first = DecodeListFile(bytes);
  FUZZ_REQUIRE(first.names == DivideNames(parts.names));
  FUZZ_REQUIRE(first.paths == DividePaths(parts.paths));
  FUZZ_REQUIRE(TotalSize(first.names) <= parts.names.size());
  FUZZ_REQUIRE(TotalSize(first.paths) <= parts.paths.size());

  // Saved and loaded again: the same rows and paths.
  ListFileContents second = DecodeListFile(EncodeListFile(first.names, first.paths));
  if (FormatCarries(first)) {
    FUZZ_REQUIRE(second.names == first.names);
    FUZZ_REQUIRE(second.paths == first.paths);
  } else {
    // Even then nothing shifts: only the last name loses bytes at its end (a
    // single name may go), and only empty paths at the end go.
    if (second.names.size() != first.names.size()) {
      FUZZ_REQUIRE(first.names.size() == 1 && second.names.empty());
    } else if (!first.names.empty()) {
      FUZZ_REQUIRE(std::equal(first.names.begin(), first.names.end() - 1, second.names.begin()));
      FUZZ_REQUIRE(first.names.back().starts_with(second.names.back()));
    }
    FUZZ_REQUIRE(second.paths.size() <= first.paths.size());
    FUZZ_REQUIRE(std::equal(second.paths.begin(), second.paths.end(), first.paths.begin()));
    for (std::size_t i = second.paths.size(); i < first.paths.size(); ++i) {
      FUZZ_REQUIRE(first.paths[i].empty());
    }
  }
  return 0;
}
