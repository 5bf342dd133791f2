#pragma once
// Where the tests find the committed fixtures (tests/fixtures), as Wine sees
// the source tree: under drive Z:. The test target defines SONAVEL_FIXTURES_DIR.
#include <string>

namespace test {

inline std::string FixturePath(const std::string& name) {
  std::string path = std::string(SONAVEL_FIXTURES_DIR) + "/" + name;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

}  // namespace test
