#pragma once
// Files and folders as the handlers see them: code-page-936 paths.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Folder of the running executable, without a final "\".
std::string ProgramDirectory();
// The executable's file name without its folder ("x.exe" for "C:\dir\x.exe").
std::string ExecutableFileName();
// Windows system directory and temporary-files directory, each ending in "\".
std::string SystemDirectory();
std::string TempDirectory();
// The user's own local application-data folder, ending in "\" (made when
// missing); empty when the shell knows none.
std::string LocalAppDataDirectory();

bool FileExists(const std::string& path);

// Reads a whole file; nothing when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes);

// Writes bytes to a file under a temporary name beside it and then moves it
// into place, so a failed write never leaves a truncated file under `path`.
// With replace false an existing file is left alone and the call fails; a
// read-only file is never replaced.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool replace);

// Moves a file that can serve no more to "<path>.bad" beside it, over an older
// file of that name, so what it held stays for the user. False when it could
// not be moved; it is then where it was.
bool SetFileAside(const std::string& path);

// Deletes what writes of these targets (full paths) left behind when their
// process was ended midway: files named "<target>.~<digits>.tmp" beside each
// target, and no other file.
void RemoveStaleTemporaryFiles(const std::vector<std::string>& targets);

}  // namespace rt
