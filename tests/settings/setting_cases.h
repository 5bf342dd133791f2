/*
 * Supplies two tables that test loops walk row by row, so a rule added here is checked by each
 * loop without further code. Sections match without regard to case, but keys match exactly.
 * Reading and writing differ on a line such as "ms=1=2": a read skips it, while a write takes it
 * as the key's line and replaces it whole.
 */
#pragma once
// The settings rules' cases, as plain content before and after a call. The
// store's tests run them through the enciphered file, the rules' tests on the
// text alone.
#include <span>

namespace settings_test {

// Plain content before (nullptr: no file), the call, and the plain content after.
struct WriteCase {
  // Printed when a check fails, as the only hint to which row of the loop it was, so it should
  // stay distinct.
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  // Compared byte for byte with the whole content, so line ends and untouched lines count as much
  // as the new value.
  const char* after;
};

// A static array in an inline function is one object for the whole program and lives until it
// ends, so the returned span stays valid. The rows are built on the first call.
inline std::span<const WriteCase> WriteCases() {
  // A new key goes before the next section line. If the section runs to the end, it goes before
  // the last line: "start=y", "voice=5" becomes "start=y", "ms=3", "voice=5". Only when the
  // section line is itself last does the key follow it. A replaced line keeps its text before "=",
  // so " ms =1" becomes " ms =3". Lines that are written end in CR LF whatever the rest of the
  // file uses.
  static const WriteCase cases[] = {
      {"missing file", nullptr, "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"empty file", "", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"no such section: appended", "[other]\r\na=1\r\n", "main", "ms", "3",
       "[other]\r\na=1\r\n[main]\r\nms=3\r\n"},
      {"present key: replaced in place", "[main]\r\nstart=y\r\nms=1\r\nvoice=5\r\n", "main", "ms",
       "3", "[main]\r\nstart=y\r\nms=3\r\nvoice=5\r\n"},
      {"blanks around the key stay", "[main]\r\n ms =1\r\nvoice=5\r\n", "main", "ms", "3",
       "[main]\r\n ms =3\r\nvoice=5\r\n"},
      {"three parts: whole line replaced", "[main]\r\nms=1=2\r\n", "main", "ms", "3",
       "[main]\r\nms=3\r\n"},
      {"first of two lines for the key", "[main]\r\nms=1\r\nms=2\r\n", "main", "ms", "3",
       "[main]\r\nms=3\r\nms=2\r\n"},
      {"missing key: before the next section", "[main]\r\nstart=y\r\n[other]\r\nx=1\r\n", "main",
       "ms", "3", "[main]\r\nstart=y\r\nms=3\r\n[other]\r\nx=1\r\n"},
      {"missing key: before the file's last line", "[main]\r\nstart=y\r\nvoice=5\r\n", "main",
       "ms", "3", "[main]\r\nstart=y\r\nms=3\r\nvoice=5\r\n"},
      {"section line is the last line", "[main]\r\n", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"section in capitals", "[MAIN]\r\nms=1\r\n", "main", "ms", "3", "[MAIN]\r\nms=3\r\n"},
      {"blank before [: not the section", " [main]\r\nms=1\r\n", "main", "ms", "3",
       " [main]\r\nms=1\r\n[main]\r\nms=3\r\n"},
      {"key in capitals is another key", "[main]\r\nMS=1\r\n", "main", "ms", "3",
       "[main]\r\nms=3\r\nMS=1\r\n"},
      {"key lines before the first section", "ms=1\r\n[main]\r\nvoice=5\r\n", "main", "ms", "3",
       "ms=1\r\n[main]\r\nms=3\r\nvoice=5\r\n"},
      {"key in another section", "[other]\r\nms=1\r\n[main]\r\n", "main", "ms", "3",
       "[other]\r\nms=1\r\n[main]\r\nms=3\r\n"},
      {"second section line of main never reached", "[main]\r\na=1\r\n[x]\r\n[main]\r\nms=1\r\n",
       "main", "ms", "3", "[main]\r\na=1\r\nms=3\r\n[x]\r\n[main]\r\nms=1\r\n"},
      {"double-byte value", "[main]\r\nname=a\r\n", "main", "name", "中文", "[main]\r\nname=中文\r\n"},
      // A rewrite removes exactly the line end the line had.
      {"LF line ends", "[main]\nms=1\nvoice=5\n", "main", "ms", "3", "[main]\nms=3\r\nvoice=5\n"},
      {"CR line ends", "[main]\rms=1\rvoice=5\r", "main", "ms", "3", "[main]\rms=3\r\nvoice=5\r"},
      {"last line without line end", "[main]\r\nms=1", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      // A line added at the end never joins a last line that has no line end.
      {"section line last, no line end", "[main]", "main", "ms", "3", "[main]\r\nms=3\r\n"},
      {"no section, last line without end", "x=1", "main", "ms", "3", "x=1\r\n[main]\r\nms=3\r\n"},
      {"no section, last line ends in LF", "x=1\n", "main", "ms", "3", "x=1\n[main]\r\nms=3\r\n"},
  };
  return cases;
}

// Plain content, the call, and the value it reads.
struct ReadCase {
  const char* name;
  // Never null, unlike the content before a write. What a read gives without a file is not a
  // matter for these rows.
  const char* content;
  const char* section;
  const char* key;
  // Expected back when the key or section is not found. Most such rows use "d", which no content
  // holds as a value, so a default cannot be mistaken for a value that was read.
  const char* defaultValue;
  const char* expected;
};

// Shared between test files in the same way as the write cases, with a span over storage that is
// never freed.
inline std::span<const ReadCase> ReadCases() {
  // The key is trimmed but the value is not: "ms= 3 " gives " 3 ". A key with nothing after "="
  // gives empty text and not the default. A blank before "[" keeps a line from being the wanted
  // section, yet " [other]" still ends the section being read, so the "ms=3" below it is not
  // found.
  static const ReadCase cases[] = {
      {"plain value", "[main]\r\nstart=y\r\nms=3\r\n", "main", "ms", "d", "3"},
      {"value kept untrimmed", "[main]\r\nms= 3 \r\n", "main", "ms", "", " 3 "},
      {"key trimmed", "[main]\r\n\t ms  =3\r\n", "main", "ms", "", "3"},
      {"empty value", "[main]\r\nms=\r\n", "main", "ms", "d", ""},
      {"three parts skipped for a later line", "[main]\r\nms=1=2\r\nms=5\r\n", "main", "ms", "d",
       "5"},
      {"three parts only", "[main]\r\nms=1=2\r\n", "main", "ms", "d", "d"},
      {"first line wins", "[main]\r\nms=1\r\nms=2\r\n", "main", "ms", "d", "1"},
      {"missing key", "[main]\r\nstart=y\r\n", "main", "ms", "d", "d"},
      {"missing section", "[other]\r\nms=1\r\n", "main", "ms", "d", "d"},
      {"empty file", "", "main", "ms", "d", "d"},
      {"section line in capitals", "[MAIN]\r\nms=1\r\n", "main", "ms", "", "1"},
      {"section argument in capitals", "[main]\r\nms=1\r\n", "MAIN", "ms", "", "1"},
      {"blank before [: not the section", " [main]\r\nms=1\r\n", "main", "ms", "d", "d"},
      {"blank after ]: not the section", "[main] \r\nms=1\r\n", "main", "ms", "d", "d"},
      {"any section line ends the section", "[main]\r\nx=1\r\n [other]\r\nms=3\r\n", "main", "ms",
       "d", "d"},
      {"key in capitals is another key", "[main]\r\nMS=3\r\n", "main", "ms", "d", "d"},
      {"key lines before the first section", "ms=1\r\n[main]\r\n", "main", "ms", "d", "d"},
      {"key in another section", "[other]\r\nms=1\r\n[main]\r\nvoice=3\r\n", "main", "ms", "d",
       "d"},
      {"empty section name looks for []", "[]\r\nms=1\r\n", "", "ms", "d", "1"},
      {"lines without = skipped", "[main]\r\njunk\r\n\r\nms=4\r\n", "main", "ms", "d", "4"},
      {"LF line ends", "[main]\nms=2\n", "main", "ms", "d", "2"},
      {"last line without line end", "[main]\r\nms=2", "main", "ms", "d", "2"},
      {"double-byte value", "[main]\r\nname=中文\r\n", "main", "name", "", "中文"},
  };
  return cases;
}

}  // namespace settings_test
