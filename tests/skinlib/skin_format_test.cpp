// The ".skn" reader: every bound is checked, and only well-formed files pass.
#include "skinlib/skin_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Encodes one sample scheme into a well-formed file, checks that it parses back unchanged, then
// damages copies of it and expects each to be refused. The edits rely on the layout: magic in
// bytes 0 to 3, version in 4 and 5, colour count in 6 and 7, four bytes for each colour from 8,
// then the name with its length. The contrast ratio is tested apart from the files.
skin::SkinScheme SampleScheme() {
  skin::SkinScheme s;
  for (int i = 0; i < skin::kSkinColourCount; ++i) {
    s.colours[static_cast<std::size_t>(i)] = skin::Rgb(i * 10, 255 - i, i * 3);
  }
  s.name = "sample";
  return s;
}

TEST(SkinFormat, EncodeThenParse_GivesTheSameScheme) {
  skin::SkinScheme s = SampleScheme();
  std::string bytes = skin::EncodeSkin(s);
  EXPECT_EQ(bytes.substr(0, 4), ".SKN");
  auto parsed = skin::ParseSkin(bytes);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->colours, s.colours);
  EXPECT_EQ(parsed->name, "sample");
}

TEST(SkinFormat, MoreColoursThanKnown_ExtraOnesIgnored) {
  std::string bytes = skin::EncodeSkin(SampleScheme());
  bytes[6] = static_cast<char>(skin::kSkinColourCount + 1);
  // The extra colour goes between the known ones and the name length, to agree with the raised
  // count. The length 4 is given because the literal holds a zero byte.
  bytes.insert(8 + skin::kSkinColourCount * 4, std::string("\x11\x22\x33\x00", 4));
  auto parsed = skin::ParseSkin(bytes);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->colours, SampleScheme().colours);
}

struct BadFile {
  const char* what;
  std::string (*make)(std::string good);
};

// Each entry spoils one thing. Version 257 keeps the low byte 1 and adds 256 through byte 5; the
// cut at 20 leaves the header and three colours; dropping the last byte leaves the stored name
// length one too high.
const BadFile kBadFiles[] = {
    {"empty", [](std::string) { return std::string(); }},
    {"three bytes", [](std::string g) { return g.substr(0, 3); }},
    {"magic only", [](std::string g) { return g.substr(0, 4); }},
    {"header only", [](std::string g) { return g.substr(0, 8); }},
    {"wrong magic", [](std::string g) { g[1] = 's'; return g; }},
    {"version 0", [](std::string g) { g[4] = 0; return g; }},
    {"version 2", [](std::string g) { g[4] = 2; return g; }},
    {"version 257", [](std::string g) { g[5] = 1; return g; }},
    {"too few colours", [](std::string g) { g[6] = skin::kSkinColourCount - 1; return g; }},
    {"colour count past the end", [](std::string g) { g[7] = 0x7F; return g; }},
    {"colour with a top byte", [](std::string g) { g[8 + 3] = 1; return g; }},
    {"cut inside the colours", [](std::string g) { return g.substr(0, 20); }},
    {"no name length", [](std::string g) { return g.substr(0, 8 + skin::kSkinColourCount * 4); }},
    {"name longer than the file", [](std::string g) { g.pop_back(); return g; }},
    {"bytes after the name", [](std::string g) { return g + "x"; }},
};

TEST(SkinFormat, MalformedFiles_AreRejected) {
  std::string good = skin::EncodeSkin(SampleScheme());
  // Without this, a parser that refused everything would pass the loop.
  ASSERT_TRUE(skin::ParseSkin(good).has_value());
  for (const BadFile& bad : kBadFiles) {
    EXPECT_FALSE(skin::ParseSkin(bad.make(good)).has_value()) << bad.what;
  }
}

TEST(SkinFormat, EveryTruncation_IsRejectedWithoutReadingPastTheEnd) {
  std::string good = skin::EncodeSkin(SampleScheme());
  for (std::size_t n = 0; n < good.size(); ++n) {
    // A copy of exactly n bytes, so a read past the end would leave the buffer.
    std::string cut(good.data(), n);
    EXPECT_FALSE(skin::ParseSkin(cut).has_value()) << n << " bytes";
  }
}

TEST(SkinFormat, ContrastRatio_MatchesKnownValues) {
  // White has luminance 1 and black 0, and 0.05 is added to both: 1.05 / 0.05 = 21. Equal colours
  // give 1.
  EXPECT_NEAR(skin::ContrastRatio(skin::Rgb(0, 0, 0), skin::Rgb(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(skin::ContrastRatio(skin::Rgb(119, 119, 119), skin::Rgb(255, 255, 255)), 4.48, 0.01);
  EXPECT_NEAR(skin::ContrastRatio(skin::Rgb(10, 20, 30), skin::Rgb(10, 20, 30)), 1.0, 1e-9);
}

}  // namespace
