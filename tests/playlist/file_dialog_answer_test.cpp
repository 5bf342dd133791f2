// The file dialog's byte rules on their own: filter bytes, name bytes and the
// parse of the dialog's answer.
#include "playlist/file_dialog_answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

std::string Bytes(const std::vector<char>& v) { return std::string(v.begin(), v.end()); }

TEST(FileDialogFilterBytes, BarsBecomeZerosAndTwoZerosClose) {
  using namespace std::string_literals;
  struct Case {
    std::string filter;
    std::string bytes;
  } cases[] = {
      {"A|*.a|B|*.b", "A\0*.a\0B\0*.b\0\0"s},
      {"Mp3音乐文件（*.mp3）|*.mp3", "Mp3音乐文件（*.mp3）\0*.mp3\0\0"s},
      {"所有文件(*.*)", "所有文件(*.*)\0\0"s},
      {"", "\0\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(FileDialogFilterBytes(c.filter)), c.bytes) << c.filter;
}

TEST(FileDialogFilterBytes, TrailByteBarOfDoubleByteCharacterStays) {
  using namespace std::string_literals;
  // 0x81 0x7C is one double-byte character whose trail byte is "|".
  EXPECT_EQ(Bytes(FileDialogFilterBytes("\x81|x|*.x")), "\x81|x\0*.x\0\0"s);
}

TEST(FileDialogNameBytes, SemicolonsBecomeZeros) {
  using namespace std::string_literals;
  EXPECT_EQ(FileDialogNameBytes("a;b;"), "a\0b\0"s);
  EXPECT_EQ(FileDialogNameBytes(""), "");
}

int g_pumped = 0;
void CountPump() { ++g_pumped; }

TEST(ParseFileDialogAnswer, SingleAndMultipleAnswers) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string buffer;
    bool multi;
    Paths paths;
    int pumped;
  } cases[] = {
      {"single file, multi on", "D:\\Music\\a.mp3\0\0\0\0"s, true, {"D:\\Music\\a.mp3"}, 0},
      {"single file, multi off", "D:\\Music\\a.mp3\0\0"s, false, {"D:\\Music\\a.mp3"}, 0},
      {"folder and two names", "D:\\Music\0a.mp3\0b.mp3\0\0\0"s, true,
       {"D:\\Music\\a.mp3", "D:\\Music\\b.mp3"}, 2},
      {"root folder", "D:\\\0a.mp3\0b.mp3\0\0"s, true, {"D:\\a.mp3", "D:\\b.mp3"}, 2},
      // A name holding ";" stays one path.
      {"name holding ;", "D:\\M\0x; y.mp3\0b.mp3\0\0"s, true,
       {"D:\\M\\x; y.mp3", "D:\\M\\b.mp3"}, 2},
      {"single name holding ;", "D:\\M\\x;y.mp3\0\0"s, true, {"D:\\M\\x;y.mp3"}, 0},
      {"zeros without multi: first text only", "D:\\M\0a.mp3\0\0"s, false, {"D:\\M"}, 0},
      {"empty answer", "\0\0\0"s, true, {}, 0},
      // The folder ends in a double-byte character whose trail byte is 0x5C:
      // it still needs its "\".
      {"trail byte 5C", "D:\\\x81\x5C\0a.mp3\0\0"s, true, {"D:\\\x81\x5C\\a.mp3"}, 1},
      {"Chinese names", "D:\\歌曲\0甲.mp3\0乙.mp3\0\0"s, true,
       {"D:\\歌曲\\甲.mp3", "D:\\歌曲\\乙.mp3"}, 2},
  };
  for (const Case& c : cases) {
    g_pumped = 0;
    EXPECT_EQ(ParseFileDialogAnswer(c.buffer, c.multi, CountPump), c.paths) << c.what;
    EXPECT_EQ(g_pumped, c.pumped) << c.what;
  }
}

TEST(ParseFileDialogAnswer, StopsAtTheBufferEnd) {
  using namespace std::string_literals;
  // A buffer filled to its last byte, no closing pair: nothing past it is read.
  std::string full = "D:\\M\0a.mp3\0bb"s;
  EXPECT_EQ(ParseFileDialogAnswer(full, true, nullptr), (Paths{"D:\\M\\a.mp3", "D:\\M\\bb"}));
  std::string single = "D:\\M\\abc"s;
  EXPECT_EQ(ParseFileDialogAnswer(single, false, nullptr), (Paths{"D:\\M\\abc"}));
  std::string oneZero = "D:\\M\0a.mp3\0"s;
  EXPECT_EQ(ParseFileDialogAnswer(oneZero, true, nullptr), (Paths{"D:\\M\\a.mp3"}));
  EXPECT_EQ(ParseFileDialogAnswer(std::string_view(), true, nullptr), Paths{});
}

}  // namespace
