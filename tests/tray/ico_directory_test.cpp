// Finding an image in ICO bytes, including entries that lie or overflow.
#include "tray/ico_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// An ICO header with `count` entries followed by `imageBytes` bytes; entry i
// points at the i-th `imageSize`-byte slice after the directory.
std::string MakeIco(int count, std::uint32_t imageSize, std::size_t imageBytes) {
  // The layout is a 6-byte header, then 16 bytes for each entry. Inside an entry the size is at
  // byte 8 and the offset at byte 12.
  std::string bytes(6 + 16 * count, '\0');
  bytes[2] = 1;
  // Only the low byte of the count is written, so this helper suits counts below 128.
  bytes[4] = static_cast<char>(count);
  for (int i = 0; i < count; ++i) {
    // For two entries of 40 bytes the offsets are 6 + 32 = 38 and 38 + 40 = 78.
    const std::uint32_t offset = 6 + 16 * count + imageSize * i;
    // Both fields are stored with the lowest byte first.
    for (int b = 0; b < 4; ++b) {
      bytes[6 + 16 * i + 8 + b] = static_cast<char>((imageSize >> (8 * b)) & 0xFF);
      bytes[6 + 16 * i + 12 + b] = static_cast<char>((offset >> (8 * b)) & 0xFF);
    }
  }
  return bytes + std::string(imageBytes, '\x55');
}

// Works on its own copy, so one good icon can serve as the base for several broken ones.
std::string SetEntry(std::string bytes, int index, std::uint32_t size, std::uint32_t offset) {
  for (int b = 0; b < 4; ++b) {
    bytes[6 + 16 * index + 8 + b] = static_cast<char>((size >> (8 * b)) & 0xFF);
    bytes[6 + 16 * index + 12 + b] = static_cast<char>((offset >> (8 * b)) & 0xFF);
  }
  return bytes;
}

TEST(IcoDirectoryTest, FindIcoImage_EntriesInside_GiveOffsetAndSize) {
  const std::string ico = MakeIco(2, 40, 80);  // directory 38 bytes, images at 38 and 78

  const auto first = tray::FindIcoImage(ico, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->offset, 38u);
  EXPECT_EQ(first->size, 40u);

  const auto second = tray::FindIcoImage(ico, 1);  // ends exactly at the last byte
  ASSERT_TRUE(second);
  EXPECT_EQ(second->offset, 78u);
  EXPECT_EQ(second->offset + second->size, ico.size());
}

TEST(IcoDirectoryTest, FindIcoImage_HeaderCountIsNotConsulted) {
  std::string ico = MakeIco(1, 10, 10);
  // With the count set to 0 the entry is still found, so the bounds come from the bytes present
  // and not from the header.
  ico[4] = 0;
  EXPECT_TRUE(tray::FindIcoImage(ico, 0));
}

TEST(IcoDirectoryTest, FindIcoImage_BadEntries_GiveNone) {
  const std::string ico = MakeIco(1, 40, 40);  // 62 bytes
  // The good icon is 6 + 16 + 40 = 62 bytes. The wrapping cases look valid in 32-bit arithmetic:
  // 0xFFFFFFF0 + 0x20 gives 0x10, and 22 + 0xFFFFFFFF gives 21. The check must therefore not add
  // the two fields in 32 bits.
  const struct {
    const char* name;
    std::string bytes;
    int index;
  } cases[] = {
      {"Empty", "", 0},
      {"HeaderOnly", ico.substr(0, 6), 0},
      {"EntryCutShort", ico.substr(0, 21), 0},
      {"EntryPastTheEnd", ico, 1},
      {"HugeIndex", ico, 0x7FFFFFFF},
      {"NegativeIndex", ico, -1},
      {"ImageOneBytePastTheEnd", ico.substr(0, 61), 0},
      {"SizeZero", SetEntry(ico, 0, 0, 22), 0},
      {"OffsetPlusSizeWrapsIn32Bits", SetEntry(ico, 0, 0x20, 0xFFFFFFF0u), 0},
      {"SizeWrapsIn32Bits", SetEntry(ico, 0, 0xFFFFFFFFu, 22), 0},
      {"OffsetPastTheEnd", SetEntry(ico, 0, 1, 62), 0},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, as the loop shares one assertion.
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(tray::FindIcoImage(c.bytes, c.index));
  }
}

}  // namespace
