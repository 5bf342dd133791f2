#pragma once
// Where the media tests find their files: the committed MP3 fixtures, and a
// scratch folder for files a test makes itself.
#include <string>

namespace media_test {

// The fixture's path as Wine sees it (the source tree lies under Z:).
std::string FixturePath(const std::string& name);

// A scratch folder under the temp directory, removed with what it holds.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Writes bytes to a file of the folder and returns its full path.
  std::string Write(const std::string& name, const std::string& bytes);
  std::string Copy(const std::string& from, const std::string& name);
  std::string PathOf(const std::string& name) const { return dir_ + "\\" + name; }

 private:
  std::string dir_;
};

std::string ReadFile(const std::string& path);

}  // namespace media_test
