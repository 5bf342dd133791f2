/*
 * Runs the settings store on real enciphered files in temporary folders: content is enciphered to
 * disk, changed or read through the store, and deciphered again for comparison. Writes must either
 * succeed completely or return false and leave the old bytes as they were. Reads have no error
 * result, so a file that does not open shows only as empty text. The last tests replace a Windows
 * function to steer where a bare file name leads.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/win_api.h"
#include "tests/settings/setting_cases.h"
#include "tests/support/enciphered_files.h"

namespace {

using settings_test::ReadCase;
using settings_test::ReadCases;
using settings_test::WriteCase;
using settings_test::WriteCases;
using test::ReadBytes;
using test::ReadPlain;
using test::TempFolder;
using test::WriteBytes;
using test::WritePlain;

// The same password must be used to prepare, change and check a file. The tests that need a
// failure use a different one.
const std::string kPassword = "abcd12345678901";

TEST(WriteSetting, StoresExactlyTheLinesTheRulesGive) {
  for (const WriteCase& c : WriteCases()) {
    TempFolder dir;
    std::string path = dir.File("playerset.ini");
    // A null content means that the file must not exist, so nothing is written and WriteSetting
    // has to create it. Empty text instead gives an enciphered file that holds nothing.
    if (c.before != nullptr) {
      ASSERT_TRUE(WritePlain(path, c.before, kPassword)) << c.name;
    }
    EXPECT_TRUE(WriteSetting(path, kPassword, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadPlain(path, kPassword), std::string(c.after)) << c.name;
  }
}

// Path, section, key and value are each tried empty or blank while the other three are valid, so a
// refusal can come only from that one argument.
TEST(WriteSetting, BlankArguments_ReturnFalseAndTouchNothing) {
  struct Case {
    const char* path;  // nullptr: the test's file
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {nullptr, "main", "ms", ""}, {nullptr, "main", "ms", " "},   {nullptr, "main", "", "1"},
      {nullptr, "main", "\t", "1"}, {nullptr, "", "ms", "1"},      {nullptr, "  ", "ms", "1"},
      {"", "main", "ms", "1"},      {" ", "main", "ms", "1"},
  };
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  ASSERT_TRUE(WritePlain(path, "[main]\r\nms=2\r\n", kPassword));
  std::optional<std::string> before = ReadBytes(path);
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteSetting(c.path ? c.path : path, kPassword, c.section, c.key, c.value))
        << "[" << c.section << "] " << c.key << "=" << c.value;
    // Compares the enciphered bytes and not the text, so even a rewrite with the same settings
    // would be noticed if it changed the file.
    EXPECT_EQ(ReadBytes(path), before);
  }
  std::string missing = dir.File("missing.ini");
  // A refused call must not leave a new file behind either, so the arguments have to be checked
  // before anything is created.
  EXPECT_FALSE(WriteSetting(missing, kPassword, "main", "ms", " "));
  EXPECT_FALSE(rt::FileExists(missing));
}

TEST(WriteSetting, UndecipherableFile_ReturnsFalseAndIsNeverOverwritten) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  std::optional<std::string> other = rt::EncipherContent("[main]\r\nms=2\r\n", "wxyz00000000000");
  ASSERT_TRUE(other);
  // The first content is plain text that was never enciphered, the second is enciphered under
  // another password. Treating either as an empty file would wipe the user's settings on the next
  // write.
  for (const std::string& bytes : {std::string("[main]\r\nms=2\r\n"), *other}) {
    ASSERT_TRUE(WriteBytes(path, bytes));
    EXPECT_FALSE(WriteSetting(path, kPassword, "main", "ms", "3"));
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

TEST(WriteSetting, FailedWriteBack_ReturnsFalseAndKeepsTheOldFile) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  ASSERT_TRUE(WritePlain(path, "[main]\r\nms=2\r\n", kPassword));
  std::optional<std::string> before = ReadBytes(path);
  std::string staging = test::StagingPathOf(path);
  // A folder with the staging file's name stands in the way, so the new content cannot be written
  // there. This forces a failure after the old file has been read and before it is replaced.
  ASSERT_TRUE(CreateDirectoryA(staging.c_str(), nullptr));
  EXPECT_FALSE(WriteSetting(path, kPassword, "main", "ms", "3"));
  // Removed again so that the temporary folder holds nothing unexpected when it is cleaned up.
  RemoveDirectoryA(staging.c_str());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms"), "2");
}

TEST(WriteSetting, ReadOnlyFile_ReturnsFalseKeepsItAndLeavesNoTemporary) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  ASSERT_TRUE(WritePlain(path, "[main]\r\nms=2\r\n", kPassword));
  std::optional<std::string> before = ReadBytes(path);
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteSetting(path, kPassword, "main", "ms", "3"));
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms"), "2") << "still read as ever";
  // Windows refuses to delete a read-only file, so the attribute is cleared before the temporary
  // folder goes.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(rt::FileExists(test::StagingPathOf(path)));
}

TEST(WriteSetting, FolderThatDoesNotExist_ReturnsFalse) {
  TempFolder dir;
  EXPECT_FALSE(WriteSetting(dir.File("no\\such\\playerset.ini"), kPassword, "main", "ms", "3"));
}

TEST(ReadSetting, FindsValuesExactlyAsTheRulesSay) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  for (const ReadCase& c : ReadCases()) {
    // Each row overwrites the same file, so no content of an earlier row is left for the next one.
    ASSERT_TRUE(WritePlain(path, c.content, kPassword)) << c.name;
    EXPECT_EQ(ReadSetting(path, kPassword, c.section, c.key, c.defaultValue), c.expected)
        << c.name;
  }
}

// Covers a missing file, one that is not enciphered and a wrong password. Each gives "" and not
// "d", so a caller can rely on the default only when the file opens and the key is absent.
TEST(ReadSetting, FileThatDoesNotOpen_GivesEmptyTextNotTheDefault) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "d"), "");
  ASSERT_TRUE(WriteBytes(path, "[main]\r\nms=1\r\n"));
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "d"), "");
  ASSERT_TRUE(WritePlain(path, "[main]\r\nms=1\r\n", kPassword));
  EXPECT_EQ(ReadSetting(path, "wxyz00000000000", "main", "ms", "d"), "");
  // The same file with the right password gives its value, so the empty text just before came from
  // the password alone.
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "d"), "1");
}

TEST(SettingsStore, WrittenValues_ReadBack) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  const char* keys[] = {"start", "ms", "voice", "yc_xdx", "yc_qb", "pf"};
  const char* values[] = {"n", "5", "100", "y", "n", "23"};
  // The file does not exist at first, so the first write creates it and the other five add their
  // keys to the same section.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(WriteSetting(path, kPassword, "main", keys[i], values[i]));
  ASSERT_TRUE(WriteSetting(path, kPassword, "main", "voice", "7"));
  // Keeps the expected values in step with the second write, so the loop also shows that replacing
  // one value leaves the other five alone.
  values[2] = "7";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadSetting(path, kPassword, "main", keys[i]), values[i]);
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "x"), "5");
}

// A path without any "\" lies in the Windows directory.
std::string gWindowsDirectory;

// Like the real function, returns the needed size with the terminator when the buffer is too
// small, and otherwise the length without it.
UINT WINAPI FakeWindowsDirectory(LPSTR buffer, UINT size) {
  if (gWindowsDirectory.size() >= size) return static_cast<UINT>(gWindowsDirectory.size() + 1);
  gWindowsDirectory.copy(buffer, gWindowsDirectory.size());
  // std::string::copy writes no terminator, so it is added here. The size check above leaves room
  // for it.
  buffer[gWindowsDirectory.size()] = '\0';
  return static_cast<UINT>(gWindowsDirectory.size());
}

class BarePath : public ::testing::Test {
 protected:
  // Puts the function table back, so that later tests do not resolve bare names into a temporary
  // folder that is gone.
  void TearDown() override { win::ResetApi(); }
};

TEST_F(BarePath, FileNameAlone_IsCompletedWithTheWindowsDirectory) {
  TempFolder dir;
  gWindowsDirectory = " " + dir.path() + "  ";  // blanks around it are trimmed
  win::api().GetWindowsDirectoryA = &FakeWindowsDirectory;
  ASSERT_TRUE(WriteSetting("bare.ini", kPassword, "main", "ms", "2"));
  // Reading the file by its full path proves where the bare name led. The store alone could not
  // show it, since its own read resolves the name in the same way.
  EXPECT_EQ(ReadPlain(dir.File("bare.ini"), kPassword), std::string("[main]\r\nms=2\r\n"));
  EXPECT_EQ(ReadSetting("bare.ini", kPassword, "main", "ms"), "2");
  // A path with a "\" is taken as it stands.
  EXPECT_EQ(ReadSetting(dir.File("bare.ini"), kPassword, "main", "ms"), "2");
}

}  // namespace
