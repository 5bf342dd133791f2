/*
 * Checks the life of the settings file around a first start: the built-in image is deciphered,
 * written where no file exists, and then read and changed through the settings store. A file that
 * cannot serve is first moved aside to a ".bad" name, which frees the path for the defaults. The
 * order matters, because the defaults are not written over an existing file, even a damaged one. A
 * stored fixture also holds the on-disk format fixed.
 */
#include "settings/default_settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/enciphered_file.h"
#include "settings/default_settings_content.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "tests/support/enciphered_files.h"
#include "tests/support/fixture_path.h"

namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;
using test::WritePlain;

TEST(DefaultSettingsImage, DeciphersUnderTheSettingsPassword) {
  std::string_view image = DefaultSettingsImage();
  ASSERT_FALSE(image.empty()) << "the image is not among the program's resources";
  // The result is an optional, so a failed decipherment compares unequal to the expected text and
  // fails here. The next check needs the opposite: another password must give no content at all.
  EXPECT_EQ(rt::DecipherContent(image, SettingsPassword()),
            std::string(settings::kDefaultSettingsContent));
  EXPECT_FALSE(rt::DecipherContent(image, "abcd12345678901"));
}

TEST(DefaultSettingsImage, FirstStartReadsAudibleVolumeAndEveryKey) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  ASSERT_TRUE(WriteDefaultSettingsIfMissing(path));
  EXPECT_EQ(ReadBytes(path), std::string(DefaultSettingsImage()));
  EXPECT_EQ(ReadSetting(path, SettingsPassword(), "main", "voice"), "80");
  // Only presence is checked for these keys, so their default values may change without touching
  // this test, while the volume is held to exactly 80.
  for (const char* key : {"start", "ms", "yc_xdx", "yc_qb", "pf"}) {
    EXPECT_FALSE(ReadSetting(path, SettingsPassword(), "main", key).empty()) << key;
  }
}

TEST(DefaultSettingsImage, ExistingFile_IsNeverReplaced) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  // A file of zero bytes counts as existing just as a damaged one does. Dealing with such files is
  // left to SetAsideUnusableSettings.
  for (const std::string& bytes : {std::string(), std::string("damaged")}) {
    ASSERT_TRUE(WriteBytes(path, bytes));
    EXPECT_FALSE(WriteDefaultSettingsIfMissing(path));
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

// A settings file as users have it on disk, made once by the enciphered-file
// code of the first release under the build's default password. It is never
// made again: a change of header, key derivation or cipher that cannot read
// it would orphan every user's settings.
constexpr char kCommittedFilePassword[] = "sona20101218105";
constexpr char kCommittedFileContent[] =
    "[main]\r\nstart=n\r\nms=3\r\nvoice=65\r\nyc_xdx=y\r\nyc_qb=n\r\npf=7\r\n";

TEST(CommittedSettingsFile, StillDeciphersAndServesReadsAndWrites) {
  std::optional<std::string> stored = ReadBytes(test::FixturePath("playerset_format1.ini"));
  ASSERT_TRUE(stored.has_value()) << "the fixture is missing";
  EXPECT_EQ(rt::DecipherContent(*stored, kCommittedFilePassword), std::string(kCommittedFileContent));

  TempFolder dir;
  const std::string path = dir.File("playerset.ini");
  // Works on a copy, since WriteSetting changes the file and the fixture must keep its original
  // bytes.
  ASSERT_TRUE(WriteBytes(path, *stored));
  EXPECT_EQ(ReadSetting(path, kCommittedFilePassword, "main", "voice"), "65");
  EXPECT_TRUE(WriteSetting(path, kCommittedFilePassword, "main", "voice", "30"));
  EXPECT_EQ(ReadSetting(path, kCommittedFilePassword, "main", "voice"), "30");
  // A key that was not written keeps its value through the deciphering and enciphering of the
  // whole file.
  EXPECT_EQ(ReadSetting(path, kCommittedFilePassword, "main", "pf"), "7");
}

TEST(SetAsideUnusableSettings, FileThatCannotServe_IsMovedAsideForTheDefaults) {
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nothing: no file at all
    bool setAside;
  };
  const std::string image(DefaultSettingsImage());
  const std::string otherPassword = *rt::EncipherContent("[main]\r\nvoice=5\r\n", "abcd12345678901");
  const std::string emptyContent = *rt::EncipherContent("", SettingsPassword());
  const std::string usable = *rt::EncipherContent("[main]\r\nvoice=5\r\n", SettingsPassword());
  const Case cases[] = {
      {"damaged", std::string("not enciphered at all\r\n"), true},
      {"zero bytes", std::string(), true},
      {"another password", otherPassword, true},
      {"enciphered, holding nothing", emptyContent, true},
      {"cut short", image.substr(0, image.size() - 1), true},
      {"usable", usable, false},
      {"missing", std::nullopt, false},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string path = dir.File("playerset.ini");
    const std::string aside = path + ".bad";
    // An older ".bad" file is already there in each case, so moving a file aside must replace it,
    // and a case that moves nothing must leave it alone.
    ASSERT_TRUE(WriteBytes(aside, "an older one"));
    if (c.bytes) {
      ASSERT_TRUE(WriteBytes(path, *c.bytes));
    }

    EXPECT_EQ(SetAsideUnusableSettings(path), c.setAside) << c.what;
    EXPECT_EQ(ReadBytes(aside), c.setAside ? c.bytes : std::string("an older one")) << c.what;
    // The defaults are written exactly when the path is free: after a file was set aside, or when
    // there was none. The volume is then 80, while the usable file keeps its 5.
    EXPECT_EQ(WriteDefaultSettingsIfMissing(path), c.setAside || !c.bytes) << c.what;
    const char* voice = c.bytes && !c.setAside ? "5" : "80";
    EXPECT_EQ(ReadSetting(path, SettingsPassword(), "main", "voice"), voice) << c.what;
    // Whatever the starting state, the path must end up with a file that accepts a write.
    EXPECT_TRUE(WriteSetting(path, SettingsPassword(), "main", "voice", "33")) << c.what;
  }
}

TEST(SetAsideUnusableSettings, FileHeldByAnotherProgram_StaysWhereItIs) {
  TempFolder dir;
  const std::string path = dir.File("playerset.ini");
  ASSERT_TRUE(WriteBytes(path, "damaged"));
  test::HeldFile held(path);
  ASSERT_TRUE(held.held());
  EXPECT_FALSE(SetAsideUnusableSettings(path));
  // The hold is released before the bytes are compared, so that the open file cannot disturb the
  // read.
  held.Release();
  EXPECT_EQ(ReadBytes(path), std::string("damaged"));
  EXPECT_FALSE(rt::FileExists(path + ".bad"));
}

}  // namespace
