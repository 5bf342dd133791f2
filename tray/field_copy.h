#pragma once
// Copying a text into a fixed-size, zero-terminated byte field (the tip and
// balloon texts of the notification record). No Windows header here.
#include <cstddef>
#include <string_view>

namespace tray {

// How many bytes of `text` go into a field of `fieldSize` bytes: the whole text
// when it fits in fieldSize - 1 bytes, otherwise its longest beginning of at most
// fieldSize - 1 bytes that does not split a code-page-936 double-byte character.
std::size_t FieldCopyLength(std::string_view text, std::size_t fieldSize);

// Writes that beginning into `field` and zero-fills the rest of the field.
// A field of size 0 is left alone.
void CopyToField(std::string_view text, char* field, std::size_t fieldSize);

template <std::size_t N>
void CopyToField(std::string_view text, char (&field)[N]) {
  CopyToField(text, field, N);
}

}  // namespace tray
