// Times what start-up costs the settings store: six ReadSetting calls, each
// opening and deciphering the file, in a fresh process (so the first call pays
// for the cipher providers and the key derivation), then warm repeats, a
// WriteSetting and the cost of one key derivation. Prints milliseconds.
#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime/enciphered_file.h"
#include "runtime/files.h"
#include "settings/default_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"

#include "bench/bench_clock.h"

namespace {

double SixReads(const std::string& path) {
  const char* keys[] = {"start", "ms", "voice", "yc_xdx", "yc_qb", "pf"};
  double start = Now();
  std::size_t bytes = 0;
  for (const char* key : keys) bytes += ReadSetting(path, SettingsPassword(), "main", key).size();
  double took = Now() - start;
  if (bytes == 0) std::printf("warning: the reads found nothing\n");
  return took;
}

}  // namespace

int main() {
  std::string path = rt::TempDirectory() + "sonavel_bench_playerset.ini";
  DeleteFileA(path.c_str());
  if (!WriteDefaultSettingsIfMissing(path)) {
    std::printf("cannot write %s\n", path.c_str());
    return 1;
  }
  double cold = SixReads(path);
  double warmTotal = 0;
  const int kRepeats = 20;
  for (int i = 0; i < kRepeats; ++i) warmTotal += SixReads(path);
  double writeStart = Now();
  WriteSetting(path, SettingsPassword(), "main", "voice", "55");
  double write = Now() - writeStart;
  DeleteFileA(path.c_str());
  // A fresh salt each time: every call pays one full key derivation.
  double deriveStart = Now();
  const int kDerivations = 10;
  for (int i = 0; i < kDerivations; ++i) rt::EncipherContent("x", SettingsPassword());
  double derive = (Now() - deriveStart) / kDerivations;
  std::printf("six start-up reads, cold process: %.2f ms\n", cold);
  std::printf("six reads, warm (mean of %d): %.2f ms\n", kRepeats, warmTotal / kRepeats);
  std::printf("one WriteSetting: %.2f ms\n", write);
  std::printf("one key derivation (new salt, mean of %d): %.2f ms\n", kDerivations, derive);
  return 0;
}
