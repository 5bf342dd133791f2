/*
 * Keeps small texts on disk enciphered with AES-256-GCM under a key derived from a password, and
 * gives callers line-wise access through file numbers. Opening deciphers the whole file into
 * memory; edits touch that copy and mark it changed, and closing enciphers it again and replaces
 * the file. Edits therefore reach the disk only when the file is closed. The table of open files
 * and the key cache are shared by the whole process and have no lock, so calls must come from one
 * thread.
 */
#include "runtime/enciphered_file.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>
#include <utility>

#include "runtime/files.h"
#include "runtime/text_lines.h"

namespace rt {
namespace {

constexpr char kMagic[4] = {'S', 'N', 'V', 'C'};
constexpr unsigned char kFormatVersion = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kKeyBytes = 32;
// The header is 4 + 1 + 16 + 12 = 33 bytes: magic, version, salt, nonce. The cipher text follows,
// then the 16-byte tag, so the shortest non-empty stored form has 49 bytes.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 1 + kSaltBytes + kNonceBytes;
// The settings file is opened six times at start-up and the password is built
// into the program, so the work factor buys little; at this count one
// derivation costs about 8 ms under Wine (bench/settings_reads.sh), and the
// key cache below makes it once per process and file.
constexpr ULONGLONG kPbkdf2Iterations = 4096;
// Enciphered files hold small texts such as settings; anything far larger is not ours.
constexpr std::size_t kMaxStoredBytes = 16u << 20;
constexpr std::size_t kKeyCacheEntries = 8;

using Key = std::array<UCHAR, kKeyBytes>;

// Algorithm providers are opened once and kept for the life of the process.
struct Providers {
  BCRYPT_ALG_HANDLE aes = nullptr;
  BCRYPT_ALG_HANDLE hmac = nullptr;
  bool ok = false;
};

const Providers& GetProviders() {
  // Runs once, at the first call. A failure is kept as well: ok stays false and later calls do not
  // try again.
  static const Providers providers = [] {
    Providers p;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&p.aes, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
      return p;
    }
    const wchar_t* mode = BCRYPT_CHAIN_MODE_GCM;
    // The property's size is given in bytes and includes the terminating null, hence the + 1. The
    // mode is set on the provider so that the keys generated from it use GCM.
    ULONG modeBytes = static_cast<ULONG>((wcslen(mode) + 1) * sizeof(wchar_t));
    if (!BCRYPT_SUCCESS(BCryptSetProperty(p.aes, BCRYPT_CHAINING_MODE,
                                          reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(mode)),
                                          modeBytes, 0))) {
      return p;
    }
    // PBKDF2 in CNG needs a hash provider opened with the HMAC flag; a plain SHA-256 handle would
    // be refused.
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&p.hmac, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
      return p;
    }
    p.ok = true;
    return p;
  }();
  return providers;
}

