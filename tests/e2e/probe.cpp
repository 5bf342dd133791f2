// The end-to-end tests' eyes and hands inside Wine: lists every top-level
// window with its controls as JSON (texts as UTF-8), and posts or sends one
// message to a window. Reading another program's list view needs memory in
// that program, so the list view's rows are fetched through a buffer
// allocated there.
//
//   e2e_probe dump                          JSON of all windows on the desktop
//   e2e_probe post HWND MSG WPARAM LPARAM   PostMessage (numbers in C notation)
//   e2e_probe send HWND MSG WPARAM LPARAM   SendMessage, prints the result
//   e2e_probe posts HWND MSG COUNT W...     COUNT PostMessages, WPARAM taken from
//                                           the W values in turn, LPARAM 0
//   e2e_probe select LISTVIEW ROW           selects and focuses one row, as a click would
#include <windows.h>
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kMaxRowsShown = 50;
constexpr UINT kReplyTimeoutMs = 2000;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string Json(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string Hex(HWND h) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\"0x%lx\"", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(h)));
  return buf;
}

std::string ClassOf(HWND h) {
  wchar_t cls[128] = {};
  GetClassNameW(h, cls, 128);
  return Utf8(cls);
}

// WM_GETTEXT is carried across processes by the system; a hung window gives "".
std::string TextOf(HWND h) {
  wchar_t buf[1024] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, kReplyTimeoutMs, &got);
  return Utf8(std::wstring(buf, got));
}

LRESULT Ask(HWND h, UINT msg, WPARAM w, LPARAM l) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(h, msg, w, l, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &result)) return -1;
  return static_cast<LRESULT>(result);
}

std::string RectJson(const RECT& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right, r.bottom);
  return buf;
}

