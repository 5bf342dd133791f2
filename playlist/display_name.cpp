#include "playlist/display_name.h"

#include "runtime/text.h"

namespace {

// True when byte `end` of `text` (exclusive end) falls inside a double-byte character.
bool CutsCharacter(std::string_view text, std::size_t end) {
  std::size_t i = 0;
  while (i < end) {
    if (rt::IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      if (i + 1 == end) return true;
      i += 2;
    } else {
      ++i;
    }
  }
  return false;
}

}  // namespace

std::string DisplayName(std::string_view path) {
  std::size_t slash = rt::FindLastSeparator(path, '\\');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.size() <= 4) return {};
  std::size_t keep = name.size() - 4;
  // A lone lead byte would swallow the next separator when the name is written
  // to a list file and read back.
  if (CutsCharacter(name, keep)) --keep;
  return std::string(name.substr(0, keep));
}

std::string JoinFolderAndName(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (folder.empty() || rt::FindLastSeparator(folder, '\\') != folder.size() - 1) path += '\\';
  path.append(name);
  return path;
}
