#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/win_api.h"
#include "tests/support/enciphered_files.h"

namespace {

using test::ReadBytes;
using test::ReadPlain;
using test::TempFolder;
using test::WriteBytes;
using test::WritePlain;

const std::string kPassword = "abcd12345678901";

// Plain content before (nullptr: no file), the call, and the plain content after.
struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST(WriteSetting, StoresExactlyTheLinesTheRulesGive) {
  const WriteCase cases[] = {
      {"missing file", nullptr, "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"empty file", "", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"no such section: appended", "[other]\r\na=1\r\n", "main", "ms", "3",
       "[other]\r\na=1\r\n[main]\r\nms=3\r\n"},
      {"present key: replaced in place", "[main]\r\nstart=y\r\nms=1\r\nvoice=5\r\n", "main", "ms",
       "3", "[main]\r\nstart=y\r\nms=3\r\nvoice=5\r\n"},
      {"blanks around the key stay", "[main]\r\n ms =1\r\nvoice=5\r\n", "main", "ms", "3",
       "[main]\r\n ms =3\r\nvoice=5\r\n"},
      {"three parts: whole line replaced", "[main]\r\nms=1=2\r\n", "main", "ms", "3",
       "[main]\r\nms=3\r\n"},
      {"first of two lines for the key", "[main]\r\nms=1\r\nms=2\r\n", "main", "ms", "3",
       "[main]\r\nms=3\r\nms=2\r\n"},
      {"missing key: before the next section", "[main]\r\nstart=y\r\n[other]\r\nx=1\r\n", "main",
       "ms", "3", "[main]\r\nstart=y\r\nms=3\r\n[other]\r\nx=1\r\n"},
      {"missing key: before the file's last line", "[main]\r\nstart=y\r\nvoice=5\r\n", "main",
       "ms", "3", "[main]\r\nstart=y\r\nms=3\r\nvoice=5\r\n"},
      {"section line is the last line", "[main]\r\n", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"section in capitals", "[MAIN]\r\nms=1\r\n", "main", "ms", "3", "[MAIN]\r\nms=3\r\n"},
      {"blank before [: not the section", " [main]\r\nms=1\r\n", "main", "ms", "3",
       " [main]\r\nms=1\r\n[main]\r\nms=3\r\n"},
      {"key in capitals is another key", "[main]\r\nMS=1\r\n", "main", "ms", "3",
       "[main]\r\nms=3\r\nMS=1\r\n"},
      {"key lines before the first section", "ms=1\r\n[main]\r\nvoice=5\r\n", "main", "ms", "3",
       "ms=1\r\n[main]\r\nms=3\r\nvoice=5\r\n"},
      {"key in another section", "[other]\r\nms=1\r\n[main]\r\n", "main", "ms", "3",
       "[other]\r\nms=1\r\n[main]\r\nms=3\r\n"},
      {"second section line of main never reached", "[main]\r\na=1\r\n[x]\r\n[main]\r\nms=1\r\n",
       "main", "ms", "3", "[main]\r\na=1\r\nms=3\r\n[x]\r\n[main]\r\nms=1\r\n"},
      {"double-byte value", "[main]\r\nname=a\r\n", "main", "name", "中文", "[main]\r\nname=中文\r\n"},
      // A rewrite removes exactly the line end the line had.
      {"LF line ends", "[main]\nms=1\nvoice=5\n", "main", "ms", "3", "[main]\nms=3\r\nvoice=5\n"},
      {"CR line ends", "[main]\rms=1\rvoice=5\r", "main", "ms", "3", "[main]\rms=3\r\nvoice=5\r"},
      {"last line without line end", "[main]\r\nms=1", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      // A line added at the end never joins a last line that has no line end.
      {"section line last, no line end", "[main]", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"no section, last line without end", "x=1", "main", "ms", "3", "x=1\r\n[main]\r\nms=3\r\n"},
      {"no section, last line ends in LF", "x=1\n", "main", "ms", "3", "x=1\n[main]\r\nms=3\r\n"},
  };
  for (const WriteCase& c : cases) {
    TempFolder dir;
    std::string path = dir.File("playerset.ini");
    if (c.before != nullptr) {
      ASSERT_TRUE(WritePlain(path, c.before, kPassword)) << c.name;
    }
    EXPECT_TRUE(WriteSetting(path, kPassword, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(ReadPlain(path, kPassword), std::string(c.after)) << c.name;
  }
}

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
    EXPECT_EQ(ReadBytes(path), before);
  }
  std::string missing = dir.File("missing.ini");
  EXPECT_FALSE(WriteSetting(missing, kPassword, "main", "ms", " "));
  EXPECT_FALSE(rt::FileExists(missing));
}

TEST(WriteSetting, UndecipherableFile_ReturnsFalseAndIsNeverOverwritten) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  std::optional<std::string> other = rt::EncipherContent("[main]\r\nms=2\r\n", "wxyz00000000000");
  ASSERT_TRUE(other);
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
  ASSERT_TRUE(CreateDirectoryA(staging.c_str(), nullptr));
  EXPECT_FALSE(WriteSetting(path, kPassword, "main", "ms", "3"));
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
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_FALSE(rt::FileExists(test::StagingPathOf(path)));
}

TEST(WriteSetting, FolderThatDoesNotExist_ReturnsFalse) {
  TempFolder dir;
  EXPECT_FALSE(WriteSetting(dir.File("no\\such\\playerset.ini"), kPassword, "main", "ms", "3"));
}

struct ReadCase {
  const char* name;
  const char* content;
  const char* section;
  const char* key;
  const char* defaultValue;
  const char* expected;
};

TEST(ReadSetting, FindsValuesExactlyAsTheRulesSay) {
  const ReadCase cases[] = {
      {"plain value", "[main]\r\nstart=y\r\nms=3\r\n", "main", "ms", "d", "3"},
      {"value kept untrimmed", "[main]\r\nms= 3 \r\n", "main", "ms", "", " 3 "},
      {"key trimmed", "[main]\r\n\t ms  =3\r\n", "main", "ms", "", "3"},
      {"empty value", "[main]\r\nms=\r\n", "main", "ms", "d", ""},
      {"three parts skipped for a later line", "[main]\r\nms=1=2\r\nms=5\r\n", "main", "ms", "d",
       "5"},
      {"three parts only", "[main]\r\nms=1=2\r\n", "main", "ms", "d", "d"},
      {"first line wins", "[main]\r\nms=1\r\nms=2\r\n", "main", "ms", "d", "1"},
      {"missing key", "[main]\r\nstart=y\r\n", "main", "ms", "d", "d"},
      {"missing section", "[other]\r\nms=1\r\n", "main", "ms", "d", "d"},
      {"empty file", "", "main", "ms", "d", "d"},
      {"section line in capitals", "[MAIN]\r\nms=1\r\n", "main", "ms", "", "1"},
      {"section argument in capitals", "[main]\r\nms=1\r\n", "MAIN", "ms", "", "1"},
      {"blank before [: not the section", " [main]\r\nms=1\r\n", "main", "ms", "d", "d"},
      {"blank after ]: not the section", "[main] \r\nms=1\r\n", "main", "ms", "d", "d"},
      {"any section line ends the section", "[main]\r\nx=1\r\n [other]\r\nms=3\r\n", "main", "ms",
       "d", "d"},
      {"key in capitals is another key", "[main]\r\nMS=3\r\n", "main", "ms", "d", "d"},
      {"key lines before the first section", "ms=1\r\n[main]\r\n", "main", "ms", "d", "d"},
      {"key in another section", "[other]\r\nms=1\r\n[main]\r\nvoice=3\r\n", "main", "ms", "d",
       "d"},
      {"empty section name looks for []", "[]\r\nms=1\r\n", "", "ms", "d", "1"},
      {"lines without = skipped", "[main]\r\njunk\r\n\r\nms=4\r\n", "main", "ms", "d", "4"},
      {"LF line ends", "[main]\nms=2\n", "main", "ms", "d", "2"},
      {"last line without line end", "[main]\r\nms=2", "main", "ms", "d", "2"},
      {"double-byte value", "[main]\r\nname=中文\r\n", "main", "name", "", "中文"},
  };
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  for (const ReadCase& c : cases) {
    ASSERT_TRUE(WritePlain(path, c.content, kPassword)) << c.name;
    EXPECT_EQ(ReadSetting(path, kPassword, c.section, c.key, c.defaultValue), c.expected)
        << c.name;
  }
}

TEST(ReadSetting, FileThatDoesNotOpen_GivesEmptyTextNotTheDefault) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "d"), "");
  ASSERT_TRUE(WriteBytes(path, "[main]\r\nms=1\r\n"));
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "d"), "");
  ASSERT_TRUE(WritePlain(path, "[main]\r\nms=1\r\n", kPassword));
  EXPECT_EQ(ReadSetting(path, "wxyz00000000000", "main", "ms", "d"), "");
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "d"), "1");
}

