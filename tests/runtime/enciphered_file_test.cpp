/*
 * Checks a file whose plain content is edited in memory through an integer handle and enciphered
 * to disk when it is closed. Opening deciphers the whole file and yields 0 on failure; the line,
 * position and delete calls then work on plain bytes at one shared position. ReadWrite stores on
 * close, Read leaves the disk alone. The tests compare raw bytes to show that a file was not
 * touched, and deciphered text to show what was stored.
 */
#include "runtime/enciphered_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "tests/support/enciphered_files.h"

namespace {

using test::ReadBytes;
using test::ReadPlain;
using test::TempFolder;
using test::WriteBytes;
using test::WritePlain;

const std::string kPassword = "abcd12345678901";

TEST(EncipheredFile, OpenForWriting_MissingFile_CreatesEncipheredEmptyFile) {
  TempFolder dir;
  std::string path = dir.File("new.ini");
  // ReadWrite creates a missing file, already present on disk while the handle is open. Its stored
  // form is not empty even for empty content, so an empty enciphered file differs from one of zero
  // bytes.
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(file, 0);
  EXPECT_TRUE(rt::EncipheredAtEnd(file));
  EXPECT_TRUE(rt::FileExists(path));
  EXPECT_TRUE(rt::CloseEncipheredFile(file));
  std::optional<std::string> stored = ReadBytes(path);
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->empty());
  EXPECT_EQ(rt::DecipherContent(*stored, kPassword), std::string());
}

TEST(EncipheredFile, OpenForReading_MissingFile_Fails) {
  TempFolder dir;
  // In Read mode a missing file is a failure, and the attempt must not leave a file behind.
  EXPECT_EQ(rt::OpenEncipheredFile(dir.File("none.ini"), kPassword, rt::CipherMode::Read), 0);
  EXPECT_FALSE(rt::FileExists(dir.File("none.ini")));
}

TEST(EncipheredFile, InsertedLines_RoundTripThroughClose) {
  TempFolder dir;
  std::string path = dir.File("round.ini");
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(file, 0);
  rt::EncipheredInsertLine(file, "[main]");
  rt::EncipheredInsertLine(file, "曲目=中文");
  // Positions count bytes, line ends included: "[main]" is 6 + 2 = 8. The second line is 9 + 2 =
  // 11, as each Chinese character takes two bytes in code page 936.
  EXPECT_EQ(rt::EncipheredPosition(file), 8u + 11u);
  ASSERT_TRUE(rt::CloseEncipheredFile(file));

  EXPECT_EQ(ReadPlain(path, kPassword), std::string("[main]\r\n曲目=中文\r\n"));
  file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::Read);
  ASSERT_NE(file, 0);
  EXPECT_EQ(rt::EncipheredReadLine(file), "[main]");
  EXPECT_EQ(rt::EncipheredReadLine(file), "曲目=中文");
  EXPECT_TRUE(rt::EncipheredAtEnd(file));
  EXPECT_TRUE(rt::CloseEncipheredFile(file));
}

TEST(EncipheredFile, ReadLine_ConsumesEachKindOfLineEnd) {
  // positionsAfter holds the position after each line. In the first case "a" and its "\r\n" end at
  // 3, "b\n" at 5, "c\r" at 7 and "d" at 8. "\r\n" is one line end, but "\n\r" is two.
  struct Case {
    const char* content;
    std::vector<std::string> lines;
    std::vector<std::size_t> positionsAfter;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, {3, 5, 7, 8}},
      {"x\r\n", {"x"}, {3}},
      {"\r\n\r\n", {"", ""}, {2, 4}},
      {"\n\r", {"", ""}, {1, 2}},
      {"one", {"one"}, {3}},
      {"", {}, {}},
  };
  TempFolder dir;
  std::string path = dir.File("lines.ini");
  for (const Case& c : cases) {
    ASSERT_TRUE(WritePlain(path, c.content, kPassword));
    int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::Read);
    ASSERT_NE(file, 0);
    std::vector<std::string> lines;
    std::vector<std::size_t> positions;
    // The end is tested before each read, so a final line end adds no empty last line: "x\r\n"
    // gives one line, and empty content none.
    while (!rt::EncipheredAtEnd(file)) {
      lines.push_back(rt::EncipheredReadLine(file));
      positions.push_back(rt::EncipheredPosition(file));
    }
    EXPECT_EQ(lines, c.lines) << c.content;
    EXPECT_EQ(positions, c.positionsAfter) << c.content;
    rt::CloseEncipheredFile(file);
  }
}

