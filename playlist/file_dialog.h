#pragma once
// The file-dialog object: keeps the caller's choices in a dialog record,
// shows the open or save common dialog and turns its answer into the chosen
// full paths, as a list and as one text joined by ";".
#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playlist/file_dialog_answer.h"

// The 76-byte OPENFILENAMEA of Windows before 2000, the form this record is handed over in.
static_assert(sizeof(OPENFILENAME_NT4A) == 76, "the dialog gets the 76-byte record");

// An option switch of Configure: a value and whether it was given at all.
struct OptionSwitch {
  bool on = false;
  bool given = false;
};

class FileDialog {
 public:
  // Room for the answer, not counting the closing zero. A multiple selection
  // gets 64 KiB, enough for thousands of names in one folder.
  static constexpr DWORD kSingleBufferSize = 256;
  static constexpr DWORD kMultiBufferSize = 65536;

  // The dialog record: the twenty members of OPENFILENAMEA, texts and buffers
  // owned, so that a copy of the record is a deep copy.
  struct Record {
    DWORD structSize = 0;
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    std::vector<char> filter;
    std::vector<char> customFilter;
    DWORD customFilterSize = 0;
    DWORD filterIndex = 0;
    std::vector<char> fileBuffer;
    DWORD fileBufferSize = 0;
    std::vector<char> fileTitle;
    DWORD fileTitleSize = 0;
    std::optional<std::string> initialDir;  // absent when null
    std::optional<std::string> title;
    DWORD flags = 0;
    WORD fileOffset = 0;
    WORD extensionOffset = 0;
    std::optional<std::string> defaultExt;
    LPARAM customData = 0;
    LPOFNHOOKPROC hook = nullptr;
    std::optional<std::string> templateName;
  };

  struct Options {
    OptionSwitch createPrompt, fileMustExist, overwritePrompt, pathMustExist, multiSelect;
  };

  FileDialog();
  virtual ~FileDialog();
  FileDialog& operator=(const FileDialog&) = delete;

  virtual std::unique_ptr<FileDialog> Copy() const;
  // Kind 0 open, 1 save. Omitted texts are null; an omitted index counts as 0.
  // Does nothing while this object's dialog is open: the dialog holds its buffers.
  virtual void Configure(int kind, const std::string* title = nullptr,
                         const std::string* filter = nullptr, int filterIndex = 0,
                         const std::string* initialDir = nullptr,
                         const std::string* initialName = nullptr,
                         const std::string* defaultExt = nullptr, Options options = {});
  // 1 when the user confirmed a choice, else 0 (also at once when this
  // object's dialog is already open, or the initial name does not fit).
  virtual int Show();
  // The chosen paths joined by ";" (after a cancel: the initial name). A name
  // that itself holds ";" cannot be told apart there: read FileNames instead.
  virtual std::string FileName() const;
  // The paths chosen in the last confirmed Show, in the dialog's order; none
  // after a cancel.
  const std::vector<std::string>& FileNames() const { return chosen_; }

  // Read access for tests and callers.
  const Record& record() const { return record_; }
  int kind() const { return kind_; }

 private:
  // What Copy copies: everything but a Show under way.
  FileDialog(const FileDialog&) = default;

  OPENFILENAME_NT4A ToWindows();
  void UpdateFrom(const OPENFILENAME_NT4A& ofn);

  Record record_;
  int kind_ = 0;
  std::string initialName_;
  DWORD createPromptWord_ = 0x2000;
  DWORD fileMustExistWord_ = 0x1000;
  DWORD overwritePromptWord_ = 2;
  DWORD pathMustExistWord_ = 0x800;
  DWORD multiSelectWord_ = 0;
  std::string result_;
  std::vector<std::string> chosen_;
  // A Show is running: its buffer belongs to Windows, then to the parse of
  // the answer, which lets pending events run after each name.
  bool showing_ = false;
};

// The one file-dialog object of the program: made by the start routine,
// configured at start-up for MP3 files, shown by "新增歌曲文件".
extern std::unique_ptr<FileDialog> TheFileDialog;

// What runs after each name of a multiple selection is added: by default the
// runtime's "let pending events run" between steps (rt::DoEventsBetweenSteps).
// Null puts the default back.
void SetFileDialogNamePump(FileDialogNamePump pump);
