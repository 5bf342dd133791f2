#pragma once
// The list file's bytes, free of Windows headers: the display names joined by
// CR LF, one "|", then the paths joined by "/". Texts are code-page-936 bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A list file far larger than any playlist is not read at all.
inline constexpr std::size_t kMaxListFileBytes = std::size_t{64} << 20;

struct ListFileContents {
  std::vector<std::string> names;
  std::vector<std::string> paths;
};

std::string EncodeListFile(const std::vector<std::string>& names,
                           const std::vector<std::string>& paths);

// The two parts of a list file's text, before they are divided.
struct ListFileParts {
  std::string names;
  std::string paths;
  bool separated = false;  // the text held its "|": a list file, though maybe empty
};

// Reads leniently: the text ends at the first zero byte; the first "|" ends
// the names part and the paths part runs to the next "|" or the end; a CR
// right before the first "|" and a "/" at the very end are dropped, and so is
// a lead byte left alone at the end of the names part. A "|" or
// "\" that is the second byte of a double-byte character separates nothing;
// a lead byte followed by a byte that cannot end a character (a CR, a "/")
// stands alone, so half a character never hides the separator behind it.
// A text with no "|" gives two empty parts and is not separated.
ListFileParts SplitListFile(std::string_view bytes);

// The names part divided at every CR LF, or the paths part at every "/";
// an empty part gives none.
std::vector<std::string> DivideNames(std::string_view names);
std::vector<std::string> DividePaths(std::string_view paths);

ListFileContents DecodeListFile(std::string_view bytes);
