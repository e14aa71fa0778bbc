/*
 * Turns screen or client metrics into pixel rectangles and control lists for the two panels.
 * ComputeMainLayout derives a column unit W and row units R and q by truncating division; the
 * template builders place controls mostly by multiples of these units, then attach tooltips by id
 * or caption. ClientMetrics and MinimumClientSize go through the same layout for a window's client
 * area, so the formulas stand in one place. Once controls exist for both templates,
 * InitPanelStates sets their checks and scroll bars.
 */
#include "ui/panel_templates.h"

#include <algorithm>
#include <string>

#include "ui/ids.h"

namespace wkalv {
namespace {

// Arithmetic on int16_t runs in int, and this cuts the result back to 16 bits. Only results within
// -32768..32767 keep their value.
int16_t I16(int v) { return static_cast<int16_t>(v); }
// a * R computed in floating point and truncated.
int16_t Times(double a, int16_t r) { return I16(static_cast<int>(a * r)); }

// Trailing blanks for the first texts of the edits, so "300" starts out 17 characters long and
// whoever reads the edit must accept the blanks. The string is built at start-up, so no static
// initialiser in another file should build a control panel template.
const std::string kPad14(14, ' ');

// What each control of the panels does, in short plain words. The labels
// beside the edits say what their edits say; the group frames say nothing
// (their controls do).
const char* PanelTip(const ControlTemplate& c) {
  // Ids decide first. A label that shares its edit's id gets the edit's tip without a case of its
  // own.
  switch (c.id) {
    case kViewFront:
      return "Look at the model from the front";
    case kViewBack:
      return "Look at the model from the back";
    case kViewLeft:
      return "Look at the model from the left";
    case kViewRight:
      return "Look at the model from the right";
    case kViewBottom:
      return "Look at the model from below";
    case kViewTop:
      return "Look at the model from above";
    case kLabel:
      return "Show each atom's symbol on its disc";
    case kBonds:
      return "Draw lines between bonded atoms";
    case kTime:
      return "Let the atoms move at the set temperature";
    case kRotateAll:
      return "The turn buttons turn all atoms";
    case kRotateGroup:
      return "The turn buttons turn the selected group (right-click a molecule to select it)";
    case kRotateSigma:
      return "U, D, L and R turn the part beyond the two selected atoms about their bond "
             "(right-click two atoms first)";
    case kTemperatureEdit:
      return "Temperature in kelvin";
    case kCmdHeat:
      return "Heat by 100 K";
    case kCmdCool:
      return "Cool by 100 K";
    case kTimeStepEdit:
      return "Time step of the motion, in units of 1e-14 s (20 is 2e-13 s)";
    // ControlPanelTemplate puts kCmdSlower on the "+" button and kCmdFaster on the "-" button, so
    // the signs in these two tips must agree with the labels there.
    case kCmdSlower:
      return "Longer time step (+5): the atoms go farther each step";
    case kCmdFaster:
      return "Shorter time step (-5): the atoms go less far each step";
    case kViewSizeEdit:
      return "Scale: 1 mm on the screen is this many 1e-10 m (10 is 1 nm)";
    case kCmdEnlargeView:
      return "Show more space: the atoms look smaller";
    case kCmdReduceView:
      return "Show less space: the atoms look larger";
    case kMinimize:
      return "Relax the model step by step to a lower energy";
    case kEnergyText:
      return "Energy of the model (no unit), as the relaxing finds it";
    case kStepSizeText:
      return "Step size of the relaxing (1 to 256)";
    case kStepSizeUp:
      return "Double the relaxing's step size";
    case kStepSizeDown:
      return "Halve the relaxing's step size";
    case kRotateUp:
      return "Turn up by 7.5 degrees";
    case kRotateDown:
      return "Turn down by 7.5 degrees";
    case kRotateLeft:
      return "Turn left by 7.5 degrees";
    case kRotateRight:
      return "Turn right by 7.5 degrees";
    case kRotateCw:
      return "Turn clockwise by 7.5 degrees";
    case kRotateCcw:
      return "Turn counter-clockwise by 7.5 degrees";
    case kCmdClear:
      return "Remove every atom and start anew (asks nothing)";
    case kCmdUndo:
      return "Take back the last change";
    case kCmdRedo:
      return "Bring back the change Undo took back";
    case kCmdBackup:
      return "Keep a copy of the model to come back to with Restore";
    case kCmdRestore:
      return "Bring back the copy kept by Backup";
    case kSymbolList:
      return "The elements in the model: pick one to colour its atoms with the bars";
    case kRedBar:
      return "Red of the picked element's colour";
    case kGreenBar:
      return "Green of the picked element's colour";
    case kBlueBar:
      return "Blue of the picked element's colour";
    // The colour captions have id -1, like the group boxes, and end up here; only their text tells
    // them apart.
    default:
      break;
  }
  // The colour bars' captions.
  if (c.text == "RED") return "Red of the picked element's colour";
  // Must match the caption in ColorPanelTemplate letter for letter, or that caption loses its tip.
  if (c.text == "GREEN") return "Green of the picked element's colour";
  if (c.text == "BLUE") return "Blue of the picked element's colour";
  // AddTips leaves the tooltip alone for nullptr, so a new control without a case simply has no
  // tip.
  return nullptr;
}

void AddTips(DialogTemplate& t) {
  for (ControlTemplate& c : t.controls) {
    if (c.kind == ControlKind::kGroupBox) continue;
    if (const char* tip = PanelTip(c)) c.tooltip = tip;
  }
}

}  // namespace

// Each division truncates, and later units build on the truncated ones. For 640 x 480 with cysize
// and cymenu 18: T = 0, Q = 120, H = 480 - 36 - 120 = 324, C3 = 213, C23 = 426, W = 71, R = 23 and
// q = 20.
MainLayout ComputeMainLayout(const ScreenMetrics& m) {
  MainLayout l{};
  l.metrics = m;
  l.T = I16(m.cysize - m.cymenu);
  l.Q = I16(m.cy / 4);
  // Takes what Q leaves of the height, so Q must be set before it.
  l.H = I16(m.cy - m.cysize - m.cymenu - l.Q);
  l.C3 = I16(m.cx / 3);
  // Doubling before dividing keeps a pixel that 2 * C3 can lose: for 641 this gives 427, not 426.
  // The product is an int, so it does not wrap at 16 bits.
  l.C23 = I16((2 * m.cx) / 3);
  l.W = I16(l.C3 / 3);
  // The control panel is 14 rows high; ControlPanelTemplate places its controls within them.
  l.R = I16(l.H / 14);
  // The colour panel has six rows, a caption and a bar for each of three colours.
  l.q = I16(l.Q / 6);
  l.display = {l.C3, l.Q, l.C23, l.H};
  l.text = {l.C3, l.T, l.C23, l.Q};
  l.control = {0, I16(l.T + l.Q), l.C3, l.H};
  l.color = {0, l.T, l.C3, l.Q};
  return l;
}

ScreenMetrics ClientMetrics(int client_width, int client_height) {
  ScreenMetrics m;
  m.cx = I16(client_width);
  m.cy = I16(client_height);
  // Both heights default to 18 and must be cleared, or the layout would subtract them from the
  // client area. With zeros T is 0 and Q + H is the full height: 444 gives 111 + 333.
  m.cysize = 0;
  m.cymenu = 0;
  return m;
}

// Width and height are found apart, since W depends only on the width and R and q only on the
// height. A column need below 1 counts as 1; 71 gives a width of 639.
ClientSize MinimumClientSize(const PanelNeeds& needs) {
  ClientSize size;
  // W = (cx / 3) / 3 grows by one every nine pixels.
  size.width = 9 * std::max(needs.column, 1);
  // H and Q grow with the height, never shrink: the first height that gives
  // both units is the smallest.
  for (size.height = 1; size.height < 8000; ++size.height) {
    const MainLayout l = ComputeMainLayout(ClientMetrics(size.width, size.height));
    // Both units must be reached. A row need of 23 is met at height 429, where H is 322, but a
    // color_row of 20 needs Q = 120, so the two together give 480.
    if (l.R >= needs.row && l.q >= needs.color_row) break;
  }
  // If no height below 8000 is enough, the loop runs out and the height returned is 8000.
  return size;
}

// Lays the panel out in three columns of W and 14 rows of R. An edit takes two thirds of a column
// and its buttons one third, each truncated: for W = 71 that is 47 + 23 = 70, so they stay inside
// the column.
DialogTemplate ControlPanelTemplate(const MainLayout& l) {
  const int W = l.W, R = l.R;
  using K = ControlKind;
  DialogTemplate t;
  t.name = "Control";
  t.in_pixels = true;
  t.width = l.control.width;
  t.height = l.control.height;
  // Height of the stacked "+" and "-" buttons beside an edit. The added 1 makes the pair cover the
  // edit's height for an odd R too: 23 gives 12 + 12 = 24.
  const int half = R / 2 + 1;
  // Rows at fractions of R, truncated to whole pixels: for R = 23 these are 149, 218 and 34. Times
  // takes the 16-bit l.R, not the int copy.
  const int r65 = Times(6.5, l.R), r95 = Times(9.5, l.R), r15 = Times(1.5, l.R);
  // The order matters. kFlagGroupStart marks the first radio button of the View and Rotate groups,
  // and each edit comes before the label with the same id, because MemoryControls::Find returns
  // the first match.
  t.controls = {
      {K::kRadioButton, kViewFront, "Front", 2 * W + 5, R, W - 6, 18, kFlagGroupStart},
      {K::kRadioButton, kViewBack, "Back", 2 * W + 5, 2 * R, W - 6, 18},
      {K::kRadioButton, kViewLeft, "Left", 2 * W + 5, 3 * R, W - 6, 18},
      {K::kRadioButton, kViewRight, "Right", 2 * W + 5, 4 * R, W - 6, 18},
      {K::kRadioButton, kViewBottom, "Bottom", 2 * W + 5, 5 * R, W - 6, 18},
      {K::kRadioButton, kViewTop, "Top", 2 * W + 5, 6 * R, W - 6, 18},
      {K::kGroupBox, -1, "View", 2 * W, 0, W, 7 * R},
      {K::kCheckBox, kLabel, "Label", 2 * W + 5, 8 * R, 70, 18},
      {K::kCheckBox, kBonds, "Bonds", 2 * W + 5, 9 * R, 70, 18},
      {K::kCheckBox, kTime, "Time", 2 * W + 5, 10 * R, 70, 18},
      {K::kGroupBox, -1, "Options", 2 * W, 7 * R, W, 4 * R},
      {K::kRadioButton, kRotateAll, "All", 5, R, W - 15, 18, kFlagGroupStart},
      {K::kRadioButton, kRotateGroup, "Group", 5, 2 * R, W - 15, 18},
      {K::kRadioButton, kRotateSigma, "Sigma", 5, 3 * R, W - 10, 18},
      {K::kGroupBox, -1, "Rotate", 1, 0, 2 * W, 4 * R},
      {K::kEdit, kTemperatureEdit, "300" + kPad14, 0, r65, (2 * W) / 3, R,
       kFlagBorder | kFlagCenter | kFlagAutoHScroll},
      {K::kPushButton, kCmdHeat, "+", (2 * W) / 3, r65, W / 3, half, kFlagBorder},
      {K::kPushButton, kCmdCool, "-", (2 * W) / 3, r65 + half, W / 3, half, kFlagBorder},
      {K::kStatic, kTemperatureEdit, "Temp\nKelvin", W, r65, W, r15, kFlagCenter},
      {K::kEdit, kTimeStepEdit, "20" + kPad14, 0, 8 * R, (2 * W) / 3, R,
       kFlagBorder | kFlagCenter | kFlagAutoHScroll},
      {K::kPushButton, kCmdSlower, "+", (2 * W) / 3, 8 * R, W / 3, half, kFlagBorder},
      {K::kPushButton, kCmdFaster, "-", (2 * W) / 3, 8 * R + half, W / 3, half, kFlagBorder},
      {K::kStatic, kTimeStepEdit, "Time Step\n10e-12", W, 8 * R, W, r15, kFlagCenter},
      {K::kEdit, kViewSizeEdit, "10" + kPad14, 0, r95, (2 * W) / 3, R,
       kFlagBorder | kFlagCenter | kFlagAutoHScroll},
      {K::kPushButton, kCmdEnlargeView, "+", (2 * W) / 3, r95, W / 3, half, kFlagBorder},
      {K::kPushButton, kCmdReduceView, "-", (2 * W) / 3, r95 + half, W / 3, half, kFlagBorder},
      {K::kStatic, kViewSizeEdit, "View Size\n10e-10 m", W, r95, W, r15, kFlagCenter},
      {K::kGroupBox, -1, "Energy", 1, Times(10.7, l.R), 3 * W - 2, Times(3.3, l.R)},
      {K::kCheckBox, kMinimize, "Minimize", 5, Times(11.5, l.R), 100, 18},
      {K::kStatic, kEnergyText, kNoEnergyText, Times(1.5, l.W), Times(11.5, l.R), Times(1.4, l.W),
       R, kFlagCenter},
      {K::kPushButton, kStepSizeDown, "-", W / 2, 13 * R, W / 3, half},
      {K::kPushButton, kStepSizeUp, "+", W / 2, Times(12.5, l.R), W / 3, half},
      {K::kStatic, kStepSizeText, "---", 5, Times(12.7, l.R), W / 2 - 6, R, kFlagCenter},
      {K::kPushButton, kRotateUp, "U", W / 4 + W - 2, R / 2, W / 2, (3 * R) / 4},
      {K::kPushButton, kRotateRight, "R", W / 2 + W - 2, (5 * R) / 4, W / 2, (3 * R) / 4},
      {K::kPushButton, kRotateLeft, "L", W - 2, (5 * R) / 4, W / 2, (3 * R) / 4},
      {K::kPushButton, kRotateDown, "D", W / 4 + W - 2, 2 * R, W / 2, (3 * R) / 4},
      {K::kPushButton, kRotateCcw, "CCW", W - 2, 3 * R, W / 2, (3 * R) / 4},
      {K::kPushButton, kRotateCw, "CW", W / 2 + W - 2, 3 * R, W / 2, (3 * R) / 4},
      {K::kPushButton, kCmdClear, "Clear", 1, 4 * R + 5, W - 2, R},
      {K::kPushButton, kCmdUndo, "Undo", W + 1, 4 * R + 5, W / 2 - 1, R},
      {K::kPushButton, kCmdRedo, "Redo", W + W / 2 + 1, 4 * R + 5, W - W / 2 - 2, R},
      {K::kPushButton, kCmdBackup, "Backup", 1, 5 * R + 10, W - 2, R},
      {K::kPushButton, kCmdRestore, "Restore", W + 1, 5 * R + 10, W - 2, R},
  };
  // Runs after the list is filled, since it only visits controls already in t.
  AddTips(t);
  return t;
}

// Captions take rows 0, 2 and 4 and bars rows 1, 3 and 5, each bar raised 3 pixels towards its
// caption. For q = 20 the red bar spans 17 to 37 and the green caption starts at 40; the last bar
// ends at 117, inside Q = 120.
DialogTemplate ColorPanelTemplate(const MainLayout& l) {
  const int W = l.W, q = l.q, Q = l.Q;
  using K = ControlKind;
  DialogTemplate t;
  t.name = "Color";
  t.in_pixels = true;
  t.width = l.color.width;
  t.height = l.color.height;
  // The symbol list needs kFlagNotify for PlayDialogStep to report a selection, and kFlagSorted
  // for ListAdd to insert in order instead of appending.
  t.controls = {
      {K::kStatic, -1, "RED", 0, 0, 2 * W, q, kFlagCenter},
      {K::kListBox, kSymbolList, "NULL", 2 * W + 4, 4, W - 12, Q - 10,
       kFlagBorder | kFlagVScroll | kFlagNotify | kFlagSorted},
      {K::kScrollBar, kRedBar, "", 0, q - 3, 2 * W - 5, q},
      {K::kStatic, -1, "GREEN", 0, 2 * q, 2 * W, q, kFlagCenter},
      {K::kScrollBar, kGreenBar, "", 0, 3 * q - 3, 2 * W - 5, q},
      {K::kStatic, -1, "BLUE", 0, 4 * q, 2 * W, q, kFlagCenter},
      {K::kScrollBar, kBlueBar, "", 0, 5 * q - 3, 2 * W - 5, q},
  };
  AddTips(t);
  return t;
}

// Works by id through the Controls interface. The radio buttons of the panel are not automatic, so
// their first checks have to be set here.
void InitPanelStates(Controls& panel, Controls& color_panel) {
  panel.CheckRadioButton(kViewBack, kViewTop, kViewFront);
  panel.SetCheck(kLabel, 1);
  panel.SetCheck(kBonds, 0);
  panel.SetCheck(kTime, 0);
  // The two outer ids are a range, so kRotateGroup is cleared only if its id lies between them.
  panel.CheckRadioButton(kRotateAll, kRotateSigma, kRotateAll);
  panel.SetCheck(kMinimize, 0);
  for (int id : {kRedBar, kGreenBar, kBlueBar}) {
    // Setting the range also pulls a position left from before into 0..31; the next call then puts
    // the bar near the middle.
    color_panel.SetScrollRange(id, 0, 31);
    color_panel.SetScrollPos(id, 15);
  }
}

}  // namespace wkalv