bool RandomBytes(UCHAR* out, ULONG count) {
  return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, count, BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

// Derived keys by (salt, password): every open of the same file after the
// first skips PBKDF2.
std::optional<Key> DeriveKey(std::string_view salt, const std::string& password) {
  static std::deque<std::pair<std::string, Key>> cache;
  // The salt comes first and callers pass exactly 16 bytes of it, so two different pairs of salt
  // and password cannot form the same id.
  std::string id(salt);
  id.push_back('\0');
  id += password;
  for (const auto& entry : cache) {
    if (entry.first == id) return entry.second;
  }
  const Providers& p = GetProviders();
  if (!p.ok) return std::nullopt;
  Key key{};
  // An empty password still needs a valid pointer for CNG.
  UCHAR none = 0;
  PUCHAR pass = password.empty() ? &none
                                 : reinterpret_cast<PUCHAR>(const_cast<char*>(password.data()));
  if (!BCRYPT_SUCCESS(BCryptDeriveKeyPBKDF2(
          p.hmac, pass, static_cast<ULONG>(password.size()),
          reinterpret_cast<PUCHAR>(const_cast<char*>(salt.data())),
          static_cast<ULONG>(salt.size()), kPbkdf2Iterations, key.data(), kKeyBytes, 0))) {
    return std::nullopt;
  }
  // At eight entries the one added longest ago goes; a hit does not renew an entry's place. Losing
  // an entry merely costs another derivation.
  if (cache.size() >= kKeyCacheEntries) cache.pop_front();
  cache.emplace_back(std::move(id), key);
  return key;
}

// One AES-GCM pass. `header` is the additional data; `tag` is written when
// enciphering and checked when deciphering.
bool RunGcm(bool encipher, const Key& keyBytes, std::string_view header, std::string_view nonce,
            std::string_view input, std::string& output, UCHAR* tag) {
  const Providers& p = GetProviders();
  if (!p.ok) return false;
  BCRYPT_KEY_HANDLE key = nullptr;
  if (!BCRYPT_SUCCESS(BCryptGenerateSymmetricKey(p.aes, &key, nullptr, 0,
                                                 const_cast<PUCHAR>(keyBytes.data()), kKeyBytes,
                                                 0))) {
    return false;
  }
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = reinterpret_cast<PUCHAR>(const_cast<char*>(nonce.data()));
  info.cbNonce = static_cast<ULONG>(nonce.size());
  info.pbAuthData = reinterpret_cast<PUCHAR>(const_cast<char*>(header.data()));
  info.cbAuthData = static_cast<ULONG>(header.size());
  info.pbTag = tag;
  info.cbTag = kTagBytes;
  // GCM output is as long as its input, so this size suffices for both directions; the tag travels
  // separately through info.
  output.assign(input.size(), '\0');
  // Empty content still needs valid buffers.
  UCHAR spareIn = 0;
  UCHAR spareOut = 0;
  PUCHAR in = input.empty() ? &spareIn : reinterpret_cast<PUCHAR>(const_cast<char*>(input.data()));
  PUCHAR out = output.empty() ? &spareOut : reinterpret_cast<PUCHAR>(output.data());
  ULONG done = 0;
  NTSTATUS status =
      encipher ? BCryptEncrypt(key, in, static_cast<ULONG>(input.size()), &info, nullptr, 0, out,
                               static_cast<ULONG>(output.size()), &done, 0)
               : BCryptDecrypt(key, in, static_cast<ULONG>(input.size()), &info, nullptr, 0, out,
                               static_cast<ULONG>(output.size()), &done, 0);
  BCryptDestroyKey(key);
  // When deciphering, a tag that does not match makes the status a failure. The output must then
  // be ignored, which callers do by returning nullopt.
  return BCRYPT_SUCCESS(status) && done == input.size();
}

std::optional<std::string> EncipherWithSalt(std::string_view plain, const std::string& password,
                                            std::string_view salt) {
  std::array<UCHAR, kNonceBytes> nonce{};
  // The nonce is drawn anew for each call because a file keeps its salt, and so its key, from one
  // save to the next; GCM must not use a nonce twice under one key.
  if (salt.size() != kSaltBytes || !RandomBytes(nonce.data(), kNonceBytes)) return std::nullopt;
  std::optional<Key> key = DeriveKey(salt, password);
  if (!key) return std::nullopt;
  std::string stored(kMagic, sizeof kMagic);
  stored.push_back(static_cast<char>(kFormatVersion));
  stored.append(salt);
  stored.append(reinterpret_cast<const char*>(nonce.data()), kNonceBytes);
  // The whole header is authenticated, so a changed version, salt or nonce fails the tag check.
  // This view points into stored and must not be used after the appends below, which may move its
  // buffer.
  std::string_view header(stored);
  std::string cipher;
  std::array<UCHAR, kTagBytes> tag{};
  if (!RunGcm(true, *key, header, header.substr(kHeaderBytes - kNonceBytes), plain, cipher,
              tag.data())) {
    return std::nullopt;
  }
  stored += cipher;
  stored.append(reinterpret_cast<const char*>(tag.data()), kTagBytes);
  return stored;
}

std::string_view SaltOf(std::string_view stored) {
  // Bytes 5 to 20 of the stored form. The caller must have checked the length first.
  return stored.substr(sizeof kMagic + 1, kSaltBytes);
}

std::optional<std::string> NewSalt() {
  std::array<UCHAR, kSaltBytes> salt{};
  if (!RandomBytes(salt.data(), kSaltBytes)) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(salt.data()), kSaltBytes);
}

// An open file's state between open and close. The salt is kept so that closing can reuse the
// cached key; changed decides whether closing writes at all.
struct OpenFile {
  std::string path;
  std::string password;
  std::string salt;
  TextLines text;
  bool writable = false;
  bool changed = false;
};

std::map<int, OpenFile>& Files() {
  static std::map<int, OpenFile> files;
  return files;
}

OpenFile* Find(int file) {
  auto it = Files().find(file);
  return it == Files().end() ? nullptr : &it->second;
}

int Register(OpenFile file) {
  static int lastNumber = 0;
  // Numbers start at 1 and are not reused, which leaves 0 free to report a failed open and keeps a
  // closed number from reaching a later file.
  int number = ++lastNumber;
  Files().emplace(number, std::move(file));
  return number;
}

}  // namespace

std::optional<std::string> EncipherContent(std::string_view plain, const std::string& password) {
  // Each call takes a new salt, so equal texts and passwords still give different results, at the
  // price of a key derivation each time.
  std::optional<std::string> salt = NewSalt();
  if (!salt) return std::nullopt;
  return EncipherWithSalt(plain, password, *salt);
}

