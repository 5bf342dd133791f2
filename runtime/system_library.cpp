#include "runtime/system_library.h"

#include <string>

#include "runtime/files.h"

namespace rt {

FARPROC SystemFunction(const char* library, const char* name) {
  // By full path: the current directory and PATH are never searched.
  const std::string path = SystemDirectory() + library;
  HMODULE module = LoadLibraryExA(path.c_str(), nullptr, 0);
  return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

}  // namespace rt
