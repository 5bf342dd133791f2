#include "settings/default_settings.h"

#include <gtest/gtest.h>

#include "runtime/enciphered_file.h"
#include "settings/default_settings_content.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;

TEST(DefaultSettingsImage, DeciphersUnderTheSettingsPassword) {
  std::string_view image = DefaultSettingsImage();
  ASSERT_FALSE(image.empty()) << "the image is not among the program's resources";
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
  for (const char* key : {"start", "ms", "yc_xdx", "yc_qb", "pf"}) {
    EXPECT_FALSE(ReadSetting(path, SettingsPassword(), "main", key).empty()) << key;
  }
}

TEST(DefaultSettingsImage, ExistingFile_IsNeverReplaced) {
  TempFolder dir;
  std::string path = dir.File("playerset.ini");
  for (const std::string& bytes : {std::string(), std::string("damaged")}) {
    ASSERT_TRUE(WriteBytes(path, bytes));
    EXPECT_FALSE(WriteDefaultSettingsIfMissing(path));
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

}  // namespace