// A block of memory in the window's own process, freed on scope exit.
class RemoteBuffer {
 public:
  RemoteBuffer(HWND h, SIZE_T size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_ != nullptr) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteBuffer() {
    if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_ != nullptr) CloseHandle(process_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  bool Ok() const { return address_ != nullptr; }
  char* At(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
  bool Write(SIZE_T offset, const void* data, SIZE_T n) const {
    return offset + n <= size_ && WriteProcessMemory(process_, At(offset), data, n, nullptr);
  }
  bool Read(SIZE_T offset, void* data, SIZE_T n) const {
    return offset + n <= size_ && ReadProcessMemory(process_, At(offset), data, n, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  SIZE_T size_;
};

std::string ListViewJson(HWND h) {
  auto count = static_cast<int>(Ask(h, LVM_GETITEMCOUNT, 0, 0));
  auto selected = static_cast<int>(Ask(h, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  auto columns = static_cast<int>(Ask(reinterpret_cast<HWND>(Ask(h, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
  std::string out = ",\"count\":" + std::to_string(count) + ",\"selected\":" + std::to_string(selected) + ",\"rows\":[";
  constexpr SIZE_T kTextOffset = 256;
  constexpr int kTextChars = 512;
  RemoteBuffer remote(h, kTextOffset + kTextChars * sizeof(wchar_t));
  for (int row = 0; remote.Ok() && row < count && row < kMaxRowsShown; ++row) {
    if (row > 0) out += ",";
    out += "{\"cells\":[";
    for (int col = 0; col < columns; ++col) {
      LVITEMW item{};
      item.iSubItem = col;
      item.pszText = reinterpret_cast<LPWSTR>(remote.At(kTextOffset));
      item.cchTextMax = kTextChars;
      wchar_t text[kTextChars] = {};
      remote.Write(kTextOffset, text, sizeof text);
      remote.Write(0, &item, sizeof item);
      auto n = Ask(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.At(0)));
      remote.Read(kTextOffset, text, sizeof text);
      text[kTextChars - 1] = 0;
      if (col > 0) out += ",";
      out += Json(Utf8(n > 0 ? std::wstring(text) : std::wstring()));
    }
    RECT rc{};
    rc.left = LVIR_BOUNDS;
    remote.Write(0, &rc, sizeof rc);
    Ask(h, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.At(0)));
    remote.Read(0, &rc, sizeof rc);
    MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    out += "],\"rect\":" + RectJson(rc) + "}";
  }
  return out + "]";
}

int SelectRow(HWND h, int row) {
  RemoteBuffer remote(h, sizeof(LVITEMW));
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  if (!remote.Ok() || !remote.Write(0, &item, sizeof item)) return 1;
  return Ask(h, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.At(0))) == TRUE ? 0 : 1;
}

BOOL CALLBACK Collect(HWND h, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
  return TRUE;
}

std::string WindowJson(HWND h, bool topLevel) {
  RECT rc{};
  GetWindowRect(h, &rc);
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  std::string cls = ClassOf(h);
  std::string out = "{\"hwnd\":" + Hex(h) + ",\"pid\":" + std::to_string(pid) + ",\"class\":" + Json(cls) +
                    ",\"id\":" + std::to_string(GetDlgCtrlID(h)) + ",\"text\":" + Json(TextOf(h)) +
                    ",\"visible\":" + (IsWindowVisible(h) ? "true" : "false") +
                    ",\"enabled\":" + (IsWindowEnabled(h) ? "true" : "false") + ",\"rect\":" + RectJson(rc);
  if (cls == "Button") {
    out += ",\"checked\":" + std::to_string(Ask(h, BM_GETCHECK, 0, 0));
  } else if (cls == "msctls_trackbar32") {
    out += ",\"position\":" + std::to_string(Ask(h, TBM_GETPOS, 0, 0));
  } else if (cls == "ComboBox") {
    out += ",\"selected\":" + std::to_string(Ask(h, CB_GETCURSEL, 0, 0)) +
           ",\"count\":" + std::to_string(Ask(h, CB_GETCOUNT, 0, 0));
  } else if (cls == "SysListView32") {
    out += ListViewJson(h);
  }
  if (topLevel) {
    out += ",\"children\":[";
    std::vector<HWND> children;
    EnumChildWindows(h, Collect, reinterpret_cast<LPARAM>(&children));
    for (std::size_t i = 0; i < children.size(); ++i) {
      if (i > 0) out += ",";
      out += WindowJson(children[i], false);
    }
    out += "]";
  }
  return out + "}";
}

int Dump() {
  std::vector<HWND> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  std::string out = "[";
  bool first = true;
  for (HWND h : windows) {
    if (!first) out += ",\n";
    first = false;
    out += WindowJson(h, true);
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

UINT_PTR Number(const char* text) { return static_cast<UINT_PTR>(std::strtoul(text, nullptr, 0)); }

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc == 2 && std::strcmp(argv[1], "dump") == 0) return Dump();
  if (argc == 6 && (std::strcmp(argv[1], "post") == 0 || std::strcmp(argv[1], "send") == 0)) {
    auto window = reinterpret_cast<HWND>(Number(argv[2]));
    auto msg = static_cast<UINT>(Number(argv[3]));
    auto w = static_cast<WPARAM>(Number(argv[4]));
    auto l = static_cast<LPARAM>(Number(argv[5]));
    if (!IsWindow(window)) {
      std::fprintf(stderr, "no such window\n");
      return 2;
    }
    if (argv[1][0] == 'p') return PostMessageW(window, msg, w, l) ? 0 : 1;
    std::printf("%ld\n", static_cast<long>(Ask(window, msg, w, l)));
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "select") == 0) {
    return SelectRow(reinterpret_cast<HWND>(Number(argv[2])), static_cast<int>(Number(argv[3])));
  }
  if (argc >= 6 && std::strcmp(argv[1], "posts") == 0) {
    auto window = reinterpret_cast<HWND>(Number(argv[2]));
    auto msg = static_cast<UINT>(Number(argv[3]));
    auto count = static_cast<int>(Number(argv[4]));
    const int values = argc - 5;
    for (int i = 0; i < count; ++i) {
      if (!PostMessageW(window, msg, static_cast<WPARAM>(Number(argv[5 + i % values])), 0)) return 1;
    }
    return 0;
  }
  std::fprintf(stderr,
               "usage: e2e_probe dump | post|send HWND MSG WPARAM LPARAM | posts HWND MSG COUNT W... | "
               "select LISTVIEW ROW\n");
  return 2;
}
