// Any bytes as a ".skn" file. The reader never fails, and accepts a file
// exactly when every bound of the format holds; what it accepts is what the
// file says, and a file of the written form is written back byte for byte.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "skinlib/skin_format.h"

namespace {

std::uint32_t Le(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The bounds, read independently of the reader.
bool EveryBoundHolds(std::string_view bytes) {
  if (bytes.size() < 8 || bytes.substr(0, 4) != ".SKN" || Le(bytes, 4, 2) != 1) return false;
  std::size_t count = Le(bytes, 6, 2);
  if (count < skin::kSkinColourCount) return false;
  std::size_t nameAt = 8 + 4 * count;
  if (bytes.size() <= nameAt) return false;
  if (bytes.size() != nameAt + 1 + static_cast<unsigned char>(bytes[nameAt])) return false;
  for (std::size_t i = 0; i < skin::kSkinColourCount; ++i) {
    if (Le(bytes, 8 + 4 * i, 4) > 0xFFFFFF) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes = FuzzBytes(data, size);
  std::optional<skin::SkinScheme> scheme = skin::ParseSkin(bytes);
  FUZZ_REQUIRE(scheme.has_value() == EveryBoundHolds(bytes));
  if (!scheme) return 0;
  for (std::size_t i = 0; i < skin::kSkinColourCount; ++i) {
    FUZZ_REQUIRE(scheme->colours[i] == Le(bytes, 8 + 4 * i, 4));
  }
  FUZZ_REQUIRE(bytes.substr(bytes.size() - scheme->name.size()) == scheme->name);
  if (Le(bytes, 6, 2) == skin::kSkinColourCount) FUZZ_REQUIRE(skin::EncodeSkin(*scheme) == bytes);
  return 0;
}
