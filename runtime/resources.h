#pragma once
// Built-in data carried in the program's resources (RCDATA).
#include <string_view>

namespace rt {
// The bytes of the RCDATA resource `id` of the running program; empty when missing.
std::string_view ResourceBytes(int id);
}  // namespace rt
