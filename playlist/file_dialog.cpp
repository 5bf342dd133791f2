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

FileDialogNamePump g_namePump = rt::DoEvents;

std::unique_ptr<std::string> CopyText(const std::unique_ptr<std::string>& text) {
  return text ? std::make_unique<std::string>(*text) : nullptr;
}

std::unique_ptr<std::string> CopyText(const std::string* text) {
  return text ? std::make_unique<std::string>(*text) : nullptr;
}

LPCSTR TextOf(const std::unique_ptr<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

char* BytesOf(std::vector<char>& bytes) {
  return bytes.empty() ? nullptr : bytes.data();
}

// Windows may hand back another text than the one it was given; only then is
// it copied back.
void CopyBackText(std::unique_ptr<std::string>& text, LPCSTR now) {
  if (now == TextOf(text)) return;
  text = now ? std::make_unique<std::string>(now) : nullptr;
}

void SetWord(DWORD& word, const OptionSwitch& option, DWORD constant) {
  if (option.given) word = option.on ? constant : 0;
}

}  // namespace

void SetFileDialogNamePump(FileDialogNamePump pump) {
  g_namePump = pump ? pump : rt::DoEvents;
}

FileDialog::FileDialog() = default;
FileDialog::~FileDialog() = default;

std::unique_ptr<FileDialog> FileDialog::Copy() const {
  auto copy = std::make_unique<FileDialog>();
  Record& r = copy->record_;
  const Record& s = record_;
  r.structSize = s.structSize;
  r.owner = s.owner;
  r.instance = s.instance;
  r.filter = s.filter;
  r.customFilter = s.customFilter;
  r.customFilterSize = s.customFilterSize;
  r.filterIndex = s.filterIndex;
  r.fileBuffer = s.fileBuffer;
  r.fileBufferSize = s.fileBufferSize;
  r.fileTitle = s.fileTitle;
  r.fileTitleSize = s.fileTitleSize;
  r.initialDir = CopyText(s.initialDir);
  r.title = CopyText(s.title);
  r.flags = s.flags;
  r.fileOffset = s.fileOffset;
  r.extensionOffset = s.extensionOffset;
  r.defaultExt = CopyText(s.defaultExt);
  r.customData = s.customData;
  r.hook = s.hook;
  r.templateName = CopyText(s.templateName);
  copy->kind_ = kind_;
  copy->initialName_ = initialName_;
  copy->createPromptWord_ = createPromptWord_;
  copy->fileMustExistWord_ = fileMustExistWord_;
  copy->overwritePromptWord_ = overwritePromptWord_;
  copy->pathMustExistWord_ = pathMustExistWord_;
  copy->multiSelectWord_ = multiSelectWord_;
  copy->result_ = result_;
  copy->chosen_ = chosen_;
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
  ofn.lStructSize = record_.structSize;
  ofn.hwndOwner = record_.owner;
  ofn.hInstance = record_.instance;
  ofn.lpstrFilter = BytesOf(record_.filter);
  ofn.lpstrCustomFilter = BytesOf(record_.customFilter);
  ofn.nMaxCustFilter = record_.customFilterSize;
  ofn.nFilterIndex = record_.filterIndex;
  ofn.lpstrFile = BytesOf(record_.fileBuffer);
  ofn.nMaxFile = record_.fileBufferSize;
  ofn.lpstrFileTitle = BytesOf(record_.fileTitle);
  ofn.nMaxFileTitle = record_.fileTitleSize;
  ofn.lpstrInitialDir = TextOf(record_.initialDir);
  ofn.lpstrTitle = TextOf(record_.title);
  ofn.Flags = record_.flags;
  ofn.nFileOffset = record_.fileOffset;
  ofn.nFileExtension = record_.extensionOffset;
  ofn.lpstrDefExt = TextOf(record_.defaultExt);
  ofn.lCustData = record_.customData;
  ofn.lpfnHook = record_.hook;
  ofn.lpTemplateName = TextOf(record_.templateName);
  return ofn;
}

void FileDialog::UpdateFrom(const OPENFILENAME_NT4A& ofn) {
  record_.structSize = ofn.lStructSize;
  record_.owner = ofn.hwndOwner;
  record_.instance = ofn.hInstance;
  record_.customFilterSize = ofn.nMaxCustFilter;
  record_.filterIndex = ofn.nFilterIndex;  // the user's filter stays chosen
  record_.fileBufferSize = ofn.nMaxFile;
  record_.fileTitleSize = ofn.nMaxFileTitle;
  record_.flags = ofn.Flags;
  record_.fileOffset = ofn.nFileOffset;
  record_.extensionOffset = ofn.nFileExtension;
  record_.customData = ofn.lCustData;
  record_.hook = ofn.lpfnHook;
  CopyBackText(record_.initialDir, ofn.lpstrInitialDir);
  CopyBackText(record_.title, ofn.lpstrTitle);
  CopyBackText(record_.defaultExt, ofn.lpstrDefExt);
  CopyBackText(record_.templateName, ofn.lpTemplateName);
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
  }
  showing_ = false;
  return answered;
}

std::string FileDialog::FileName() const { return result_; }
