#pragma once
// Files for tests: fresh temporary folders, and whole files read and written
// straight through Win32, so that what a test puts on disk or reads back does
// not go through the file code it tests.
#include <optional>
#include <string>
#include <string_view>

namespace test {

// Writes `bytes` as the whole file at `path`, replacing a file that is there.
// False when the file could not be written in full.
bool WriteBytes(const std::string& path, std::string_view bytes);
// The whole file at `path`; nothing when it is missing or cannot be read.
std::optional<std::string> ReadBytes(const std::string& path);

// Makes the file at `path` `size` bytes long, keeping what it holds up to
// there; a file that grows gets an end of zeros. False when that fails.
bool SetFileSize(const std::string& path, long long size);

// Holds a file open and shares nothing, as another program can: while it is
// held the file can be neither read, replaced, moved nor deleted.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path);
  ~HeldFile() { Release(); }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  bool held() const { return handle_ != nullptr; }
  void Release();

 private:
  void* handle_ = nullptr;
};

// Removes a folder with everything below it, read-only files too.
void RemoveTree(const std::string& folder);

// A fresh folder under the temporary directory for one test, removed with
// everything in it afterwards.
class TempFolder {
 public:
  // `kind` names the folder after the tests that use it.
  explicit TempFolder(const char* kind = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }  // without a final "\"
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  // Writes a file of the folder and returns its full path; a write that
  // fails fails the test.
  std::string Write(const std::string& name, std::string_view bytes) const;

 private:
  std::string path_;
};

// A temporary folder that TMP and TEMP name while it lives, so the temporary
// files the code under test makes are this test's alone. The variables are
// put back as they were before the folder goes.
class PrivateTempFolder : public TempFolder {
 public:
  explicit PrivateTempFolder(const char* kind = "private_temp");
  ~PrivateTempFolder();

 private:
  std::optional<std::string> oldTmp_, oldTemp_;
};

// The name under which an atomic write of `path` stages its bytes. A folder
// of that name makes the next atomic write of `path` fail.
std::string StagingPathOf(const std::string& path);

}  // namespace test