TEST(EncipheredFile, PositionDeleteAndInsert_EditThePlainContent) {
  TempFolder dir;
  std::string path = dir.File("edit.ini");
  ASSERT_TRUE(WritePlain(path, "aaa\r\nbbb\r\nccc\r\n", kPassword));
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(file, 0);
  // Offset 5 is the start of "bbb". Deleting 5 bytes keeps the position, and each insertion moves
  // it past its 3 bytes: 5 + 3 + 3 = 11. The 5 bytes of "ccc\r\n" then make the end 16.
  rt::EncipheredSetPosition(file, 5);
  rt::EncipheredDelete(file, 5);  // "bbb\r\n"
  rt::EncipheredInsertLine(file, "x");
  rt::EncipheredInsertLine(file, "y");  // two insertions come out in order
  EXPECT_EQ(rt::EncipheredPosition(file), 11u);
  EXPECT_EQ(rt::EncipheredReadLine(file), "ccc");
  rt::EncipheredSetPosition(file, 1000);  // past the end counts as the end
  EXPECT_EQ(rt::EncipheredPosition(file), 16u);
  rt::EncipheredDelete(file, 10);  // nothing there to delete
  // Going back to 0 makes SeekEnd do real work; otherwise the position would already be at the
  // end.
  rt::EncipheredSetPosition(file, 0);
  rt::EncipheredSeekEnd(file);
  rt::EncipheredInsertLine(file, "z");
  ASSERT_TRUE(rt::CloseEncipheredFile(file));
  EXPECT_EQ(ReadPlain(path, kPassword), std::string("aaa\r\nx\r\ny\r\nccc\r\nz\r\n"));
}

TEST(EncipheredFile, OpenedForReading_IsNeverWritten) {
  TempFolder dir;
  std::string path = dir.File("ro.ini");
  ASSERT_TRUE(WritePlain(path, "keep\r\n", kPassword));
  std::optional<std::string> before = ReadBytes(path);
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::Read);
  ASSERT_NE(file, 0);
  // In Read mode edits are ignored in memory too. Had the insertion worked, the first line would
  // read "extra"; had the deletion worked on the original content, "ep". Closing still reports
  // success, with nothing to store.
  rt::EncipheredInsertLine(file, "extra");
  rt::EncipheredSetPosition(file, 0);
  rt::EncipheredDelete(file, 2);
  EXPECT_EQ(rt::EncipheredReadLine(file), "keep");
  EXPECT_TRUE(rt::CloseEncipheredFile(file));
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(EncipheredFile, EveryChangedByte_IsRejectedAndTheFileKept) {
  TempFolder dir;
  std::string path = dir.File("flip.ini");
  std::optional<std::string> good = rt::EncipherContent("[main]\r\nms=1\r\n", kPassword);
  ASSERT_TRUE(good);
  // Proves the unchanged image deciphers; without this, the rejections below could come from a bad
  // image instead of the changed bit.
  ASSERT_EQ(rt::DecipherContent(*good, kPassword), std::string("[main]\r\nms=1\r\n"));
  for (std::size_t i = 0; i < good->size(); ++i) {
    // Flips the lowest and then the highest bit of each byte in turn, header included. ReadWrite
    // must refuse as well: taking the file for a new one would overwrite content that might still
    // be recovered.
    for (unsigned char mask : {0x01, 0x80}) {
      std::string bad = *good;
      bad[i] = static_cast<char>(bad[i] ^ mask);
      EXPECT_FALSE(rt::DecipherContent(bad, kPassword)) << "byte " << i;
      ASSERT_TRUE(WriteBytes(path, bad));
      EXPECT_EQ(rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::Read), 0) << "byte " << i;
      EXPECT_EQ(rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite), 0)
          << "byte " << i;
      EXPECT_EQ(ReadBytes(path), bad) << "byte " << i;
    }
  }
}

TEST(EncipheredFile, UndecipherableFiles_FailBothModesAndStayUntouched) {
  std::optional<std::string> good = rt::EncipherContent("[main]\r\nvoice=50\r\n", kPassword);
  ASSERT_TRUE(good);
  // As long as kPassword, so a length check alone could not tell the two apart.
  std::optional<std::string> otherPassword = rt::EncipherContent("[main]\r\n", "wxyz00000000000");
  ASSERT_TRUE(otherPassword);
  std::vector<std::pair<std::string, std::string>> files = {
      {"foreign text", "[main]\r\nvoice=50\r\n"},
      {"wrong password", *otherPassword},
      {"one byte", "S"},
      {"header only", good->substr(0, 33)},
      {"trailing byte", *good + "x"},
  };
  // The cuts fall at 1, 8, 15 and so on, and stay below the full size, because the whole image
  // would decipher.
  for (std::size_t n = 1; n < good->size(); n += 7) {
    files.push_back({"cut at " + std::to_string(n), good->substr(0, n)});
  }
  TempFolder dir;
  std::string path = dir.File("bad.ini");
  for (const auto& [what, bytes] : files) {
    ASSERT_TRUE(WriteBytes(path, bytes));
    EXPECT_EQ(rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::Read), 0) << what;
    EXPECT_EQ(rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite), 0) << what;
    EXPECT_EQ(ReadBytes(path), bytes) << what;
  }
}

