// Any bytes as code-page-936 text: the character walk, the separator search,
// splitting, the folder and name of a path, display names and field copies.
// Input: one byte choosing the separator and the field size, then the text.
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "playlist/display_name.h"
#include "runtime/text.h"
#include "tray/field_copy.h"

namespace {

// Where the text's characters start, by walking it from the first byte.
std::vector<bool> CharacterStarts(std::string_view text) {
  std::vector<bool> starts(text.size() + 1, false);
  for (std::size_t i = 0; i < text.size(); i += rt::CharacterLength(text, i)) {
    std::size_t length = rt::CharacterLength(text, i);
    FUZZ_REQUIRE(length == 1 || length == 2);
    FUZZ_REQUIRE(length == 1 || (rt::IsLeadByte(static_cast<unsigned char>(text[i])) &&
                                 rt::IsTrailByte(static_cast<unsigned char>(text[i + 1]))));
    starts[i] = true;
  }
  starts[text.size()] = true;
  return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separators[] = {'\\', '|', '/', ';'};
  char separator = separators[data[0] & 3];
  std::size_t fieldSize = data[0] >> 2;
  std::string_view text = FuzzBytes(data + 1, size - 1);
  std::vector<bool> starts = CharacterStarts(text);

  // The separators are the bytes that start a character and equal it; the
  // searches find the first, the one after it and the last of them.
  std::vector<std::size_t> own;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (starts[i] && text[i] == separator) own.push_back(i);
  }
  const std::size_t none = std::string_view::npos;
  FUZZ_REQUIRE(rt::FindSeparator(text, separator) == (own.empty() ? none : own[0]));
  if (!own.empty()) {
    FUZZ_REQUIRE(rt::FindSeparator(text, separator, own[0] + 1) == (own.size() > 1 ? own[1] : none));
  }
  FUZZ_REQUIRE(rt::FindLastSeparator(text, separator) == (own.empty() ? none : own.back()));

  // Splitting loses nothing and cuts only at those separators.
  std::vector<std::string> pieces = rt::Split(text, std::string(1, separator));
  FUZZ_REQUIRE(pieces.size() == own.size() + 1);
  FUZZ_REQUIRE(rt::Join(pieces, std::string(1, separator)) == text);

  // Folder and name of a path.
  std::string_view folder = rt::FolderOf(text);
  std::string_view name = rt::NameOf(text);
  if (rt::FindLastSeparator(text, '\\') == std::string_view::npos) {
    FUZZ_REQUIRE(folder.empty() && name == text);
  } else {
    FUZZ_REQUIRE(std::string(folder) + "\\" + std::string(name) == text);
    FUZZ_REQUIRE(rt::FindSeparator(name, '\\') == std::string_view::npos);
  }

  // A display name is the start of the name, at most four bytes shorter,
  // and never ends in half a character.
  std::string display = DisplayName(text);
  FUZZ_REQUIRE(name.starts_with(display));
  FUZZ_REQUIRE(name.size() <= 4 ? display.empty() : display.size() <= name.size() - 4);
  FUZZ_REQUIRE(!rt::EndsInLoneLeadByte(display));

  // A field copy: the longest start that fits and splits no character, zero
  // filled, and nothing written outside the field.
  std::size_t length = tray::FieldCopyLength(text, fieldSize);
  FUZZ_REQUIRE(fieldSize == 0 ? length == 0 : length <= fieldSize - 1);
  FUZZ_REQUIRE(starts[length]);
  if (fieldSize > 0 && length < text.size()) {
    FUZZ_REQUIRE(length + rt::CharacterLength(text, length) > fieldSize - 1);
  }
  std::unique_ptr<char[]> field(new char[fieldSize == 0 ? 1 : fieldSize]);
  tray::CopyToField(text, field.get(), fieldSize);
  if (fieldSize > 0) {
    FUZZ_REQUIRE(std::string_view(field.get(), length) == text.substr(0, length));
    for (std::size_t i = length; i < fieldSize; ++i) FUZZ_REQUIRE(field[i] == '\0');
  }

  // Upper-casing changes only ASCII letters that start a character.
  std::string upper = rt::UpperAscii(text);
  FUZZ_REQUIRE(upper.size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool letter = starts[i] && text[i] >= 'a' && text[i] <= 'z';
    FUZZ_REQUIRE(upper[i] == (letter ? static_cast<char>(text[i] - 'a' + 'A') : text[i]));
  }
  FUZZ_REQUIRE(rt::ToInt(text) >= 0);
  return 0;
}
