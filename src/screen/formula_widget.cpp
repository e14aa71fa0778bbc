/*
 * Shows a FormulaWindow on the screen and passes the user's actions back to it. The check boxes,
 * the button and clicks on the canvas call the FormulaWindow, which asks for a redraw through its
 * repaint hook; that hook runs Update, which refreshes the text line and the canvas. The hook
 * holds a pointer to the widget, so it is set in the constructor and cleared in the destructor.
 */
#include "screen/formula_widget.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "workbench/formula_window.h"

namespace wkalv {

FormulaCanvas::FormulaCanvas(FormulaWindow& formula, QWidget* parent)
    : QWidget(parent), formula_(formula) {
  setObjectName("formula_drawing");
  setAccessibleName(tr("Structural formula"));
  setAccessibleDescription(tr("Click an atom to select it; Ctrl+click picks it for Measure."));
  setMinimumSize(160, 120);
  setAutoFillBackground(false);
}

void FormulaCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  // Paper white whatever the desktop's theme: a formula is printed matter.
  p.fillRect(rect(), Qt::white);
  // The same rectangle goes to Paint here and to Click below, so a click is tested against the
  // layout that was drawn.
  formula_.Paint(p, QRectF(rect()));
}

void FormulaCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  formula_.Click(QRectF(rect()), event->position(),
                 (event->modifiers() & Qt::ControlModifier) != 0);
}

FormulaWidget::FormulaWidget(FormulaWindow& formula, QWidget* owner)
    // A dialog's frame keeps it above the main window, as the other small
    // windows stay, with the buttons to make it large.
    : QWidget(owner, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      formula_(formula) {
  setObjectName("formula_window");
  setWindowTitle(tr("Formula"));
  auto* top = new QHBoxLayout;
  lewis_ = new QCheckBox(tr("&Lewis"), this);
  lewis_->setObjectName("formula_lewis");
  lewis_->setToolTip(tr("Lone pairs, single electrons and charges from the orbitals"));
  // The boxes take their state before toggled is connected, so filling them in does not call
  // SetLewis or SetNumbers.
  lewis_->setChecked(formula.style().lewis);
  numbers_ = new QCheckBox(tr("Atom &Numbers"), this);
  numbers_->setObjectName("formula_numbers");
  numbers_->setToolTip(tr("Each atom's number beside its symbol"));
  numbers_->setChecked(formula.style().numbers);
  export_ = new QPushButton(tr("Export &Picture..."), this);
  export_->setObjectName("formula_export");
  export_->setToolTip(tr("Writes the formula as an SVG or PNG picture"));
  top->addWidget(lewis_);
  top->addWidget(numbers_);
  top->addStretch(1);
  top->addWidget(export_);
  canvas_ = new FormulaCanvas(formula, this);
  text_ = new QLabel(this);
  text_->setObjectName("formula_text");
  text_->setAccessibleName(tr("Formula and molar mass"));
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(canvas_, 1);
  layout->addWidget(text_);

  connect(lewis_, &QCheckBox::toggled, this, [this](bool on) { formula_.SetLewis(on); });
  connect(numbers_, &QCheckBox::toggled, this, [this](bool on) { formula_.SetNumbers(on); });
  connect(export_, &QPushButton::clicked, this, [this] { formula_.ExportPicture(); });
  formula_.repaint = [this] { Update(); };
  // Fills the text line at once, without waiting for the first repaint request.
  Update();
}

FormulaWidget::~FormulaWidget() {
  // Cleared before Close, so that nothing Close sets off can call Update on a widget being
  // destroyed.
  formula_.repaint = nullptr;
  formula_.Close();
}

void FormulaWidget::ShowRaised() {
  show();
  raise();
  activateWindow();
  Update();
}

void FormulaWidget::Update() {
  text_->setText(QString::fromStdString(formula_.TextLine()));
  // This only schedules a paint; several updates in a row end in one drawing.
  canvas_->update();
}

void FormulaWidget::closeEvent(QCloseEvent* event) {
  // The destructor calls Close again, so Close must bear being called twice.
  formula_.Close();
  QWidget::closeEvent(event);
}

}  // namespace wkalv
