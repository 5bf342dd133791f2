#pragma once
// Text rules of the runtime. Texts are std::string holding code-page-936 bytes;
// lengths and positions count bytes. No Windows header here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// A byte from 0x81 to 0xFE opens a two-byte character in code page 936.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Position of the last `c` that stands outside a double-byte character,
// or npos. Only ASCII separators are meaningful here ("\", "|").
std::size_t FindLastSeparator(std::string_view text, char c);
// Position of the first such `c` at or after `from`, or npos.
std::size_t FindSeparator(std::string_view text, char c, std::size_t from = 0);

// How many bytes of `text` fit in `maxBytes`: all of them when the text is no
// longer, otherwise its longest beginning that does not split a double-byte
// character.
std::size_t WholeCharactersWithin(std::string_view text, std::size_t maxBytes);

// Blanks (spaces and tabs) trimmed from both ends.
std::string Trim(std::string_view text);

// Upper-cases ASCII letters only; double-byte characters stay as they are.
std::string UpperAscii(std::string_view text);

// Decimal text of a number, no leading zeros or blanks.
std::string DecimalText(long long value);

// Text to integer: blanks trimmed, then digits only (otherwise 0); a value past
// the 32-bit range saturates at its maximum. Never fails.
int ToInt(std::string_view text);

// Splits at every occurrence of `separator` (outside double-byte characters);
// empty pieces are kept. An empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace rt
