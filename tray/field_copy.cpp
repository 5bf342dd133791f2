/*
 * Cuts a text to what fits a fixed-size field, keeping one byte back for the terminating zero.
 */
#include "tray/field_copy.h"

#include <cstring>

#include "runtime/text.h"

namespace tray {

std::size_t FieldCopyLength(std::string_view text, std::size_t fieldSize) {
  return fieldSize == 0 ? 0 : rt::WholeCharactersWithin(text, fieldSize - 1);
}

void CopyToField(std::string_view text, char* field, std::size_t fieldSize) {
  if (fieldSize == 0) return;
  const std::size_t length = FieldCopyLength(text, fieldSize);
  std::memcpy(field, text.data(), length);
  // The length is at most fieldSize - 1, so at least one zero is written.
  std::memset(field + length, 0, fieldSize - length);
}

}  // namespace tray
