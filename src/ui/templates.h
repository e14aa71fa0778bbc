// Dialogs, panels and the menu as data: the Qt backend builds real widgets
// from these tables and the headless backend builds plain control records,
// so a dialog's logic runs the same against both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wkalv {

enum class ControlKind {
  kPushButton,
  kDefPushButton,
  kCheckBox,     // automatic: toggles itself when clicked
  kRadioButton,  // plain: the owner checks it (CheckRadioButton)
  kAutoRadioButton,
  kGroupBox,
  kEdit,
  kStatic,
  kListBox,
  kComboBox,   // drop-down list
  kScrollBar,  // horizontal
  kIcon,
};

// Style flags that change behaviour or look.
enum ControlFlag : uint32_t {
  kFlagNone = 0,
  kFlagSorted = 1u << 0,  // list box keeps its items sorted
  kFlagNotify = 1u << 1,  // list box sends selection changes and double clicks
  kFlagCenter = 1u << 2,  // centred text (statics, edits)
  kFlagBorder = 1u << 3,
  kFlagVScroll = 1u << 4,
  kFlagAutoHScroll = 1u << 5,
  kFlagLeft = 1u << 6,  // left-aligned static
  kFlagMultiline = 1u << 7,
  kFlagGroupStart = 1u << 8,  // first control of a radio group
  kFlagDisabled = 1u << 9,
};

struct ControlTemplate {
  ControlKind kind;
  int id;  // -1 for controls that are never addressed
  std::string text;
  int x, y, width, height;
  uint32_t flags = kFlagNone;
  // What the control does, in a few words, shown while the pointer rests on it.
  std::string tooltip = {};
};

struct DialogTemplate {
  int id = 0;           // resource number
  std::string name;     // resource name where it has one ("OPEN")
  std::string caption;  // empty: no caption bar
  int x = 0, y = 0, width = 0, height = 0;
  // Dialogs are laid out in dialog units; the panels of the main window in pixels.
  bool in_pixels = false;
  std::vector<ControlTemplate> controls;
};

// The platform's standard keys that menu items take.
enum class StandardKey {
  kNone,
  kOpen,
  kSave,
  kSaveAs,
  kPrint,
  kCopy,
  kUndo,
  kRedo,
  kQuit,
  kHelpContents
};

// A menu item's shortcut: one of the platform's standard keys, or keys of our
// own in portable text ("Ctrl+T", several with "; " between), which also stand
// in for a standard key the platform has none for; neither for an item
// without one.
struct MenuKey {
  StandardKey standard = StandardKey::kNone;
  const char* keys = nullptr;
};

struct MenuItemTemplate {
  int id;  // 0 for a separator
  std::string text;
  MenuKey key = {};
  bool check_item = false;  // shows a check mark, set by the program
};

struct MenuTemplate {
  std::string text;
  std::vector<MenuItemTemplate> items;
};

// A dialog's frame: resource number and name, caption, position and size in
// dialog units; the controls are added after.
DialogTemplate DialogFrame(int id, std::string name, std::string caption, int x, int y, int width,
                           int height);

// Finds the first control with the id, as the window manager does for
// duplicate ids (the panel's labels share their edits' ids).
const ControlTemplate* FindControl(const DialogTemplate& t, int id);

}  // namespace wkalv
