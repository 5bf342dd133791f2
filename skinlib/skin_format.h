#pragma once
// The ".skn" skin file: what SkinLib.dll reads. Pure code, no Windows header,
// so it builds and is checked natively as well as under Wine.
//
// Layout (integers little-endian):
//   0  4 bytes  ".SKN"
//   4  u16      format version (kSkinFormatVersion)
//   6  u16      colour count n (at least kSkinColourCount; extra ones are ignored)
//   8  n * u32  colours as 0x00BBGGRR (the Win32 COLORREF layout)
//   .. u8       name length, then that many bytes of name (code page 936)
// Nothing may follow the name.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skin {

inline constexpr std::string_view kSkinMagic = ".SKN";
inline constexpr std::uint16_t kSkinFormatVersion = 1;

// What each colour of a skin paints.
enum Role : int {
  kWindow,         // window and dialog backgrounds, trackbar background
  kWindowText,     // labels, check boxes
  kButtonTop,      // push button face, top of its gradient
  kButtonBottom,   // push button face, bottom of its gradient
  kButtonText,
  kButtonBorder,
  kButtonPressed,  // face while pushed
  kEdit,           // edit and combo boxes
  kEditText,
  kList,           // list view
  kListText,
  kHeader,         // list view header
  kHeaderText,
  kStatus,         // status bar
  kStatusText,
  kDisabledText,
  kSkinColourCount
};

using Colour = std::uint32_t;  // 0x00BBGGRR

struct SkinScheme {
  std::array<Colour, kSkinColourCount> colours{};
  std::string name;
};

inline constexpr Colour Rgb(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// A whole file's bytes to a scheme; nothing when the file is too short, has
// the wrong magic or version, too few colours, a colour with a non-zero top
// byte, or bytes missing or left over.
std::optional<SkinScheme> ParseSkin(std::string_view bytes);

// The file bytes of a scheme (names longer than 255 bytes are cut).
std::string EncodeSkin(const SkinScheme& scheme);

// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(Colour a, Colour b);

}  // namespace skin
