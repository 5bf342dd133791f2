// CPU of the whole Wine process while the MCI player loops a fixture the way
// the program does (state asked once a second, the same file opened and
// played again at its end), against the same process sitting idle. The
// figures come from /proc (Wine maps / to Z:): the process's own entry counts
// every thread, GStreamer's included; the prefix's wineserver is shown apart.
// Usage: playing_cpu_bench.exe <mp3 path> [seconds]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "runtime/media_player.h"

namespace {

// utime + stime of a Linux process from its stat line, in seconds.
double CpuSecondsOf(const std::string& statPath) {
  std::ifstream in(statPath);
  std::string line;
  if (!std::getline(in, line) || line.rfind(')') == std::string::npos) return 0;
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
    if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
  }
  return static_cast<double>(utime + stime) / 100.0;  // USER_HZ
}

// Reads a whole file of /proc.
std::string ReadProc(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stat path of a process of this prefix whose command line holds `part`.
// (Z:\proc\self would be the wineserver: it is the one that opens files.)
std::string FindProcessStat(const std::string& part) {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr) return "";
  const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
  if (search == INVALID_HANDLE_VALUE) return "";
  std::string result;
  do {
    const std::string name = found.cFileName;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string dir = "Z:\\proc\\" + name;
    if (ReadProc(dir + "\\cmdline").find(part) == std::string::npos) continue;
    if (ReadProc(dir + "\\environ").find(wanted) == std::string::npos) continue;
    result = dir + "\\stat";
  } while (result.empty() && FindNextFileA(search, &found));
  FindClose(search);
  return result;
}

struct Sample {
  double process;
  double server;
  DWORD tick;
};

Sample Take(const std::string& ownStat, const std::string& serverStat) {
  return {CpuSecondsOf(ownStat), CpuSecondsOf(serverStat), GetTickCount()};
}

void Report(const char* what, const Sample& from, const Sample& to) {
  const double wall = (to.tick - from.tick) / 1000.0;
  std::printf("%-20s process %5.1f %%, wineserver %5.1f %% of one core (%.1f s)\n", what,
              100.0 * (to.process - from.process) / wall, 100.0 * (to.server - from.server) / wall,
              wall);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: playing_cpu_bench <mp3 path> [seconds]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;

  const std::string ownStat = FindProcessStat("playing_cpu_bench.exe");
  const std::string serverStat = FindProcessStat("wineserver");
  if (ownStat.empty() || serverStat.empty()) {
    std::printf("could not find this process or its wineserver in /proc\n");
    return 1;
  }
  Sample start = Take(ownStat, serverStat);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  Report("idle", start, Take(ownStat, serverStat));

  auto player = rt::MakeMciPlayer();
  player->Open(path);
  player->SetVolume(50, 50);
  if (player->Play(-1) != 1) {
    std::printf("the fixture did not play\n");
    return 1;
  }
  int restarts = 0;
  start = Take(ownStat, serverStat);
  while (GetTickCount() - start.tick < static_cast<DWORD>(seconds) * 1000) {
    Sleep(1000);
    if (player->State() == rt::MediaPlayer::kFinished) {
      player->Open(path);
      player->SetVolume(50, 50);
      player->Play(-1);
      ++restarts;
    }
  }
  Report("looping the tone", start, Take(ownStat, serverStat));
  std::printf("restarts: %d\n", restarts);
  player->Close();
  return 0;
}