TEST(EncipheredFile, ZeroByteFile_OpensEmptyAndIsStoredEncipheredAfterWriting) {
  TempFolder dir;
  std::string path = dir.File("zero.ini");
  ASSERT_TRUE(WriteBytes(path, ""));
  // Zero bytes count as empty content, not as damage, unlike the one-byte file above. Reading
  // leaves the file at zero bytes; closing after ReadWrite stores an enciphered image even though
  // nothing was edited.
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::Read);
  ASSERT_NE(file, 0);
  EXPECT_TRUE(rt::EncipheredAtEnd(file));
  EXPECT_TRUE(rt::CloseEncipheredFile(file));
  EXPECT_EQ(ReadBytes(path), std::string());

  file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(file, 0);
  ASSERT_TRUE(rt::CloseEncipheredFile(file));
  std::optional<std::string> stored = ReadBytes(path);
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->empty());
  EXPECT_EQ(rt::DecipherContent(*stored, kPassword), std::string());
}

TEST(EncipheredFile, FailedStore_ReportsFailureAndKeepsTheOldFile) {
  TempFolder dir;
  std::string path = dir.File("keep.ini");
  ASSERT_TRUE(WritePlain(path, "old\r\n", kPassword));
  // Every store takes a fresh nonce, so equal bytes afterwards mean the old file stayed in place
  // and was not written again with the same text.
  std::optional<std::string> before = ReadBytes(path);
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(file, 0);
  rt::EncipheredSeekEnd(file);
  rt::EncipheredInsertLine(file, "new");
  // A folder where the staged copy must go makes the store fail.
  std::string staging = test::StagingPathOf(path);
  ASSERT_TRUE(CreateDirectoryA(staging.c_str(), nullptr));
  // The store happens inside the close, so this result is the only sign that the edit was lost.
  EXPECT_FALSE(rt::CloseEncipheredFile(file));
  RemoveDirectoryA(staging.c_str());
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(ReadPlain(path, kPassword), std::string("old\r\n"));
}

TEST(EncipheredFile, EachStore_UsesAFreshNonceUnderTheFilesSalt) {
  TempFolder dir;
  std::string path = dir.File("nonce.ini");
  ASSERT_TRUE(WritePlain(path, "a\r\n", kPassword));
  std::optional<std::string> first = ReadBytes(path);
  int file = rt::OpenEncipheredFile(path, kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(file, 0);
  rt::EncipheredInsertLine(file, "b");
  // The insertion at 0 put "b\r\n" in front. Returning to 0 and deleting 3 bytes restores "a\r\n",
  // so a difference in the stored bytes cannot come from the content.
  rt::EncipheredSetPosition(file, 0);
  rt::EncipheredDelete(file, 3);  // same plain content again
  ASSERT_TRUE(rt::CloseEncipheredFile(file));
  std::optional<std::string> second = ReadBytes(path);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(first->size(), second->size());
  // The first 21 bytes stay, so the salt is taken over from the existing file; the 12 bytes after
  // them must change.
  EXPECT_EQ(first->substr(0, 21), second->substr(0, 21));   // magic, version, salt
  EXPECT_NE(first->substr(21, 12), second->substr(21, 12));  // nonce
  EXPECT_NE(*first, *second);
}

TEST(EncipheredFile, CloseAllFiles_StoresEveryOpenFile) {
  TempFolder dir;
  int a = rt::OpenEncipheredFile(dir.File("a.ini"), kPassword, rt::CipherMode::ReadWrite);
  int b = rt::OpenEncipheredFile(dir.File("b.ini"), kPassword, rt::CipherMode::ReadWrite);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  rt::EncipheredInsertLine(a, "from a");
  rt::EncipheredInsertLine(b, "from b");
  rt::CloseAllFiles();
  EXPECT_EQ(ReadPlain(dir.File("a.ini"), kPassword), std::string("from a\r\n"));
  EXPECT_EQ(ReadPlain(dir.File("b.ini"), kPassword), std::string("from b\r\n"));
  // CloseAllFiles ended both handles. Closing one again reports failure, and a closed handle reads
  // as at its end, so a loop that reads until the end stops.
  EXPECT_FALSE(rt::CloseEncipheredFile(a));  // already closed
  EXPECT_TRUE(rt::EncipheredAtEnd(b));
}

}  // namespace
