#pragma once
// The enciphered file: a small text file kept enciphered on disk and edited as
// plain content in memory. Opening deciphers it whole; closing a file opened
// for writing enciphers it again and replaces the stored file atomically.
// Files are known by number, as the handlers know them; 0 is "no file".
//
// Stored form (all of it authenticated):
//   "SNVC"  magic, 4 bytes
//   1       format version, 1 byte
//   salt    16 random bytes, chosen when the file is made, kept on rewrites
//   nonce   12 random bytes, fresh at every store
//   cipher  AES-256-GCM of the plain content, as long as the plain content
//   tag     16 bytes; the 33 header bytes are the additional data
// key = PBKDF2-HMAC-SHA256(password, salt). A file of zero bytes is empty
// content; anything else that does not decipher is refused, never rewritten.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class CipherMode { Read, ReadWrite };

// Number of the opened file, 0 on failure. Read fails on a missing file;
// ReadWrite creates an empty enciphered file when none exists. A file that
// exists but does not decipher under the password fails in both modes.
int OpenEncipheredFile(const std::string& path, const std::string& password, CipherMode mode);

// True when no further line can be read.
bool EncipheredAtEnd(int file);
// The next line without its line end (CR LF, LF, CR, or none at the end);
// the position moves past the line end.
std::string EncipheredReadLine(int file);
// Byte position in the plain content.
std::size_t EncipheredPosition(int file);
// Beyond the end counts as the end.
void EncipheredSetPosition(int file, std::size_t position);
void EncipheredSeekEnd(int file);
// The edits below change only files opened for writing; on a file opened for
// reading they do nothing.
// Removes up to `count` bytes at the position; what follows moves up.
void EncipheredDelete(int file, std::size_t count);
// Inserts text + CR LF at the position and stands behind it.
void EncipheredInsertLine(int file, std::string_view text);
// Stores a changed file opened for writing, then forgets the number. False
// when the store failed (the old file is then left as it was) or when the
// number is unknown.
bool CloseEncipheredFile(int file);
// Closes every file the program holds open by number (every enciphered file open now).
void CloseAllFiles();

// The stored form of `plain` under a fresh salt and nonce; nothing when the
// system's cipher is unavailable.
std::optional<std::string> EncipherContent(std::string_view plain, const std::string& password);
// The plain content of a stored form; nothing when it is not one of ours, is
// damaged or was made under another password. Zero bytes give empty content.
std::optional<std::string> DecipherContent(std::string_view stored, const std::string& password);

}  // namespace rt
