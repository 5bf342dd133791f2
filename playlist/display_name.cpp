#include "playlist/display_name.h"

#include "runtime/text.h"

std::string DisplayName(std::string_view path) {
  std::string_view name = rt::NameOf(path);
  if (name.size() <= 4) return {};
  std::string_view kept = name.substr(0, rt::WholeCharactersWithin(name, name.size() - 4));
  // A lone lead byte would pair with the "|" written after the last name of
  // a list file and hide it.
  if (rt::EndsInLoneLeadByte(kept)) kept.remove_suffix(1);
  return std::string(kept);
}

std::string JoinFolderAndName(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!rt::EndsWithBackslash(folder)) path += '\\';
  path.append(name);
  return path;
}
