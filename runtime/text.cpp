#include "runtime/text.h"

#include <climits>

namespace rt {

std::size_t FindSeparator(std::string_view text, char c, std::size_t from) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i >= from && text[i] == c) return i;
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
  }
  return std::string_view::npos;
}

std::size_t FindLastSeparator(std::string_view text, char c) {
  std::size_t found = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) found = i;
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
  }
  return found;
}

std::size_t WholeCharactersWithin(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // Walk whole characters from the start; a lead byte takes its trail with it.
  std::size_t length = 0;
  while (length < text.size()) {
    const std::size_t step = IsLeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1;
    if (length + step > maxBytes) break;
    length += step;
  }
  return length;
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
    if (IsLeadByte(ch) && i + 1 < out.size()) {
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
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
    ++i;
  }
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
