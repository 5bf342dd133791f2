// Build tool: enciphers the default settings content under the configured
// password and writes the image that the program carries as a resource.
// Usage: make_default_settings <output file>
#include <cstdio>
#include <optional>
#include <string>

#include "runtime/enciphered_file.h"
#include "runtime/files.h"
#include "settings/default_settings_content.h"
#include "settings/settings_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_default_settings <output file>\n");
    return 2;
  }
  std::optional<std::string> image =
      rt::EncipherContent(settings::kDefaultSettingsContent, SettingsPassword());
  // Check the image the way the player will read it before handing it out.
  if (!image || rt::DecipherContent(*image, SettingsPassword()) != settings::kDefaultSettingsContent) {
    std::fprintf(stderr, "make_default_settings: the system cipher failed\n");
    return 1;
  }
  if (!rt::WriteFileAtomically(argv[1], *image, true)) {
    std::fprintf(stderr, "make_default_settings: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
