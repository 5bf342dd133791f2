// Any bytes as an ICO file and any entry number (the first two bytes, signed).
// The directory reader never fails, and an image it finds lies wholly inside
// the bytes, where its entry says.
#include <cstdint>

#include "fuzz_check.h"
#include "tray/ico_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  int index = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  std::string_view bytes = FuzzBytes(data + 2, size - 2);
  std::optional<tray::IcoImage> image = tray::FindIcoImage(bytes, index);
  if (!image) return 0;
  FUZZ_REQUIRE(index >= 0);
  FUZZ_REQUIRE(image->size > 0);
  FUZZ_REQUIRE(image->offset <= bytes.size() && image->size <= bytes.size() - image->offset);
  std::size_t entry = 6 + 16 * static_cast<std::size_t>(index);
  auto le32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(data[2 + at]) | (data[2 + at + 1] << 8) |
           (data[2 + at + 2] << 16) | (static_cast<std::uint32_t>(data[2 + at + 3]) << 24);
  };
  FUZZ_REQUIRE(image->size == le32(entry + 8));
  FUZZ_REQUIRE(image->offset == le32(entry + 12));
  // Every byte of the image is read, so the sanitizer sees any stray offset.
  unsigned sum = 0;
  for (char c : bytes.substr(image->offset, image->size)) sum += static_cast<unsigned char>(c);
  volatile unsigned keep = sum;
  (void)keep;
  return 0;
}
