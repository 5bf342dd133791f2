#!/usr/bin/env python3
"""Copies a UTF-8 C++ source with every non-ASCII character inside a string or
character literal written as octal escapes of its code-page-936 bytes.

The Windows build has GCC turn literals into code page 936 itself
(-fexec-charset=CP936); clang only knows UTF-8, so the native build compiles
these copies instead and sees the very bytes the player holds. Comments and
everything outside literals stay as they are.

usage: cp936_literals.py SOURCE COPY
"""
import os
import sys


def escape(ch):
    if ord(ch) < 0x80:
        return ch
    # Three octal digits always: an escape never runs into the next character.
    return "".join("\\%03o" % b for b in ch.encode("cp936"))


def convert(text):
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(text[i:end])
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            open_paren = text.index("(", i + 2)
            delimiter = ")" + text[i + 2:open_paren] + '"'
            end = text.index(delimiter, open_paren) + len(delimiter)
            if any(ord(ch) >= 0x80 for ch in text[i:end]):
                raise SystemExit("raw string with non-ASCII characters: write it with escapes")
            out.append(text[i:end])
            i = end
        elif c in "\"'":
            j = i + 1
            piece = [c]
            while j < n and text[j] != c:
                if text[j] == "\\":
                    piece.append(text[j:j + 2])
                    j += 2
                    continue
                if text[j] == "\n":
                    raise SystemExit("unterminated literal at offset %d" % i)
                piece.append(escape(text[j]))
                j += 1
            piece.append(c)
            out.append("".join(piece))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    source, copy = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    converted = convert(text)
    os.makedirs(os.path.dirname(copy) or ".", exist_ok=True)
    with open(copy, "w", encoding="utf-8") as f:
        f.write(converted)


if __name__ == "__main__":
    main()
