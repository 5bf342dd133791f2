// Any buffer as the file dialog's answer, in both select modes (the first
// byte's lowest bit), and any text as its filter and initial name. Nothing
// is read past the buffer; every chosen path is whole text without a zero
// byte; a multiple answer gives one path per name, each in the folder.
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "playlist/file_dialog_answer.h"
#include "runtime/text.h"

namespace {

int gNames = 0;
void CountName() { ++gNames; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool multiSelect = (data[0] & 1) != 0;
  // A buffer of its own, exactly as long as the answer, so a read past it is seen.
  std::string buffer(FuzzBytes(data + 1, size - 1));

  gNames = 0;
  std::vector<std::string> chosen = ParseFileDialogAnswer(buffer, multiSelect, CountName);
  for (const std::string& path : chosen) FUZZ_REQUIRE(path.find('\0') == std::string::npos);
  std::string_view text(buffer.data(), buffer.find('\0') == std::string::npos ? buffer.size()
                                                                              : buffer.find('\0'));
  if (gNames == 0) {
    // One full path: the answer up to its first zero byte, or none at all.
    FUZZ_REQUIRE(chosen.size() == (text.empty() ? 0u : 1u));
    if (!chosen.empty()) FUZZ_REQUIRE(chosen[0] == text);
  } else {
    FUZZ_REQUIRE(multiSelect);
    FUZZ_REQUIRE(chosen.size() == static_cast<std::size_t>(gNames));
    std::string folder(text);
    if (!rt::EndsWithBackslash(folder)) folder += '\\';
    std::size_t total = 0;
    for (const std::string& path : chosen) {
      FUZZ_REQUIRE(path.starts_with(folder));
      total += path.size() - folder.size() + 1;
    }
    // The names are the rest of the answer, each closed by one zero byte.
    FUZZ_REQUIRE(total <= buffer.size() - text.size());
  }

  // The same bytes as a filter: "|" outside characters becomes a zero, every
  // other byte stays, and two zeros close it.
  std::vector<char> filter = FileDialogFilterBytes(buffer);
  FUZZ_REQUIRE(filter.size() == buffer.size() + 2);
  FUZZ_REQUIRE(filter[buffer.size()] == '\0' && filter[buffer.size() + 1] == '\0');
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (filter[i] != buffer[i]) FUZZ_REQUIRE(filter[i] == '\0' && buffer[i] == '|');
  }
  std::string name = FileDialogNameBytes(buffer);
  FUZZ_REQUIRE(name.size() == buffer.size());
  return 0;
}
