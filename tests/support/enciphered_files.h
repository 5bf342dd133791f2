#pragma once
// Plain content put into, and read back out of, the enciphered file form.
#include <optional>
#include <string>

#include "runtime/enciphered_file.h"
#include "tests/support/files.h"

namespace test {

// Stores `plain` at `path` in enciphered form.
inline bool WritePlain(const std::string& path, const std::string& plain,
                       const std::string& password) {
  std::optional<std::string> stored = rt::EncipherContent(plain, password);
  return stored && WriteBytes(path, *stored);
}

// The plain content stored at `path`; nothing when it does not decipher.
inline std::optional<std::string> ReadPlain(const std::string& path, const std::string& password) {
  std::optional<std::string> stored = ReadBytes(path);
  if (!stored) return std::nullopt;
  return rt::DecipherContent(*stored, password);
}

}  // namespace test
