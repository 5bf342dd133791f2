/*
 * Each call is complete in itself: it fills in the path, opens the enciphered file under the
 * password, lets the rules of settings_lines walk it through an EncipheredLines cursor, and closes
 * it. Nothing is kept between calls, so a later read sees whatever the file holds by then.
 */
#include "settings/settings_store.h"

#include <string_view>

#include "runtime/enciphered_file.h"
#include "runtime/text.h"
#include "runtime/win_api.h"
#include "settings/settings_lines.h"

namespace {

// With a reported length of 10 the view covers those 10 characters; with 300, which is not below
// 256, it is empty and "a.ini" becomes "\a.ini".
std::string CompletePath(const std::string& path) {
  char dir[256] = {};
  UINT n = win::api().GetWindowsDirectoryA(dir, sizeof dir);
  // A result past the buffer is the size it would need: no directory then.
  std::string_view windowsDirectory(dir, n < sizeof dir ? n : 0);
  return settings::CompletedPath(path, windowsDirectory);
}

// The settings rules' view of an open enciphered file.
class EncipheredLines final : public rt::LineCursor {
 public:
  // Borrows the open file: the caller closes it, and the cursor must not be used after that.
  explicit EncipheredLines(int file) : file_(file) {}
  bool AtEnd() const override { return rt::EncipheredAtEnd(file_); }
  std::string ReadLine() override { return rt::EncipheredReadLine(file_); }
  std::size_t Position() const override { return rt::EncipheredPosition(file_); }
  void SetPosition(std::size_t position) override { rt::EncipheredSetPosition(file_, position); }
  void SeekEnd() override { rt::EncipheredSeekEnd(file_); }
  void Delete(std::size_t count) override { rt::EncipheredDelete(file_, count); }
  void InsertLine(std::string_view text) override { rt::EncipheredInsertLine(file_, text); }

 private:
  int file_;
};

}  // namespace

std::string ReadSetting(const std::string& path, const std::string& password,
                        const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
  int file = rt::OpenEncipheredFile(CompletePath(path), password, rt::CipherMode::Read);
  // The caller's default is not used here; it covers only a missing section or key.
  if (file == 0) return std::string();
  EncipheredLines lines(file);
  std::string result = settings::FindSetting(lines, section, key, defaultValue);
  rt::CloseEncipheredFile(file);
  return result;
}

bool WriteSetting(const std::string& path, const std::string& password,
                  const std::string& section, const std::string& key, const std::string& value) {
  if (rt::Trim(path).empty() || rt::Trim(section).empty() || rt::Trim(key).empty() ||
      rt::Trim(value).empty()) {
    return false;
  }
  int file = rt::OpenEncipheredFile(CompletePath(path), password, rt::CipherMode::ReadWrite);
  if (file == 0) return false;
  EncipheredLines lines(file);
  settings::StoreSetting(lines, section, key, value);
  // StoreSetting returns nothing, so success is judged by the close alone.
  return rt::CloseEncipheredFile(file);
}
