// Pictures of the model leaving the program: the disc view as PNG or SVG and
// the shaded view as PNG, at the window's size or a size the user asks for,
// and the disc view on a printer (or into a PDF). Every picture is painted by
// the same code as the screen, on the same part of the model the view shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "display/view_geometry.h"
#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/ui.h"

class QPrinter;

namespace wkalv {

class ShadeDialog;
class Workbench;

enum class PictureFormat { kPng, kSvg, kShadedPng };

inline constexpr int kMaxPictureWidth = 7680;
inline constexpr int kMaxPictureHeight = 4320;

// The screen's view enlarged (or reduced) to width x height pixels: the same
// point of the model at the centre, one scale in both directions, as large as
// lets everything the window shows fit; a picture of the window's shape shows
// exactly what the window shows.
ViewGeometry ScaledView(const ViewGeometry& screen, int width, int height);

// The disc view with labels and bond lines as the panel sets them.
QImage RenderDiscPicture(Workbench& wb, const ViewGeometry& screen, int width, int height);
// The same as an SVG drawing: each disc a vector ellipse.
QByteArray RenderSvgPicture(Workbench& wb, const ViewGeometry& screen, int width, int height);
// The shaded view with the Shade set-up's settings; a null image when there
// is no atom to shade.
QImage RenderShadedPicture(Workbench& wb, const ShadeDialog& shade, const ViewGeometry& screen,
                           int width, int height, unsigned threads);

// Renders and saves (temporary file, sync, rename). "" on success, else the
// message to show.
std::string ExportPicture(Workbench& wb, const ShadeDialog& shade, const ViewGeometry& screen,
                          PictureFormat format, int width, int height,
                          const std::filesystem::path& file);

// The command line's picture: `in` (a data file or a molecule file) opened as
// the window opens it and fitted to a width x height view, drawn into `out`
// (.png or .svg), without a window; the work files go to a temporary folder.
// "" on success, else the one line to report.
std::string RenderFileToPicture(const std::filesystem::path& in, const std::filesystem::path& out,
                                int width, int height);

// Paints the disc view on the printer's page, as large as fits with the
// window's proportions. A printer set to write a PDF file has it written as
// every file of ours is (beside the old one, which it replaces only when
// whole). "" on success, else the message to show.
std::string PrintPicture(Workbench& wb, const ViewGeometry& screen, QPrinter& printer);

// The "Export Picture" dialog: a file name, the kind of picture and its size.
const DialogTemplate& ExportPictureTemplate();

class ExportPictureDialog : public DialogObject {
 public:
  explicit ExportPictureDialog(Ui& ui) : ui_(ui) {}

  // Set before the dialog runs: the view's size, offered first and by the
  // "Window Size" button.
  int window_width = 0;
  int window_height = 0;
  // "Browse...": asks the desktop's dialog for a name, offering the one in
  // the edit; the whole path chosen, or nothing after Cancel.
  std::function<std::optional<std::string>(const std::string& offered)> browse;

  void OnInitDialog(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;

  // What OK accepted.
  const std::string& name() const { return name_; }
  PictureFormat format() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void ShowWindowSize(Controls& dlg);
  bool Accept(Controls& dlg);

  Ui& ui_;
  std::string name_;
  PictureFormat format_ = PictureFormat::kPng;
  int width_ = 0;
  int height_ = 0;
  int last_type_ = 0;  // the type chosen last time, offered again
};

}  // namespace wkalv
