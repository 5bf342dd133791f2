#pragma once
// Window designs as data: a window's frame, its controls, menus and timers.
// Loading a design (window.h) creates the real Win32 window from it.
#include <windows.h>

#include <vector>

namespace rt {

enum class Kind {
  Button,
  CheckBox,
  ComboBox,          // drop-down list; items carry the values 1..n
  Edit,
  Label,             // plain static text
  TransparentLabel,  // static text drawn over the window's background
  Shape,             // an etched line or frame
  ListView,          // report view, rows held by the runtime (owner data)
  Slider,
  StatusBar,
  PictureBox,        // shows a JPEG picture
  Canvas,            // a picture that handlers narrow and widen
  Timer,
  MediaPlayer,
  OpenDialog,        // common file dialogs: no window; the design gives their
  SaveDialog,        // filter and extension to the caller that shows them
};

struct FontDesign {
  const char* face = "";
  int height = 12;  // character height in pixels
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  int charset = GB2312_CHARSET;
};

struct ColumnDesign {
  const char* caption = "";
  int width = 0;
};

struct ControlDesign {
  Kind kind = Kind::Label;
  const char* name = "";
  int x = 0, y = 0, width = 0, height = 0;
  const char* text = "";
  bool enabled = true;
  bool visible = true;
  bool tabStop = false;
  const FontDesign* font = nullptr;
  std::vector<ColumnDesign> columns = {};  // list view
  int minimum = 0, maximum = 100, position = 0, pageStep = 5, lineStep = 1;  // slider
  int period = 0;                     // timer, ms; 0: no period, it does not fire
  const char* filter = "";            // common dialogs: "description|pattern|..."
  const char* defaultExtension = "";  // common dialogs: added to a name typed without one
  std::vector<const char*> items = {};  // combo box
  int picture = 0;                    // picture box, canvas: resource id of a JPEG
};

struct MenuItemDesign {
  const char* name = "";     // fixed design name; captions change at run time
  const char* caption = "";
  bool enabled = true;
  bool checked = false;
};

struct MenuDesign {
  const char* name = "";
  const char* caption = "";  // design caption, never shown as a menu bar
  std::vector<MenuItemDesign> items = {};
};

enum class Frame {
  Fixed,       // caption, close box, fixed border
  ToolWindow,  // small caption, no taskbar button
  Dialog,      // caption and close box only
  None,        // no frame and no title bar
};

struct WindowDesign {
  const char* name = "";
  const char* title = "";
  int x = 50, y = 50, width = 300, height = 200;  // outer size
  Frame frame = Frame::Fixed;
  bool visible = true;
  bool minimizeBox = false;
  COLORREF background = CLR_INVALID;  // CLR_INVALID: the system's window colour
  int backgroundPicture = 0;          // resource id of a JPEG filling the window
  std::vector<ControlDesign> controls = {};
  std::vector<MenuDesign> menus = {};
};

}  // namespace rt
