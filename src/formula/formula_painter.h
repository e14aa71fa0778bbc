// Painting the structural formula: element symbols joined by bond lines
// (sigma black, pi blue in the Lewis form), lone pairs as pairs of dots and
// single electrons as one dot around the symbol, charges at the upper right,
// atom numbers at the lower right, the selected group and the Measure picks
// marked as the 3-D view marks them. The screen, the SVG and the PNG files
// are painted by this one code.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <filesystem>
#include <string>
#include <vector>

#include "display/atom_marks.h"
#include "formula/formula_drawing.h"

class QPainter;

namespace wkalv {

struct FormulaStyle {
  bool lewis = true;     // electron dots, charges from the electrons, pi lines apart
  bool numbers = false;  // the model's atom numbers beside the symbols
};

// What to mark in the drawing, by model atom number.
struct FormulaMarks {
  std::vector<int> highlighted;  // the selected group
  std::vector<AtomMark> picks;   // the Measure picks, ringed and numbered
};

// The drawing's layout units onto a rectangle of the device: one scale for
// both directions, centred, y turned down, never larger than a readable
// size for small molecules.
class FormulaFrame {
 public:
  FormulaFrame(const FormulaDrawing& drawing, const QRectF& target);
  QPointF Map(double x, double y) const;
  double scale() const { return scale_; }  // device units per layout unit

 private:
  double scale_ = 1, cx_ = 0, cy_ = 0;
  QPointF centre_;
};

// One group of electrons beside a symbol: a lone pair (2) or a single
// electron (1), in the direction `angle` (radians, counter-clockwise from
// the right, in layout space).
struct ElectronDots {
  double angle = 0;
  int electrons = 2;
};

// Where atom `index`'s lone pairs and single electrons go: on the sides of
// the symbol farthest from its bonds and its charge, lone pairs first.
std::vector<ElectronDots> DotsAround(const FormulaDrawing& drawing, int index);

// Where the atom's charge goes: the freest corner (or side) left by its
// bonds, up and to the right where that is free.
double ChargeAngle(const FormulaDrawing& drawing, int index);

// Where the atom's number goes: the freest corner (or side) left by its
// bonds, its charge and, in the Lewis form, its dots.
double NumberAngle(const FormulaDrawing& drawing, int index, bool lewis);

// The centres of those dots in layout units (y up), two for a pair.
std::vector<QPointF> DotCentres(const FormulaDrawing& drawing, int index);

void PaintFormula(QPainter& painter, const FormulaDrawing& drawing, const FormulaStyle& style,
                  const FormulaMarks& marks, const QRectF& target);

// The model's atom whose symbol is at device point `p` of a drawing painted
// into `target`; 0 for none.
int FormulaAtomAt(const FormulaDrawing& drawing, const QRectF& target, QPointF p);

enum class FormulaPictureFormat { kPng, kSvg };

// The drawing as a width x height picture on white.
QImage FormulaImage(const FormulaDrawing& drawing, const FormulaStyle& style,
                    const FormulaMarks& marks, int width, int height);
QByteArray FormulaSvg(const FormulaDrawing& drawing, const FormulaStyle& style,
                      const FormulaMarks& marks, int width, int height);

// Writes the picture to `path` as safely as a save. "" on success, else the
// message to show.
std::string ExportFormula(const FormulaDrawing& drawing, const FormulaStyle& style,
                          const FormulaMarks& marks, FormulaPictureFormat format, int width,
                          int height, const std::filesystem::path& path);

}  // namespace wkalv
