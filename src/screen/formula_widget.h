// The Formula window of the Qt backend: the drawing, the Lewis and atom-number
// boxes, the Export Picture button and the text line with the formula and the
// molar mass. What it shows and what a click does are the FormulaWindow's.
#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace wkalv {

class FormulaWindow;

class FormulaCanvas : public QWidget {
  Q_OBJECT

 public:
  FormulaCanvas(FormulaWindow& formula, QWidget* parent);
  QSize sizeHint() const override { return {560, 400}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  FormulaWindow& formula_;
};

class FormulaWidget : public QWidget {
  Q_OBJECT

 public:
  // Wires the window's repaint hook to this widget for as long as it lives.
  FormulaWidget(FormulaWindow& formula, QWidget* owner);
  ~FormulaWidget() override;

  // Shows the window, raised, and draws the model.
  void ShowRaised();
  FormulaCanvas* canvas() { return canvas_; }
  QLabel* text_line() { return text_; }
  QCheckBox* lewis_box() { return lewis_; }
  QCheckBox* numbers_box() { return numbers_; }
  QPushButton* export_button() { return export_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Update();

  FormulaWindow& formula_;
  FormulaCanvas* canvas_;
  QLabel* text_;
  QCheckBox* lewis_;
  QCheckBox* numbers_;
  QPushButton* export_;
};

}  // namespace wkalv
