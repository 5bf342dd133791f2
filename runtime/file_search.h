#pragma once
// The file search by pattern: one bare file name at a time, in the order the
// file system returns them, folders left out. The search is closed when the
// object goes, on every way out of its caller.
#include <windows.h>

#include <string>

#include "runtime/handles.h"

namespace rt {

class FileSearch {
 public:
  // Starts the search for `pattern` (a folder followed by "\*.mp3", say).
  explicit FileSearch(const std::string& pattern);
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;

  // The next matching file name, or the empty text when there are no more.
  std::string Next();

 private:
  // data_ before find_: FindFirstFileA fills it while find_ is initialised.
  WIN32_FIND_DATAA data_{};
  OwnedFind find_;
  bool havePending_ = false;  // data_ holds a match not yet handed out
};

}  // namespace rt
