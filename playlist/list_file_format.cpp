/*
 * Converts between a playlist's two lists and the single text a list file holds. Reading goes in
 * two steps, SplitListFile for the parts and then DivideNames or DividePaths, so a caller can look
 * at `separated` before or without dividing.
 */
#include "playlist/list_file_format.h"

#include "runtime/text.h"

namespace {
constexpr char kNameSeparator[] = "\r\n";
constexpr char kPartSeparator = '|';
constexpr char kPathSeparator[] = "/";

std::vector<std::string> Divide(std::string_view part, std::string_view separator) {
  if (part.empty()) return {};
  return rt::Split(part, separator);
}
}  // namespace

std::string EncodeListFile(const std::vector<std::string>& names,
                           const std::vector<std::string>& paths) {
  std::string bytes = rt::Join(names, kNameSeparator);
  // Written even when both lists are empty, so SplitListFile still reports an empty playlist as
  // separated. Names A and B with paths x and y give "A", CR LF, "B|x/y"; with no paths the text
  // ends at the bar, ready for a caller to append them.
  bytes += kPartSeparator;
  bytes += rt::Join(paths, kPathSeparator);
  return bytes;
}

ListFileParts SplitListFile(std::string_view bytes) {
  std::string_view text = bytes.substr(0, bytes.find('\0'));
  std::size_t bar = rt::FindSeparator(text, kPartSeparator);
  if (bar == std::string_view::npos) return {};
  std::string_view names = text.substr(0, bar);
  std::size_t end = rt::FindSeparator(text, kPartSeparator, bar + 1);
  std::string_view paths =
      end == std::string_view::npos ? text.substr(bar + 1) : text.substr(bar + 1, end - bar - 1);
  // The CR has to go first: only then is a lead byte that stood before it the last byte, where the
  // next test looks.
  if (!names.empty() && names.back() == '\r') names.remove_suffix(1);
  // Half a character left at the end (it stood before that CR) is dropped:
  // written back before the "|", it would pair with it and hide the paths.
  if (rt::EndsInLoneLeadByte(names)) names.remove_suffix(1);
  if (!paths.empty() && paths.back() == '/') paths.remove_suffix(1);
  return {std::string(names), std::string(paths), true};
}

std::vector<std::string> DivideNames(std::string_view names) {
  return Divide(names, kNameSeparator);
}

std::vector<std::string> DividePaths(std::string_view paths) {
  return Divide(paths, kPathSeparator);
}

ListFileContents DecodeListFile(std::string_view bytes) {
  ListFileParts parts = SplitListFile(bytes);
  return {DivideNames(parts.names), DividePaths(parts.paths)};
}
