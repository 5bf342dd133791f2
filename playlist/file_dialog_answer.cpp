#include "playlist/file_dialog_answer.h"

#include "runtime/text.h"

std::vector<char> FileDialogFilterBytes(std::string_view filter) {
  std::vector<char> bytes(filter.begin(), filter.end());
  for (std::size_t at = rt::FindSeparator(filter, '|'); at != std::string_view::npos;
       at = rt::FindSeparator(filter, '|', at + 1)) {
    bytes[at] = '\0';
  }
  bytes.push_back('\0');
  bytes.push_back('\0');
  return bytes;
}

std::string FileDialogNameBytes(std::string_view name) {
  std::string bytes(name);
  for (char& c : bytes) {
    if (c == ';') c = '\0';
  }
  return bytes;
}

std::vector<std::string> ParseFileDialogAnswer(std::string_view buffer, bool multiSelect,
                                               FileDialogNamePump afterEachName) {
  std::size_t end = buffer.size();
  for (std::size_t i = 0; i + 1 < buffer.size(); ++i) {
    if (buffer[i] == '\0' && buffer[i + 1] == '\0') {
      end = i;
      break;
    }
  }
  std::string_view answer = buffer.substr(0, end);
  // A full buffer with no closing pair: its last zero closes the last name.
  if (!answer.empty() && answer.back() == '\0') answer.remove_suffix(1);
  std::size_t firstZero = answer.find('\0');
  if (firstZero == std::string_view::npos || !multiSelect) {
    std::string_view path = answer.substr(0, firstZero);
    if (path.empty()) return {};
    return {std::string(path)};
  }

  // A folder, then the names, each closed by a zero byte. Zero is never part
  // of a double-byte character, so splitting there cannot cut a name.
  std::string folder(answer.substr(0, firstZero));
  // A trail byte 0x5C of a double-byte character is not a "\".
  if (!rt::EndsWithBackslash(folder)) folder.push_back('\\');
  std::vector<std::string> paths;
  std::size_t from = firstZero + 1;
  while (from <= answer.size()) {
    std::size_t zero = answer.find('\0', from);
    if (zero == std::string_view::npos) zero = answer.size();
    paths.push_back(folder);
    paths.back().append(answer.substr(from, zero - from));
    if (afterEachName != nullptr) afterEachName();
    from = zero + 1;
  }
  return paths;
}
