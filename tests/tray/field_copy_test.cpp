// The field-copy rule: at most N - 1 bytes and a zero, never half a character.
#include "tray/field_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kZhong = "中";  // two bytes in code page 936; its trail byte is >= 0x81 too

// The expected length `copied` leaves out the terminating zero, while `fieldSize` includes it.
struct CopyCase {
  const char* name;
  std::string text;
  std::size_t fieldSize;
  std::size_t copied;
};

class FieldCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(FieldCopyTest, FieldCopyLength_KeepsWholeCharactersWithinTheField) {
  const auto& c = GetParam();
  // Guards the byte counts of the cases: a build that encodes literals as UTF-8 would give three
  // bytes here and make the expected lengths meaningless.
  ASSERT_EQ(kZhong.size(), 2u);
  EXPECT_EQ(tray::FieldCopyLength(c.text, c.fieldSize), c.copied);
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A 128-byte field leaves 127 for text. Sixty-four double-byte characters are 128 bytes, so 63 of
// them fit, giving 126; with one single byte in front, 1 + 63 * 2 = 127 fills the space. Field
// sizes 0 and 1 both give 0, so the length must not wrap when one is subtracted from zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldCopyTest,
    ::testing::Values(
        CopyCase{"EmptyText", "", 128, 0},
        CopyCase{"ShortText", "Sonavel", 128, 7},
        CopyCase{"ExactlyFits", std::string(127, 'a'), 128, 127},
        CopyCase{"OneTooLong", std::string(128, 'a'), 128, 127},
        CopyCase{"TipOf200", std::string(200, 'a'), 128, 127},
        CopyCase{"LeadByteAtTheLastPlace", std::string(126, 'a') + kZhong + "b", 128, 126},
        CopyCase{"WholeCharacterEndsAtTheLimit", std::string(125, 'a') + kZhong + "b", 128, 127},
        CopyCase{"AllDoubleByte", Repeat(kZhong, 64), 128, 126},
        // A trail byte in the lead range must not be read as a new character.
        CopyCase{"OddStartThenDoubleBytes", std::string("a") + Repeat(kZhong, 64), 128, 127},
        CopyCase{"Byte80IsSingle", std::string(200, '\x80'), 128, 127},
        CopyCase{"ByteFFIsSingle", std::string(200, '\xFF'), 128, 127},
        CopyCase{"FittingTextEndingInLoneLeadIsWhole", std::string(10, 'a') + "\xD6", 128, 11},
        CopyCase{"TitleOf70", std::string(70, 't'), 64, 63},
        CopyCase{"TextOf300", std::string(300, 'x'), 256, 255},
        CopyCase{"FieldOfOneByte", "abc", 1, 0},
        CopyCase{"FieldOfTwoBytesAndACharacter", kZhong, 2, 0},
        CopyCase{"NoField", "abc", 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CopyToFieldTest, CopyToField_WritesBeginningAndZeroFillsTheRest) {
  char field[8];
  // Filling with 'z' first makes any byte the copy fails to write visible.
  std::memset(field, 'z', sizeof field);

  // The source has nine bytes and seven fit: two letters, the two-byte character and "cde".
  tray::CopyToField(std::string("ab") + kZhong + "cdefg", field);

  EXPECT_EQ(std::string(field, 7), std::string("ab") + kZhong + "cde");
  EXPECT_EQ(field[7], '\0');

  // A shorter second copy shows that the tail of the first is zeroed and not just cut off by one
  // terminator.
  tray::CopyToField("x", field);
  EXPECT_EQ(field[0], 'x');
  for (std::size_t i = 1; i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << i;
}

TEST(CopyToFieldTest, CopyToField_CutBeforeCharacterLeavesNoHalf) {
  char field[4];
  std::memset(field, 'z', sizeof field);

  // Three of the five bytes may be kept, which is the letter and one whole character; the second
  // character is dropped entirely.
  tray::CopyToField(std::string("a") + kZhong + kZhong, field);

  // Reading up to the first zero also checks that the terminator is in place.
  EXPECT_EQ(std::string(field), std::string("a") + kZhong);
}

}  // namespace
