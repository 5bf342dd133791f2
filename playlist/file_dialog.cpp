#include "playlist/file_dialog.h"

#include <string_view>

#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/win_api.h"
#include "runtime/window.h"

namespace {

constexpr DWORD kCreatePrompt = OFN_CREATEPROMPT;        // 0x2000
constexpr DWORD kFileMustExist = OFN_FILEMUSTEXIST;      // 0x1000
constexpr DWORD kOverwritePrompt = OFN_OVERWRITEPROMPT;  // 2
constexpr DWORD kPathMustExist = OFN_PATHMUSTEXIST;      // 0x800
constexpr DWORD kMultiSelect = OFN_ALLOWMULTISELECT;     // 0x200
static_assert(kCreatePrompt == 0x2000 && kFileMustExist == 0x1000 && kOverwritePrompt == 2 &&
              kPathMustExist == 0x800 && kMultiSelect == 0x200);
static_assert(OFN_HIDEREADONLY == 4 && OFN_EXPLORER == 0x80000 && OFN_ENABLESIZING == 0x800000);

// Shown when Configure is given no filter of its own.
const char* const kDefaultFilter = "所有文件(*.*)";

FileDialogNamePump g_namePump = rt::DoEventsBetweenSteps;

std::optional<std::string> CopyText(const std::string* text) {
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

LPCSTR TextOf(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

char* BytesOf(std::vector<char>& bytes) {
  return bytes.empty() ? nullptr : bytes.data();
}

// Windows may hand back another text than the one it was given; only then is
// it copied back.
void CopyBackText(std::optional<std::string>& text, LPCSTR now) {
  if (now == TextOf(text)) return;
  text = now ? std::optional<std::string>(now) : std::nullopt;
}

// The record's numbers, handles and texts beside their members of the Windows
// layout, for both directions; the byte arrays go only to Windows.
template <typename Layout, typename Number, typename Text>
void PairMembers(FileDialog::Record& r, Layout& ofn, Number number, Text text) {
  number(r.structSize, ofn.lStructSize);
  number(r.owner, ofn.hwndOwner);
  number(r.instance, ofn.hInstance);
  number(r.customFilterSize, ofn.nMaxCustFilter);
  number(r.filterIndex, ofn.nFilterIndex);  // the user's filter stays chosen
  number(r.fileBufferSize, ofn.nMaxFile);
  number(r.fileTitleSize, ofn.nMaxFileTitle);
  number(r.flags, ofn.Flags);
  number(r.fileOffset, ofn.nFileOffset);
  number(r.extensionOffset, ofn.nFileExtension);
  number(r.customData, ofn.lCustData);
  number(r.hook, ofn.lpfnHook);
  text(r.initialDir, ofn.lpstrInitialDir);
  text(r.title, ofn.lpstrTitle);
  text(r.defaultExt, ofn.lpstrDefExt);
  text(r.templateName, ofn.lpTemplateName);
}

void SetWord(DWORD& word, const OptionSwitch& option, DWORD constant) {
  if (option.given) word = option.on ? constant : 0;
}

}  // namespace

std::unique_ptr<FileDialog> TheFileDialog;

void SetFileDialogNamePump(FileDialogNamePump pump) {
  g_namePump = pump ? pump : rt::DoEventsBetweenSteps;
}

FileDialog::FileDialog() = default;
FileDialog::~FileDialog() = default;

std::unique_ptr<FileDialog> FileDialog::Copy() const {
  std::unique_ptr<FileDialog> copy(new FileDialog(*this));
  copy->showing_ = false;  // the copy has no dialog open
  return copy;
}

void FileDialog::Configure(int kind, const std::string* title, const std::string* filter,
                           int filterIndex, const std::string* initialDir,
                           const std::string* initialName, const std::string* defaultExt,
                           Options options) {
  // The open dialog points into the record; changing it now would pull the
  // buffers out from under it.
  if (showing_) return;
  result_.clear();
  record_.owner = win::api().GetActiveWindow();
  record_.instance = win::api().GetModuleHandleA(rt::ExecutableFileName().c_str());
  record_.filter = FileDialogFilterBytes(filter ? std::string_view(*filter) : kDefaultFilter);
  // The caller counts filters from 0, Windows from 1.
  record_.filterIndex = filterIndex <= 0 ? 1 : static_cast<DWORD>(filterIndex) + 1;
  initialName_ = initialName ? *initialName : std::string();
  record_.initialDir = CopyText(initialDir);
  record_.defaultExt = CopyText(defaultExt);
  kind_ = kind;
  record_.title = CopyText(title);
  SetWord(createPromptWord_, options.createPrompt, kCreatePrompt);
  SetWord(fileMustExistWord_, options.fileMustExist, kFileMustExist);
  SetWord(overwritePromptWord_, options.overwritePrompt, kOverwritePrompt);
  SetWord(pathMustExistWord_, options.pathMustExist, kPathMustExist);
  SetWord(multiSelectWord_, options.multiSelect, kMultiSelect);
}

OPENFILENAME_NT4A FileDialog::ToWindows() {
  OPENFILENAME_NT4A ofn{};
  PairMembers(
      record_, ofn, [](const auto& mine, auto& theirs) { theirs = mine; },
      [](const auto& mine, LPCSTR& theirs) { theirs = TextOf(mine); });
  ofn.lpstrFilter = BytesOf(record_.filter);
  ofn.lpstrCustomFilter = BytesOf(record_.customFilter);
  ofn.lpstrFile = BytesOf(record_.fileBuffer);
  ofn.lpstrFileTitle = BytesOf(record_.fileTitle);
  return ofn;
}

// Numbers and handles come back as they are; the byte arrays stay untouched.
void FileDialog::UpdateFrom(const OPENFILENAME_NT4A& ofn) {
  PairMembers(
      record_, ofn, [](auto& mine, const auto& theirs) { mine = theirs; },
      [](auto& mine, LPCSTR theirs) { CopyBackText(mine, theirs); });
}

int FileDialog::Show() {
  // The buffer belongs to the running Show until its answer is parsed: a
  // second Show from an event run meanwhile would rewrite it under the parse.
  if (showing_) return 0;
  result_ = initialName_;
  chosen_.clear();
  const std::string name = FileDialogNameBytes(initialName_);
  const DWORD room = multiSelectWord_ != 0 ? kMultiBufferSize : kSingleBufferSize;
  if (name.size() > room) return 0;
  record_.fileBuffer.assign(name.begin(), name.end());
  record_.fileBuffer.resize(room + 1, '\0');
  record_.fileBufferSize = room + 1;
  record_.structSize = sizeof(OPENFILENAME_NT4A);

  BOOL(WINAPI * dialog)(LPOPENFILENAMEA) = nullptr;
  switch (kind_) {
    case 0:
      record_.flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING | createPromptWord_ |
                      fileMustExistWord_ | overwritePromptWord_ | pathMustExistWord_ |
                      multiSelectWord_;
      dialog = win::api().GetOpenFileNameA;
      break;
    case 1:
      record_.flags = OFN_EXPLORER | OFN_ENABLESIZING | overwritePromptWord_ |
                      pathMustExistWord_ | multiSelectWord_;
      dialog = win::api().GetSaveFileNameA;
      break;
    default:
      return 0;
  }

  OPENFILENAME_NT4A ofn = ToWindows();
  showing_ = true;
  // The NT4 record is the head of OPENFILENAMEA; lStructSize tells Windows to read 76 bytes.
  const BOOL answered = dialog(reinterpret_cast<LPOPENFILENAMEA>(&ofn));
  UpdateFrom(ofn);
  if (answered == 1) {
    chosen_ = ParseFileDialogAnswer(
        std::string_view(record_.fileBuffer.data(), record_.fileBuffer.size()),
        multiSelectWord_ == kMultiSelect, g_namePump);
    result_ = rt::Join(chosen_, ";");
    rt::DoEvents();  // what came during the last names' slice
  }
  showing_ = false;
  return answered;
}

std::string FileDialog::FileName() const { return result_; }
