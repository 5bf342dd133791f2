#pragma once
// The display-name and path-joining rules of the playlist, free of Windows
// headers. Texts are code-page-936 bytes; a "\" that is the second byte of
// a double-byte character is no separator.
#include <string>
#include <string_view>

// The part of `path` after its last "\" (all of it when there is none), less
// its last four bytes. A cut that would leave half of a double-byte character
// drops that half too, so a name never ends in a lone lead byte.
std::string DisplayName(std::string_view path);

// folder + "\" + name; a folder that already ends in a "\" gets none more.
std::string JoinFolderAndName(std::string_view folder, std::string_view name);
