// The windows that show rather than ask: the text window's content, the
// modeless Mass-Density and View windows, and the About box.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/ui.h"

class QPainter;

namespace wkalv {

class DataFile;
class DisplayModel;

// Resources "MASSDENSITY" (1), "VIEWDIALOGBOX" (4) and the About box (2000).
const DialogTemplate& MassDensityTemplate();
const DialogTemplate& ViewWindowTemplate();
const DialogTemplate& AboutTemplate();

// A line of the text window shows at most this many characters.
inline constexpr size_t kTextLineLimit = 150;

// The lines of `source` that fill `rows` rows from line `first_line` on.
// The file decides what is shown: each call checks it, and only where its
// lines start is remembered (extended when the file grew in place, counted
// afresh when it was replaced, shortened or rewritten), so a page reads
// about what it shows. CR is dropped; a missing file gives no lines. With
// `line_count` the file's number of lines is put there (the empty row after
// a final line end is not one).
std::vector<std::string> TextWindowLines(const std::filesystem::path& source, int first_line,
                                         int rows, int* line_count = nullptr);

// The text window's top line after one scroll code, over the text that its
// source holds now (see TextScrollPosition); `limit` gets the range's end.
int ScrolledTextLine(const DataFile& data_file, int position, int code, int thumb, int rows,
                     int* limit = nullptr);

// What the text window shows: its top line, kept in the range that the
// source's length allows, the lines from there, and the range's end.
struct TextWindowPage {
  int top = 0;
  int limit = 100;
  std::vector<std::string> lines;
};
// `wanted_top` is the window's scroll position; `rows` the whole lines that
// fit, `painted_rows` those drawn (the part-line at the foot included).
TextWindowPage ReadTextWindowPage(const DataFile& data_file, int wanted_top, int rows,
                                  int painted_rows);

// Paints the page: line n at y = line_height * (n - top), x = -(h_pos *
// char_width). Bytes are shown as Latin-1, so the bond mark 0xE5 of the
// work files appears as a letter.
void PaintTextWindow(QPainter& painter, const TextWindowPage& page, int h_pos, int char_width,
                     int line_height);

// The Mass-Density window: two read-outs that the painting of the 3-D view
// writes; it has no behaviour of its own.
class MassDensityDialog : public ModelessDialog {};

// The View window: six radio buttons that choose the view like the panel's.
class ViewDialog : public ModelessDialog {
 public:
  ViewDialog(DisplayModel& model, Ui& ui) : model_(model), ui_(ui) {}
  void OnInitDialog(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;

 private:
  DisplayModel& model_;
  Ui& ui_;
};

class InfoWindows {
 public:
  InfoWindows(DisplayModel& model, Ui& ui);

  // Opens a new Mass-Density window; only the newest one is written.
  void OpenMassDensity();
  // Opens the View window unless it is open, then checks the current view in it.
  void OpenViewWindow();
  // The modal About box.
  void ShowAbout(Window owner);

  // Controls of the newest Mass-Density window, nullptr when it is closed.
  Controls* MassDensityControls();
  int mass_density_handle() const { return mass_density_handle_; }
  int view_handle() const { return view_handle_; }
  ViewDialog& view_dialog() { return view_; }

 private:
  DisplayModel& model_;
  Ui& ui_;
  MassDensityDialog mass_density_;
  ViewDialog view_;
  DialogObject about_;
  int mass_density_handle_ = 0;
  int view_handle_ = 0;
};

}  // namespace wkalv
