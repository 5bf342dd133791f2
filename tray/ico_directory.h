#pragma once
// Finding one image in the bytes of an ICO file. No Windows header here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tray {

// Where an image lies inside the ICO bytes.
struct IcoImage {
  std::size_t offset = 0;
  std::size_t size = 0;
};

// The image of directory entry `index`: the 16-byte entry at 6 + 16 * index
// gives the image's size (bytes 8..11) and offset (bytes 12..15), little-endian.
// The header's type and count are not consulted. None when the entry or the
// image does not lie wholly inside `bytes`, when the size is 0, or when the
// index is negative.
std::optional<IcoImage> FindIcoImage(std::string_view bytes, int index);

}  // namespace tray
