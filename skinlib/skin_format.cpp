/*
 * Turns the bytes of a skin file into a SkinScheme and back, and measures the contrast of two
 * colours. Parsing checks the header and the exact total length before it reads a colour, because
 * the byte readers check no bounds themselves. Encoding writes kSkinColourCount colours; parsing
 * accepts more and skips the surplus.
 */
#include "skinlib/skin_format.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace skin {
namespace {

constexpr std::size_t kHeaderSize = 8;

unsigned Byte(std::string_view bytes, std::size_t at) {
  // A plain char may be signed, and 0xFF would then widen to 0xFFFFFFFF and spoil the values built
  // from it.
  return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t ReadU16(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return Byte(bytes, at) | (Byte(bytes, at + 1) << 8) | (Byte(bytes, at + 2) << 16) |
         (static_cast<std::uint32_t>(Byte(bytes, at + 3)) << 24);
}

void PutU16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

double Channel(unsigned c) {
  double v = c / 255.0;
  // Undoes the sRGB curve: values up to 10 of 255 take the straight part, higher ones the power.
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(Colour c) {
  return 0.2126 * Channel(c & 0xFF) + 0.7152 * Channel((c >> 8) & 0xFF) +
         0.0722 * Channel((c >> 16) & 0xFF);
}

}  // namespace

std::optional<SkinScheme> ParseSkin(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != kSkinMagic) return std::nullopt;
  if (ReadU16(bytes, 4) != kSkinFormatVersion) return std::nullopt;
  std::size_t count = ReadU16(bytes, 6);
  if (count < kSkinColourCount) return std::nullopt;
  // count <= 65535, so this cannot overflow.
  std::size_t nameAt = kHeaderSize + count * 4;
  if (bytes.size() < nameAt + 1) return std::nullopt;
  std::size_t nameLength = Byte(bytes, nameAt);
  // With 16 colours the name length sits at 8 + 16 * 4 = 72, so a 5-byte name needs exactly 78
  // bytes.
  if (bytes.size() != nameAt + 1 + nameLength) return std::nullopt;

  SkinScheme scheme;
  for (std::size_t i = 0; i < kSkinColourCount; ++i) {
    std::uint32_t c = ReadU32(bytes, kHeaderSize + i * 4);
    if (c > 0xFFFFFF) return std::nullopt;  // not a plain RGB value
    scheme.colours[i] = c;
  }
  scheme.name.assign(bytes.substr(nameAt + 1, nameLength));
  return scheme;
}

std::string EncodeSkin(const SkinScheme& scheme) {
  std::string out(kSkinMagic);
  PutU16(out, kSkinFormatVersion);
  PutU16(out, kSkinColourCount);
  for (Colour c : scheme.colours) {
    // ParseSkin rejects a non-zero top byte, so it is cleared here.
    c &= 0xFFFFFF;
    PutU16(out, c & 0xFFFF);
    PutU16(out, c >> 16);
  }
  std::size_t nameLength = scheme.name.size() > 255 ? 255 : scheme.name.size();
  out.push_back(static_cast<char>(nameLength));
  out.append(scheme.name, 0, nameLength);
  return out;
}

double ContrastRatio(Colour a, Colour b) {
  double la = Luminance(a), lb = Luminance(b);
  // Lighter over darker keeps the ratio at 1 or more; black and white give 1.05 / 0.05 = 21.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

}  // namespace skin
