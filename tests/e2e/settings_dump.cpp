// Prints the plain content of an enciphered settings file, one line each, for
// the end-to-end tests (the file on disk changes bytes on every write, so the
// tests compare what it says). Nothing printed and exit code 1 when it does
// not open under the settings password.
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>

#include "runtime/enciphered_file.h"
#include "settings/settings_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: e2e_settings_dump PATH\n");
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);
  using namespace rt;
  int file = OpenEncipheredFile(argv[1], SettingsPassword(), CipherMode::Read);
  if (file <= 0) return 1;
  while (!EncipheredAtEnd(file)) {
    std::string line = EncipheredReadLine(file);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputs("\n", stdout);
  }
  CloseEncipheredFile(file);
  return 0;
}
