/*
 * Works on a text in memory through one byte position that all reads and edits share, and keeps
 * that position between 0 and the text's length, so the subtraction in Delete cannot wrap.
 */
#include "runtime/text_lines.h"

#include <algorithm>

namespace rt {

std::string TextLines::ReadLine() {
  if (AtEnd()) return {};
  std::size_t end = content_.find_first_of("\r\n", position_);
  if (end == std::string::npos) {
    std::string line = content_.substr(position_);
    position_ = content_.size();
    return line;
  }
  std::string line = content_.substr(position_, end - position_);
  // In "a\r\nb" read from 0, end is 1 and the position becomes 3; a lone CR or LF moves it one
  // byte past.
  bool crLf = content_[end] == '\r' && end + 1 < content_.size() && content_[end + 1] == '\n';
  position_ = end + (crLf ? 2 : 1);
  return line;
}

void TextLines::SetPosition(std::size_t position) {
  position_ = std::min(position, content_.size());
}

void TextLines::Delete(std::size_t count) {
  content_.erase(position_, std::min(count, content_.size() - position_));
}

void TextLines::InsertLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  content_.insert(position_, line);
  position_ += line.size();
}

}  // namespace rt
