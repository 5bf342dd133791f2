#include "tray/ico_directory.h"

namespace tray {
namespace {

constexpr std::uint64_t kHeaderSize = 6;
constexpr std::uint64_t kEntrySize = 16;
// Within an entry: the image's size in bytes and its offset from the file's start.
constexpr std::uint64_t kImageSizeField = 8;
constexpr std::uint64_t kImageOffsetField = 12;

std::uint32_t ReadLe32(std::string_view bytes, std::uint64_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at) + i]);
  }
  return value;
}

}  // namespace

std::optional<IcoImage> FindIcoImage(std::string_view bytes, int index) {
  if (index < 0) return std::nullopt;
  // 64-bit sums throughout: offset + size from a hostile file must not wrap.
  const std::uint64_t total = bytes.size();
  const std::uint64_t entry = kHeaderSize + kEntrySize * static_cast<std::uint64_t>(index);
  if (entry + kEntrySize > total) return std::nullopt;
  const std::uint64_t size = ReadLe32(bytes, entry + kImageSizeField);
  const std::uint64_t offset = ReadLe32(bytes, entry + kImageOffsetField);
  if (size == 0 || offset + size > total) return std::nullopt;
  return IcoImage{static_cast<std::size_t>(offset), static_cast<std::size_t>(size)};
}

}  // namespace tray
