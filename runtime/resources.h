#pragma once
// Built-in data carried in the program's resources (RCDATA).
#include <string_view>

namespace rt {
// The program's own icon, which its windows show: the first icon resource,
// the one Explorer shows for the file.
inline constexpr int kProgramIconId = 1;

// The bytes of the RCDATA resource `id` of the running program; empty when missing.
std::string_view ResourceBytes(int id);
}  // namespace rt
