// Draws the 3-D view: flat discs from the farthest atom to the nearest, the
// labels, the bond lines over all discs. The screen, the clipboard and image
// files all paint through here.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QStaticText>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "display/disc_compositor.h"
#include "display/view_mapping.h"

class QFontMetrics;
class QPainter;

namespace wkalv {

class Controls;
class DisplayModel;

// Screen colour of a colour word: 5 bits per component, v -> v * 8 + 7 (0 stays
// 0); the marker bit 15 is ignored.
QColor AtomColor(int16_t color);

struct PaintOptions {
  bool labels = false;  // the panel's "Label"
  bool bonds = false;   // the panel's "Bonds"
  // The discs of this group are outlined: the right mouse button's selection.
  bool outline_group = false;
  int16_t group = 0;
};

// Where a label is drawn: centred on the disc, its top this far above the centre.
inline constexpr int kLabelOffset = 250;

class ViewPainter {
 public:
  ViewPainter();

  // Paints the client area of `view` on the painter (from white), after
  // storing the visible bounds in the model and re-sorting draw_order. When
  // `mass_density` is the newest Mass-Density window's controls, its two
  // read-outs are refreshed; nullptr when no such window is open.
  void Paint(QPainter& painter, DisplayModel& model, const ViewGeometry& view, PaintOptions options,
             Controls* mass_density);

 private:
  // A laid-out label; there are only as many as there are element symbols.
  struct Label {
    std::string symbol;
    QStaticText text;
    int width = 0;
    QImage box;              // the finished label: white box, black text
    bool overhangs = false;  // some ink falls outside the box
  };
  // Where one atom's disc and label go.
  struct Placed {
    QRect disc;
    QRgb fill;
    bool outlined;       // a member of the outlined group
    const Label* label;  // nullptr without labels
    QPoint corner;       // the label box's top-left
  };
  static constexpr size_t kSymbolBytes = 5;
  // Views up to this many pixels are composed in a frame of their own.
  static constexpr int64_t kLargestComposedFrame = 3840 * 2160;
  // Bond order 2 and 3 take the wider pens, any other value the 1 mm one.
  static int PenIndex(int order);
  const Label& LabelFor(const char* symbol, const QFontMetrics& metrics);
  // The painter's font and resolution become the labels'; boxes made for
  // another are dropped.
  void UseLabelFontOf(const QPainter& painter);
  // Fills placed_ with the atoms that reach the view, farthest first; false
  // when one of them needs the painter itself (an outline, a disc or label
  // the compositor cannot repeat exactly).
  bool PlaceAtoms(const DisplayModel& model, const ViewGeometry& view, const QTransform& mapping,
                  PaintOptions options, const QFontMetrics& metrics, int label_height);
  // The placed discs and labels composed in a frame of their own.
  void DrawComposed(QPainter& painter, const ViewGeometry& view, int label_height);
  // Farthest to nearest, one QPainter call after the other.
  void DrawDirect(QPainter& painter, const ViewGeometry& view, int label_height);
  void DrawBondLines(QPainter& painter, const DisplayModel& model, const QTransform& mapping);

  QPen disc_outline_;
  QPen selection_outline_;
  QPen bond_pens_[3];  // 1 mm, 2.5 mm and 4 mm in logical units
  QFont label_font_;   // the labels below are laid out in this font at this resolution
  int label_dpi_ = 0;
  int label_dpi_x_ = 0;
  // Pointers into labels_ stay valid while the font and resolution stay:
  // only then is a label added.
  std::deque<Label> labels_;
  std::vector<Placed> placed_;  // this paint's atoms in view, farthest first
  DiscCompositor compositor_;
};

// Stores the logical corners of the client area: top-left gives left and top,
// bottom-right gives right and bottom (so top > bottom).
void StoreBounds(DisplayModel& model, const ViewGeometry& view);

// Writes the mass in grams (kg * 1000) and the density in g/cm^3
// (kg / view_size^3 / 1000).
void WriteMassDensity(const DisplayModel& model, Controls& mass_density);

}  // namespace wkalv
