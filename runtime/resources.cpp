/*
 * Looks up an RCDATA resource of the running program and returns a view of it in place, without
 * copying.
 */
#include "runtime/resources.h"

#include <windows.h>

namespace rt {

std::string_view ResourceBytes(int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), RT_RCDATA);
  if (res == nullptr) return {};
  HGLOBAL data = LoadResource(module, res);
  if (data == nullptr) return {};
  const void* bytes = LockResource(data);
  DWORD size = SizeofResource(module, res);
  if (bytes == nullptr) return {};
  // Nothing to free; the length counts, as no terminating zero is promised.
  return std::string_view(static_cast<const char*>(bytes), size);
}

}  // namespace rt
