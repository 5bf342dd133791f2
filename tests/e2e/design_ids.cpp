// Writes the main window's control ids and menu commands, by design name, as
// JSON (names in UTF-8) to the file named on the command line: the
// end-to-end tests find the running player's controls and menu items by them.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/design_ids.h"
#include "state/main_window_design.h"

namespace {

std::string Utf8(const std::string& cp936) {
  int wide = MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), nullptr, 0);
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(936, 0, cp936.data(), static_cast<int>(cp936.size()), text.data(), wide);
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, out.data(), n, nullptr, nullptr);
  return out;
}

// Design names hold no quote, backslash or control character.
std::string Object(const std::vector<rt::NamedId>& ids) {
  std::string out = "{";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) out += ", ";
    out += '"';
    out += Utf8(ids[i].name);
    out += "\": ";
    out += std::to_string(ids[i].id);
  }
  return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string json = "{\"controls\": ";
  json += Object(rt::ControlIds(MainWindow));
  json += ",\n \"items\": ";
  json += Object(rt::MenuItemCommands(MainWindow));
  json += "}\n";
  FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
