/*
 * Paints push buttons, list headers and status bars from what the controls themselves report:
 * state, font, item rectangles and text are fetched by message at each paint. Every painter first
 * fills the whole client area, which it must, since SkinProc answers WM_ERASEBKGND for these
 * controls without erasing. Text and lines then go on top, in the control's own font. The caller
 * owns the DC and gets its font back, but colours and background mode stay changed.
 */
#include "skinlib/skin_paint.h"

#include <commctrl.h>

#include <cstring>
#include <string>

namespace skin {
namespace {

// DC_BRUSH lets every fill pick its colour without creating a GDI object.
void Fill(HDC dc, const RECT& r, Colour c) {
  SetDCBrushColor(dc, c);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Frame(HDC dc, const RECT& r, Colour c) {
  SetDCBrushColor(dc, c);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Moves each channel num/den of the way from a to b. The subtraction is done in signed ints so
// that a channel can also fall: 200 to 100 at 1/2 gives 200 + (-100) * 1 / 2 = 150. den must not
// be zero.
Colour Mix(Colour a, Colour b, int num, int den) {
  auto ch = [&](int shift) {
    int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    return static_cast<Colour>(x + (y - x) * num / den) << shift;
  };
  return ch(0) | ch(8) | ch(16);
}

void VerticalGradient(HDC dc, const RECT& r, Colour top, Colour bottom) {
  int height = r.bottom - r.top;
  if (height <= 0) return;
  for (int y = 0; y < height; ++y) {
    RECT row{r.left, r.top + y, r.right, r.top + y + 1};
    // Dividing by height - 1 makes the last row exactly the bottom colour: of 21 rows, row 10 is
    // mixed 10/20. A single row divides by 1 instead of zero and shows the top colour.
    Fill(dc, row, Mix(top, bottom, y, height > 1 ? height - 1 : 1));
  }
}

std::string WindowTextOf(HWND window) {
  int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // GetWindowTextA counts the terminating zero in its limit, hence the extra byte. The reported
  // length may exceed the real one, so the string is then cut to what was copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  int got = GetWindowTextA(window, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

// Selects the control's font for the lifetime of the object.
class FontScope {
 public:
  // A control without a font of its own answers null, and the stock GUI font stands in. The font
  // still belongs to the control, so it is selected here but not deleted.
  FontScope(HWND window, HDC dc) : dc_(dc) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    old_ = SelectObject(dc, font);
  }
  ~FontScope() { SelectObject(dc_, old_); }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace

bool IsTextPushButton(HWND window) {
  LONG style = GetWindowLongA(window, GWL_STYLE);
  // The type is a number in the low style bits, not a set of flags, so it is masked and compared.
  // SkinProc asks again as messages arrive, so a button that changes its type is no longer painted
  // here.
  LONG type = style & BS_TYPEMASK;
  return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) && (style & (BS_BITMAP | BS_ICON)) == 0;
}

void PaintPushButton(HWND button, HDC dc, const SkinScheme& s) {
  const auto& c = s.colours;
  RECT r{};
  GetClientRect(button, &r);
  auto state = static_cast<UINT>(SendMessageA(button, BM_GETSTATE, 0, 0));
  bool pushed = (state & BST_PUSHED) != 0;
  bool enabled = IsWindowEnabled(button) != FALSE;
  LONG style = GetWindowLongA(button, GWL_STYLE);
  auto ui = static_cast<UINT>(SendMessageA(button, WM_QUERYUISTATE, 0, 0));

  // The corners show the parent's background through the rounded-off border.
  Fill(dc, r, c[kWindow]);
  RECT face{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (pushed) {
    Fill(dc, face, c[kButtonPressed]);
  } else {
    VerticalGradient(dc, face, c[kButtonTop], c[kButtonBottom]);
  }
  // Two overlapping frames make a border two pixels thick without its four corner pixels. On a 75
  // by 23 button the first covers x 0 to 74 and y 1 to 21, the second x 1 to 73 and y 0 to 22, so
  // (0,0) keeps the window colour.
  RECT edge{r.left, r.top + 1, r.right, r.bottom - 1};
  Frame(dc, edge, c[kButtonBorder]);
  RECT edge2{r.left + 1, r.top, r.right - 1, r.bottom};
  Frame(dc, edge2, c[kButtonBorder]);
  if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    // Starts two pixels in, just inside the border, to mark the default button.
    RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    Frame(dc, inner, Mix(c[kButtonBorder], c[kButtonTop], 1, 2));
  }

  FontScope font(button, dc);
  SetBkMode(dc, TRANSPARENT);
  // Disabled text sits halfway to the face, so it fades but never vanishes.
  SetTextColor(dc, enabled ? c[kButtonText] : Mix(c[kButtonText], c[kButtonBottom], 1, 2));
  std::string text = WindowTextOf(button);
  RECT textRect{r.left + 3, r.top + 2, r.right - 3, r.bottom - 2};
  if (pushed) OffsetRect(&textRect, 1, 1);
  // DT_VCENTER works only together with DT_SINGLELINE, so multi-line text starts at the top of its
  // rectangle.
  UINT format = DT_CENTER | ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  if (ui & UISF_HIDEACCEL) format |= DT_HIDEPREFIX;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, format);

  // DrawFocusRect inverts pixels, and a second call on the same rectangle would erase the first.
  // The fills above have already wiped any earlier one.
  if (GetFocus() == button && !(ui & UISF_HIDEFOCUS)) {
    RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    SetTextColor(dc, c[kButtonText]);
    SetBkColor(dc, c[kButtonBottom]);
    DrawFocusRect(dc, &focus);
  }
}

void PaintHeader(HWND header, HDC dc, const SkinScheme& s) {
  const auto& c = s.colours;
  RECT client{};
  GetClientRect(header, &client);
  Fill(dc, client, c[kHeader]);
  FontScope font(header, dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, c[kHeaderText]);
  int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT item{};
    if (!SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
    // Starts zeroed, so DrawTextA, which is told to look for the end itself, finds an empty string
    // if no text arrives.
    char text[260] = {};
    HDITEMA hd{};
    hd.mask = HDI_TEXT | HDI_FORMAT;
    hd.pszText = text;
    hd.cchTextMax = sizeof text;
    SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
    // Justification is one value in a two-bit field with left as zero, so it is compared, not
    // tested bit by bit.
    UINT align = (hd.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                 : (hd.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
    RECT textRect{item.left + 6, item.top, item.right - 6, item.bottom};
    DrawTextA(dc, text, -1, &textRect, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    RECT divider{item.right - 1, item.top + 3, item.right, item.bottom - 3};
    Fill(dc, divider, c[kButtonBorder]);
  }
  RECT bottom{client.left, client.bottom - 1, client.right, client.bottom};
  Fill(dc, bottom, c[kButtonBorder]);
}

void PaintStatusBar(HWND bar, HDC dc, const SkinScheme& s) {
  const auto& c = s.colours;
  RECT client{};
  GetClientRect(bar, &client);
  Fill(dc, client, c[kStatus]);
  RECT top{client.left, client.top, client.right, client.top + 1};
  Fill(dc, top, c[kButtonBorder]);
  FontScope font(bar, dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, c[kStatusText]);

  // A bar in simple mode shows one text across its whole width, under a part number of its own,
  // and its ordinary parts are passed over.
  bool simple = SendMessageA(bar, SB_ISSIMPLE, 0, 0) != 0;
  int parts = simple ? 1 : static_cast<int>(SendMessageA(bar, SB_GETPARTS, 0, 0));
  for (int i = 0; i < parts; ++i) {
    WPARAM part = simple ? SB_SIMPLEID : static_cast<WPARAM>(i);
    RECT r{};
    if (simple) {
      r = client;
    } else if (!SendMessageA(bar, SB_GETRECT, part, reinterpret_cast<LPARAM>(&r))) {
      continue;
    }
    // The low word holds the length, the high word the way the part is drawn.
    auto info = static_cast<DWORD>(SendMessageA(bar, SB_GETTEXTLENGTHA, part, 0));
    if (HIWORD(info) & SBT_OWNERDRAW) continue;  // the owner draws that part itself
    // The length may count characters rather than bytes (Wine does): leave room
    // for two bytes each, and take the text up to its terminating zero. It is
    // whole only up to 65,535: the program gives its status bar no longer text.
    std::string text(LOWORD(info) * 2u + 1u, '\0');
    SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text.data()));
    // Drops the unused room, so that text.size() below counts only real text.
    text.resize(std::strlen(text.c_str()));
    // A leading tab centres the rest, two tabs right-align it.
    UINT align = DT_LEFT;
    // Two tabs must be tested first, because the one-tab test would match them too. "\t\tReady"
    // loses both and is drawn right-aligned as "Ready".
    if (text.rfind("\t\t", 0) == 0) {
      align = DT_RIGHT;
      text.erase(0, 2);
    } else if (text.rfind("\t", 0) == 0) {
      align = DT_CENTER;
      text.erase(0, 1);
    }
    RECT textRect{r.left + 4, r.top + 1, r.right - 4, r.bottom};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (!simple && i + 1 < parts) {
      RECT divider{r.right - 1, r.top + 3, r.right, r.bottom - 2};
      Fill(dc, divider, c[kButtonBorder]);
    }
  }
}

}  // namespace skin
