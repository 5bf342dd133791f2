/*
 * Cuts, searches and converts texts of single and double-byte characters. The scans step by
 * CharacterLength from byte 0, because a byte in the middle does not show whether it is a second
 * byte. That keeps a "\" or "|" inside a double-byte character from counting as a separator, and
 * the path helpers inherit this from FindLastSeparator.
 */
#include "runtime/text.h"

#include <climits>

namespace rt {

std::size_t WholeCharactersWithin(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  std::size_t length = 0;
  while (length < text.size()) {
    std::size_t step = CharacterLength(text, length);
    // With bytes 41 81 40 and maxBytes 2, the first character fits and the second would reach 3,
    // so the result is 1.
    if (length + step > maxBytes) break;
    length += step;
  }
  return length;
}

bool EndsInLoneLeadByte(std::string_view text) {
  std::size_t i = 0;
  std::size_t last = 0;
  while (i < text.size()) {
    last = CharacterLength(text, i);
    i += last;
  }
  // An empty text leaves last at 0, so back() is not reached. Bytes 81 81 form one pair and give
  // false; a third 81 stands alone and gives true.
  return last == 1 && IsLeadByte(static_cast<unsigned char>(text.back()));
}

std::size_t FindSeparator(std::string_view text, char c, std::size_t from) {
  for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
    // Positions before `from` are walked but not matched, so a `from` inside a character cannot
    // match its second byte.
    if (i >= from && text[i] == c) return i;
  }
  return std::string_view::npos;
}

std::size_t FindLastSeparator(std::string_view text, char c) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
    if (text[i] == c) found = i;
  }
  return found;
}

std::string_view FolderOf(std::string_view path) {
  std::size_t slash = FindLastSeparator(path, '\\');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view NameOf(std::string_view path) {
  std::size_t slash = FindLastSeparator(path, '\\');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool EndsWithBackslash(std::string_view text) {
  return !text.empty() && FindLastSeparator(text, '\\') == text.size() - 1;
}

std::string Trim(std::string_view text) {
  auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  std::size_t b = 0, e = text.size();
  while (b < e && blank(text[b])) ++b;
  while (e > b && blank(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(out[i]);
    // A second byte can lie in the range of a to z; changing it would make another character.
    if (CharacterLength(out, i) == 2) {
      ++i;
    } else if (ch >= 'a' && ch <= 'z') {
      out[i] = static_cast<char>(ch - 'a' + 'A');
    }
  }
  return out;
}

std::string DecimalText(long long value) { return std::to_string(value); }

int ToInt(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) return 0;
  long long v = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return 0;
    // Growth stops at INT_MAX so v cannot overflow, but the loop goes on: a later non-digit still
    // makes the result 0.
    if (v < INT_MAX) v = v * 10 + (ch - '0');
  }
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, separator.size(), separator) == 0) {
      parts.emplace_back(text.substr(start, i - start));
      i += separator.size();
      start = i;
      continue;
    }
    i += CharacterLength(text, i);
  }
  // The rest is added even when empty: "a|" split at "|" gives "a" and "".
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

}  // namespace rt
