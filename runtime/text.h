#pragma once
// Text rules of the runtime. Texts are std::string holding code-page-936 bytes;
// lengths and positions count bytes. No Windows header here.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Code page 936: a byte from 0x81 to 0xFE opens a double-byte character, and
// only a byte from 0x40 to 0x7E or 0x80 to 0xFE can be its second byte. A lead
// byte followed by anything else (a CR, a "/", the end of the text) is a
// character of one byte: it never swallows the byte after it.
inline bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
inline bool IsTrailByte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFE);
}

// Length in bytes (1 or 2) of the character that starts at byte `at`.
inline std::size_t CharacterLength(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[at])) &&
                 IsTrailByte(static_cast<unsigned char>(text[at + 1]))
             ? 2
             : 1;
}

// How many bytes of `text` fit in `maxBytes`: all of them when the text is no
// longer, otherwise its longest beginning that does not split a double-byte
// character.
std::size_t WholeCharactersWithin(std::string_view text, std::size_t maxBytes);

// True when the last character of `text` is a lead byte standing alone (half
// a character): written before a "|" or a "\", it would pair with it.
bool EndsInLoneLeadByte(std::string_view text);

// Position of the last `c` that stands outside a double-byte character,
// or npos. Only ASCII separators are meaningful here ("\", "|").
std::size_t FindLastSeparator(std::string_view text, char c);
// Position of the first such `c` at or after `from`, or npos.
std::size_t FindSeparator(std::string_view text, char c, std::size_t from = 0);

// A path's folder, everything before its last "\" (empty when it has none),
// and its name, everything after it (the whole path when it has none).
std::string_view FolderOf(std::string_view path);
std::string_view NameOf(std::string_view path);
// True when the text's last character is a "\" of its own, not the second
// byte of a double-byte character.
bool EndsWithBackslash(std::string_view text);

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
