#include "runtime/file_search.h"

namespace rt {

FileSearch::FileSearch(const std::string& pattern)
    : find_(FindFirstFileA(pattern.c_str(), &data_)) {
  havePending_ = static_cast<bool>(find_);
}

std::string FileSearch::Next() {
  while (havePending_) {
    std::string name = data_.cFileName;
    bool folder = (data_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    havePending_ = FindNextFileA(find_.get(), &data_) != 0;
    // Only files are yielded, as the platform's file search does by default.
    if (!folder && !name.empty()) return name;
  }
  find_.reset();  // done: nothing stays open behind the last name
  return {};
}

}  // namespace rt
