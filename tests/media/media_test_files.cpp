/*
 * Gives the media tests fixture paths, whole-file reads and a scratch folder that lives as long as
 * its ScratchDir object. Files put there through Write or Copy go away with the folder in the
 * destructor, so a path they return must not outlive the object.
 */
#include "tests/media/media_test_files.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/fixture_path.h"

namespace media_test {

std::string FixturePath(const std::string& name) { return test::FixturePath(name); }

ScratchDir::ScratchDir() {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::ostringstream name;
  // The process id keeps parallel test runs apart and the counter keeps objects in one run apart,
  // such as ..._4120_0 and ..._4120_1.
  name << temp << "sonavel_media_" << GetCurrentProcessId() << "_" << counter++;
  dir_ = name.str();
  CreateDirectoryA(dir_.c_str(), nullptr);
}

ScratchDir::~ScratchDir() {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir_ + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(PathOf(found.cFileName).c_str());
      }
    } while (FindNextFileA(search, &found));
    // An open search would hold the folder and keep it from being removed.
    FindClose(search);
  }
  RemoveDirectoryA(dir_.c_str());
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) {
  const std::string path = PathOf(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ScratchDir::Copy(const std::string& from, const std::string& name) {
  return Write(name, ReadFile(from));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace media_test