std::optional<std::string> DecipherContent(std::string_view stored, const std::string& password) {
  // Zero bytes count as empty text whatever the password. Otherwise nullopt reports a wrong
  // format, a wrong password or altered bytes; the last two show up in the tag check.
  if (stored.empty()) return std::string();
  if (stored.size() < kHeaderBytes + kTagBytes) return std::nullopt;
  if (std::memcmp(stored.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (static_cast<unsigned char>(stored[sizeof kMagic]) != kFormatVersion) return std::nullopt;
  std::optional<Key> key = DeriveKey(SaltOf(stored), password);
  if (!key) return std::nullopt;
  std::string_view header = stored.substr(0, kHeaderBytes);
  // What lies between header and tag: a 100-byte file holds 100 - 33 - 16 = 51 bytes of cipher
  // text, and a 49-byte file holds an empty text.
  std::string_view cipher = stored.substr(kHeaderBytes, stored.size() - kHeaderBytes - kTagBytes);
  std::array<UCHAR, kTagBytes> tag{};
  std::memcpy(tag.data(), stored.data() + stored.size() - kTagBytes, kTagBytes);
  std::string plain;
  if (!RunGcm(false, *key, header, header.substr(kHeaderBytes - kNonceBytes), cipher, plain,
              tag.data())) {
    return std::nullopt;
  }
  return plain;
}

// Gives a file number, or 0 on failure. A missing file fails in read mode; in ReadWrite mode it is
// created at once as an enciphered empty text.
int OpenEncipheredFile(const std::string& path, const std::string& password, CipherMode mode) {
  OpenFile file;
  file.path = path;
  file.password = password;
  file.writable = mode == CipherMode::ReadWrite;
  if (!FileExists(path)) {
    if (!file.writable) return 0;
    std::optional<std::string> salt = NewSalt();
    if (!salt) return 0;
    std::optional<std::string> stored = EncipherWithSalt("", password, *salt);
    // Never over a file that appeared meanwhile.
    if (!stored || !WriteFileAtomically(path, *stored, false)) return 0;
    file.salt = *salt;
    return Register(std::move(file));
  }
  std::optional<std::string> stored = ReadFileBytes(path, kMaxStoredBytes);
  if (!stored) return 0;
  std::optional<std::string> plain = DecipherContent(*stored, password);
  if (!plain) return 0;
  file.text = TextLines(std::move(*plain));
  // An existing file of zero bytes has no salt to take over. One is made only for a writable file,
  // since a read-only one is not written at close.
  if (stored->empty()) {
    if (file.writable) {
      std::optional<std::string> salt = NewSalt();
      if (!salt) return 0;
      file.salt = *salt;
      file.changed = true;  // stored enciphered at close
    }
  } else {
    file.salt = std::string(SaltOf(*stored));
  }
  return Register(std::move(file));
}

bool EncipheredAtEnd(int file) {
  const OpenFile* f = Find(file);
  // An unknown number counts as being at the end, so a loop that reads until the end stops even if
  // the open failed.
  return f == nullptr || f->text.AtEnd();
}

std::string EncipheredReadLine(int file) {
  OpenFile* f = Find(file);
  return f == nullptr ? std::string() : f->text.ReadLine();
}

std::size_t EncipheredPosition(int file) {
  const OpenFile* f = Find(file);
  return f == nullptr ? 0 : f->text.Position();
}

void EncipheredSetPosition(int file, std::size_t position) {
  if (OpenFile* f = Find(file)) f->text.SetPosition(position);
}

void EncipheredSeekEnd(int file) {
  if (OpenFile* f = Find(file)) f->text.SeekEnd();
}

void EncipheredDelete(int file, std::size_t count) {
  OpenFile* f = Find(file);
  // Deleting nothing must not mark the file as changed, or closing would rewrite it needlessly.
  if (f == nullptr || !f->writable || count == 0) return;
  f->text.Delete(count);
  f->changed = true;
}

void EncipheredInsertLine(int file, std::string_view text) {
  OpenFile* f = Find(file);
  if (f == nullptr || !f->writable) return;
  f->text.InsertLine(text);
  f->changed = true;
}

// False means an unknown number or a failed write; a file without changes closes with true and is
// not written.
bool CloseEncipheredFile(int file) {
  auto it = Files().find(file);
  if (it == Files().end()) return false;
  // The entry is taken out before the write, so the number is closed even if enciphering or
  // writing fails, and the edits are then gone with it.
  OpenFile f = std::move(it->second);
  Files().erase(it);
  if (!f.writable || !f.changed) return true;
  std::optional<std::string> stored = EncipherWithSalt(f.text.Content(), f.password, f.salt);
  return stored && WriteFileAtomically(f.path, *stored, true);
}

// Each close removes its entry whatever the write's outcome, so the loop ends; failed writes are
// not reported here.
void CloseAllFiles() {
  while (!Files().empty()) CloseEncipheredFile(Files().begin()->first);
}

}  // namespace rt