TEST(SettingsStore, WrittenValues_ReadBack) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  const char* keys[] = {"start", "ms", "voice", "yc_xdx", "yc_qb", "pf"};
  const char* values[] = {"n", "5", "100", "y", "n", "23"};
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(WriteSetting(path, kPassword, "main", keys[i], values[i]));
  ASSERT_TRUE(WriteSetting(path, kPassword, "main", "voice", "7"));
  values[2] = "7";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ReadSetting(path, kPassword, "main", keys[i]), values[i]);
  EXPECT_EQ(ReadSetting(path, kPassword, "main", "ms", "x"), "5");
}

// A path without any "\" lies in the Windows directory.
std::string gWindowsDirectory;

UINT WINAPI FakeWindowsDirectory(LPSTR buffer, UINT size) {
  if (gWindowsDirectory.size() >= size) return static_cast<UINT>(gWindowsDirectory.size() + 1);
  gWindowsDirectory.copy(buffer, gWindowsDirectory.size());
  buffer[gWindowsDirectory.size()] = '\0';
  return static_cast<UINT>(gWindowsDirectory.size());
}

class BarePath : public ::testing::Test {
 protected:
  void TearDown() override { win::ResetApi(); }
};

TEST_F(BarePath, FileNameAlone_IsCompletedWithTheWindowsDirectory) {
  TempFolder dir;
  gWindowsDirectory = " " + dir.path() + "  ";  // blanks around it are trimmed
  win::api().GetWindowsDirectoryA = &FakeWindowsDirectory;
  ASSERT_TRUE(WriteSetting("bare.ini", kPassword, "main", "ms", "2"));
  EXPECT_EQ(ReadPlain(dir.File("bare.ini"), kPassword), std::string("[main]\r\nms=2\r\n"));
  EXPECT_EQ(ReadSetting("bare.ini", kPassword, "main", "ms"), "2");
  // A path with a "\" is taken as it stands.
  EXPECT_EQ(ReadSetting(dir.File("bare.ini"), kPassword, "main", "ms"), "2");
}

}  // namespace
