#include "screen/windows.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <fstream>

#include "bonding/bond_offers.h"
#include "display/mouse_gestures.h"
#include "display/view_navigation.h"
#include "qtui/scroll_codes.h"
#include "qtui/translations.h"
#include "screen/view_text.h"
#include "ui/ids.h"
#include "ui/scroll_step.h"
#include "workbench/info_windows.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

// Edits on the panels are drawn on cyan.
constexpr char kPanelStyle[] =
    "QLineEdit, QPlainTextEdit { background-color: rgb(0, 255, 255); color: black; }";

// A scroll-bar control of a panel: the colour bars in their colours, any other on cyan.
QString ScrollBarStyle(int id) {
  const char* color = "rgb(0, 255, 255)";
  if (id == kRedBar) color = "rgb(255, 0, 0)";
  if (id == kGreenBar) color = "rgb(0, 255, 0)";
  if (id == kBlueBar) color = "rgb(0, 0, 255)";
  return QString(
             "QScrollBar { background: %1; border: 1px solid black; margin: 0 14px; }"
             "QScrollBar::handle:horizontal { background: #d4d0c8; border: 1px solid black;"
             " min-width: 12px; }"
             "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal {"
             " background: #d4d0c8; border: 1px solid black; width: 14px;"
             " subcontrol-origin: margin; }"
             "QScrollBar::add-line:horizontal { subcontrol-position: right; }"
             "QScrollBar::left-arrow:horizontal { image: url(:/arrow_left.svg); width: 8px;"
             " height: 8px; }"
             "QScrollBar::right-arrow:horizontal { image: url(:/arrow_right.svg); width: 8px;"
             " height: 8px; }"
             "QScrollBar::sub-line:horizontal { subcontrol-position: left; }"
             "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal {"
             " background: none; }")
      .arg(color);
}

// The last line of a text file that holds more than spaces.
QString LastLineOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff start = std::max<std::streamoff>(0, size - 4096);
  in.seekg(start);
  std::string tail(static_cast<size_t>(size - start), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  const QStringList lines =
      QString::fromLatin1(tail.data(), static_cast<qsizetype>(tail.size())).split('\n');
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    const QString line = it->trimmed();
    if (!line.isEmpty()) return line;
  }
  return {};
}

}  // namespace

QList<QKeySequence> KeySequencesOf(const MenuKey& key) {
  QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
  switch (key.standard) {
    case StandardKey::kOpen:
      standard = QKeySequence::Open;
      break;
    case StandardKey::kSave:
      standard = QKeySequence::Save;
      break;
    case StandardKey::kSaveAs:
      standard = QKeySequence::SaveAs;
      break;
    case StandardKey::kPrint:
      standard = QKeySequence::Print;
      break;
    case StandardKey::kCopy:
      standard = QKeySequence::Copy;
      break;
    case StandardKey::kUndo:
      standard = QKeySequence::Undo;
      break;
    case StandardKey::kRedo:
      standard = QKeySequence::Redo;
      break;
    case StandardKey::kQuit:
      standard = QKeySequence::Quit;
      break;
    case StandardKey::kHelpContents:
      standard = QKeySequence::HelpContents;
      break;
    case StandardKey::kNone:
      break;
  }
  if (standard != QKeySequence::UnknownKey) {
    const QList<QKeySequence> platform = QKeySequence::keyBindings(standard);
    if (!platform.isEmpty()) return platform;
  }
  // Our own keys ("; " between several), or those that stand in where the
  // platform has none.
  if (key.keys)
    return QKeySequence::listFromString(QString::fromLatin1(key.keys), QKeySequence::PortableText);
  return {};
}

MainWindow::MainWindow(Workbench& workbench, const QString& title)
    : MSWindow(workbench, Window::kMain, title, kNoStyle, nullptr) {
  setObjectName("main");
  setAcceptDrops(true);
  SetTitle(title);
  if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance()) {
    QObject::connect(events, &QAbstractEventDispatcher::aboutToBlock, this,
                     [this] { SyncModifiedMark(); });
  }
}

void MainWindow::SetTitle(const QString& title) {
  // "[*]" is where the mark goes; one in the name itself is written twice.
  QString shown = title;
  shown.replace("[*]", "[*][*]");
  setWindowTitle(shown + "[*]");
  SyncModifiedMark();
}

void MainWindow::LoadMenu(const std::vector<MenuTemplate>& menu) {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("KALVERON");
  bar->setNativeMenuBar(false);
  for (const MenuTemplate& m : menu) {
    QMenu* popup = bar->addMenu(ShownTemplateText("Menu", m.text));
    for (const MenuItemTemplate& item : m.items) {
      if (item.id == 0) {
        popup->addSeparator();
        continue;
      }
      if (item.id == kCmdRecentFirst) {
        // The recent files are a submenu the program fills as they change.
        recent_ = popup->addMenu(ShownTemplateText("Menu", item.text));
        recent_->setObjectName("recent");
        SetRecentFiles({});
        continue;
      }
      QAction* action = popup->addAction(ShownTemplateText("Menu", item.text));
      action->setObjectName(QString::number(item.id));
      action->setCheckable(item.check_item);
      // The menu shows the (first) key beside the text. The keys work from
      // the program's small windows too; a modal dialog still holds them off.
      action->setShortcuts(KeySequencesOf(item.key));
      action->setShortcutContext(Qt::ApplicationShortcut);
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, this, [this, id] { Command(id, 0); });
    }
  }
  SetMenu(bar);
}

void MainWindow::SetRecentFiles(const std::vector<std::string>& texts) {
  if (!recent_) return;
  recent_->clear();
  for (size_t k = 0; k < texts.size() && static_cast<int>(k) < kRecentFileCount; ++k) {
    QAction* action = recent_->addAction(QString::fromStdString(texts[k]));
    const int id = kCmdRecentFirst + static_cast<int>(k);
    action->setObjectName(QString::number(id));
    QObject::connect(action, &QAction::triggered, this, [this, id] { Command(id, 0); });
  }
  if (texts.empty())
    recent_->addAction(QCoreApplication::translate("Menu", "(none)"))->setEnabled(false);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::filesystem::path> files = DroppedFiles(event->mimeData());
  if (files.empty()) return;
  event->acceptProposedAction();
  // The question about unsaved changes is a modal box: ask it after the drop
  // has finished, not inside the window system's drag.
  QMetaObject::invokeMethod(
      this, [this, files] { workbench().OpenFiles(Window::kMain, files); }, Qt::QueuedConnection);
}

std::vector<std::filesystem::path> DroppedFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
  }
  return files;
}

TextWindow::TextWindow(Workbench& workbench, const QString& title, QWidget* parent)
    : MSWindow(workbench, Window::kText, title, kBorder | kVScrollBar, parent) {
  setObjectName("text");
  // The keyboard reaches the log, so a screen reader can read it.
  client()->setFocusPolicy(Qt::StrongFocus);
}

int TextWindow::Rows() const { return std::max(1, client_height() / line_height()); }

void TextWindow::FitBar(int limit) {
  QScrollBar* bar = vertical_bar();
  const QSignalBlocker block(bar);
  // The thumb shows how much of the text one page is.
  bar->setRange(0, limit);
  bar->setPageStep(Rows());
}

void TextWindow::VScroll(int code, int thumb) {
  int limit = 100;
  const int pos =
      ScrolledTextLine(workbench().data_file(), v_scroll_pos(), code, thumb, Rows(), &limit);
  // The range grows with the text before the bar is moved past 100.
  FitBar(limit);
  if (pos == vertical_bar()->value() && pos == v_scroll_pos()) return;
  SetVScrollPos(pos);
  Invalidate();
}

void TextWindow::ScrollTo(int line) {
  VScroll(kSbThumbPosition, std::max(0, line));
  Repaint();
}

// The keys of any page of text, as codes of the window's bar; -1 for others.
static int TextKeyCode(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  switch (key) {
    case Qt::Key_Up:
      return kSbLineUp;
    case Qt::Key_Down:
      return kSbLineDown;
    case Qt::Key_PageUp:
      return kSbPageUp;
    case Qt::Key_PageDown:
      return kSbPageDown;
    case Qt::Key_Home:
      return kSbTop;
    case Qt::Key_End:
      return kSbBottom;
    default:
      return -1;
  }
}

bool TextWindow::TakesKeyFirst(int key, Qt::KeyboardModifiers modifiers) const {
  return TextKeyCode(key, modifiers) >= 0;
}

bool TextWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const int code = TextKeyCode(key, modifiers);
  if (code < 0) return false;
  VScroll(code, 0);
  return true;
}

// The source file is checked at every paint (the file is what is shown);
// only the rows on screen are read from it.
void TextWindow::Paint(QPainter& painter) {
  const TextWindowPage page = ReadTextWindowPage(workbench().data_file(), v_scroll_pos(), Rows(),
                                                 client_height() / line_height() + 1);
  FitBar(page.limit);
  SetVScrollPos(page.top);
  PaintTextWindow(painter, page, h_scroll_pos(), char_width(), line_height());
  // The newest line is the reaction just logged: a screen reader hears it
  // as the window's changed description.
  const QString last = LastLineOf(workbench().data_file().TextSourcePath());
  if (last != last_line_) {
    last_line_ = last;
    client()->setAccessibleDescription(last);
  }
}

ControlWindow::ControlWindow(Workbench& workbench, Window kind, const QString& title,
                             QWidget* parent)
    : MSWindow(workbench, kind, title, kBorder, parent) {
  setObjectName(kind == Window::kColor ? "color" : "control");
  client()->set_page(false);
  client()->setStyleSheet(kPanelStyle);
}

void ControlWindow::CreateControls(const DialogTemplate& t) {
  controls_.Build(t, client(), DialogUnits{char_width(), line_height()},
                  {[this](int id, int code) { Command(id, code); },
                   [this](int id, int code, int thumb) { HScroll(code, thumb, id); }});
  for (QWidget* w : controls_.widgets()) {
    if (qobject_cast<QScrollBar*>(w)) w->setStyleSheet(ScrollBarStyle(w->objectName().toInt()));
  }
  // The bars follow the colour list's selection, whoever changed it.
  if (kind() == Window::kColor) {
    if (auto* list = qobject_cast<QListWidget*>(controls_.Widget(kSymbolList))) {
      QObject::connect(list, &QListWidget::itemSelectionChanged, this,
                       [this] { workbench().SyncColorBars(); });
    }
  }
}

void ControlWindow::MoveControls(const DialogTemplate& t) {
  controls_.Relayout(t, DialogUnits{char_width(), line_height()});
}

void ControlWindow::HScroll(int code, int thumb, int bar) {
  if (bar == 0) return;  // a panel has no bar of its own
  workbench().PanelHScroll(kind(), bar, code, thumb);
}

DisplayWindow::DisplayWindow(Workbench& workbench, const QString& title, QWidget* parent)
    : MSWindow(workbench, Window::kDisplay, title, kBorder | kHScrollBar | kVScrollBar, parent) {
  setObjectName("display");
  // Moves without a button name the atom under the pointer.
  client()->setMouseTracking(true);
  client()->setFocusPolicy(Qt::StrongFocus);
}

QString HoverText(const DisplayModel& model, int atom) {
  if (atom < 1 || !model.InUse(atom)) return QString();
  const AtomRecord& a = model.Atom(atom);
  const std::string_view symbol = AtomSymbol(a);
  const QString shown = QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
  if (a.group == 0)
    return QCoreApplication::translate("ViewText", "Atom %1: %2, in no group").arg(atom).arg(shown);
  return QCoreApplication::translate("ViewText", "Atom %1: %2, group %3")
      .arg(atom)
      .arg(shown)
      .arg(a.group);
}

void DisplayWindow::MouseHover(QPoint point) {
  pointer_ = point;
  pointer_inside_ = true;
  UpdateHover();
}

void DisplayWindow::MouseLeave() {
  pointer_inside_ = false;
  UpdateHover();
}

void DisplayWindow::UpdateHover() {
  const int atom = pointer_inside_ ? AtomAt(workbench().model(), ToLogical(pointer_)) : -1;
  if (auto* frame = dynamic_cast<MSWindow*>(window()))
    frame->SetHoverText(HoverText(workbench().model(), atom));
}

ViewGeometry DisplayWindow::Geometry() const {
  ViewGeometry g;
  g.client_width = client_width();
  g.client_height = client_height();
  g.dpi_x = client()->logicalDpiX();
  g.dpi_y = client()->logicalDpiY();
  g.horizontal = {h_scroll_pos(), horizontal_bar()->minimum(), horizontal_bar()->maximum()};
  g.vertical = {v_scroll_pos(), vertical_bar()->minimum(), vertical_bar()->maximum()};
  g.pan_x = pan_x_;
  g.pan_y = pan_y_;
  return g;
}

void DisplayWindow::Place(const ViewGeometry& g) {
  SetHScrollPos(g.horizontal.position);
  SetVScrollPos(g.vertical.position);
  pan_x_ = g.pan_x;
  pan_y_ = g.pan_y;
}

LogicalPoint DisplayWindow::ToLogical(QPoint point) const {
  return DeviceToLogical(Geometry(), point.x(), point.y());
}

void DisplayWindow::ShowImage(const QImage& image) {
  image_ = image;
  image_drawn_ = false;
  Repaint();
  // A view that is not on the screen had no paint: the picture was never
  // seen, and the next paint shows the model.
  image_drawn_ = true;
}

bool DisplayWindow::PaintingToScreen(QPainter& painter) const {
  QBackingStore* store = client()->backingStore();
  const QPaintEngine* engine = painter.paintEngine();
  return store && engine && engine->paintDevice() == store->paintDevice();
}

void DisplayWindow::showEvent(QShowEvent* event) {
  MSWindow::showEvent(event);
  // Shown again (restored from a minimised frame, say): the window system
  // asks for a repaint, and the repaint shows the model.
  if (!image_.isNull()) Invalidate();
}

void DisplayWindow::Create() {
  MSWindow::Create();
  // The picture starts centred: both bars in the middle of 0..100.
  SetHScrollPos(50);
  SetVScrollPos(50);
  UpdateDescription();
}

void DisplayWindow::Paint(QPainter& painter) {
  // Atoms move and vanish under a still pointer: the name follows the picture.
  if (pointer_inside_ && QApplication::mouseButtons() == Qt::NoButton) UpdateHover();
  if (!image_.isNull()) {
    const bool to_screen = PaintingToScreen(painter);
    if (!to_screen || !image_drawn_) {
      if (to_screen) image_drawn_ = true;
      painter.drawImage(0, 0, image_);
      return;
    }
    image_ = QImage();
  }
  workbench().PaintView(painter, Geometry());
  PaintFocusRing(painter);
  UpdateDescription();
}

void DisplayWindow::HScroll(int code, int thumb, int /*bar*/) {
  const int pos = WindowScrollPosition(h_scroll_pos(), code, thumb, ViewPageStep(client_width()));
  if (pos == horizontal_bar()->value() && pos == h_scroll_pos()) return;
  SetHScrollPos(pos);
  Invalidate();
}

void DisplayWindow::VScroll(int code, int thumb) {
  const int pos = WindowScrollPosition(v_scroll_pos(), code, thumb, ViewPageStep(client_height()));
  if (pos == vertical_bar()->value() && pos == v_scroll_pos()) return;
  SetVScrollPos(pos);
  Invalidate();
}

void DisplayWindow::resizeEvent(QResizeEvent* event) {
  MSWindow::resizeEvent(event);
  // The thumb shows how much of the range one page is.
  horizontal_bar()->setPageStep(ViewPageStep(client_width()));
  vertical_bar()->setPageStep(ViewPageStep(client_height()));
}

// A gesture works on whole ticks: what is left of a paused one runs first.
void DisplayWindow::LButtonDblClk(QPoint point) {
  workbench().FinishTick();
  workbench().gestures().LButtonDblClk(ToLogical(point));
}
void DisplayWindow::LButtonDown(QPoint point) {
  workbench().FinishTick();
  // The keys turn and zoom the view once it has been clicked.
  client()->setFocus(Qt::MouseFocusReason);
  // Ctrl+click picks atoms to measure; the press and its release do nothing else.
  measuring_click_ = press_modifiers() & Qt::ControlModifier;
  if (measuring_click_) {
    workbench().MeasureClick(ToLogical(point));
    return;
  }
  workbench().gestures().LButtonDown(ToLogical(point), {point.x(), point.y()});
}
void DisplayWindow::LButtonUp(QPoint point) {
  workbench().FinishTick();
  if (measuring_click_) {
    measuring_click_ = false;
    return;
  }
  workbench().gestures().LButtonUp(ToLogical(point));
}
void DisplayWindow::RButtonDown(QPoint point) {
  workbench().FinishTick();
  workbench().gestures().RButtonDown(ToLogical(point));
}
void DisplayWindow::RButtonUp(QPoint point) {
  workbench().FinishTick();
  workbench().gestures().RButtonUp(ToLogical(point));
}

void DisplayWindow::MouseMove(QPoint point, Qt::MouseButtons buttons) {
  if (panning_ && (buttons & Qt::MiddleButton)) {
    const QPoint d = point - pan_from_;
    pan_from_ = point;
    if (d.isNull()) return;
    DropImage();
    Place(PanBy(Geometry(), d.x(), d.y()));
    Repaint();
    return;
  }
  if ((buttons & Qt::LeftButton) && !measuring_click_) {
    workbench().FinishTick();
    workbench().gestures().LButtonDrag({point.x(), point.y()});
  }
}

void DisplayWindow::MButtonDown(QPoint point) {
  panning_ = true;
  pan_from_ = point;
}

void DisplayWindow::MButtonUp(QPoint /*point*/) { panning_ = false; }

void DisplayWindow::MouseWheel(QPoint point, double notches) {
  if (zoom_at) zoom_at(notches, point.x(), point.y());
}

int DisplayWindow::focus_atom() { return workbench().model().InUse(focus_atom_) ? focus_atom_ : 0; }

bool DisplayWindow::FocusNextPrev(bool next) {
  const DisplayModel& model = workbench().model();
  int atom = focus_atom();
  if (next) {
    atom = model.InUse(atom + 1) ? atom + 1 : 0;
  } else if (atom == 0) {
    // Shift+Tab into the view starts at the last atom.
    return false;
  } else {
    atom = atom - 1;
  }
  focus_atom_ = atom;
  UpdateDescription();
  if (auto* frame = dynamic_cast<MSWindow*>(window()))
    frame->SetHoverText(AtomText(model, focus_atom_));
  Invalidate();
  return focus_atom_ != 0;
}

void DisplayWindow::UpdateDescription() {
  const QString text = ViewDescription(workbench().model(), focus_atom());
  if (client()->accessibleDescription() != text) client()->setAccessibleDescription(text);
}

QPoint DisplayWindow::AtomPixel(int atom) {
  const DisplayModel& model = workbench().model();
  return SetViewMapping(Geometry())
      .map(QPointF(model.ProjectedX(atom), model.ProjectedY(atom)))
      .toPoint();
}

bool DisplayWindow::AtomKey(int key, Qt::KeyboardModifiers modifiers) {
  DisplayModel& model = workbench().model();
  const int atom = focus_atom();
  if (key == Qt::Key_Insert) {
    Command(kCmdAtom, 0);
    return true;
  }
  if (atom == 0) return false;
  GestureActions& actions = workbench().gestures().actions();
  const LogicalPoint at = ToLogical(AtomPixel(atom));
  const bool shift = modifiers & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_Space:
      // As a right click on the atom: its molecule is selected.
      workbench().FinishTick();
      workbench().SelectAtom(atom);
      break;
    case Qt::Key_B: {
      // As a drop of the selected atom onto the focused one: the bonds are offered.
      const int moving = model.selected_atom();
      if (!model.InUse(moving) || moving == atom || !actions.form_bond) return true;
      workbench().FinishTick();
      actions.form_bond(moving, atom, at.x, at.y);
      break;
    }
    case Qt::Key_M:
      // As a Ctrl+click, but on the atom itself, not the disc painted on top.
      workbench().measure().Click(atom);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
      workbench().FinishTick();
      if (actions.show_atom_info) actions.show_atom_info(atom);
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (!shift) return false;
      // As a right drag of the atom: its molecule moves a step.
      const int step = std::max(4, std::min(client_width(), client_height()) / 20);
      QPoint to = AtomPixel(atom);
      if (key == Qt::Key_Left) to.rx() -= step;
      if (key == Qt::Key_Right) to.rx() += step;
      if (key == Qt::Key_Up) to.ry() -= step;
      if (key == Qt::Key_Down) to.ry() += step;
      const LogicalPoint target = ToLogical(to);
      workbench().FinishTick();
      workbench().MoveGroupTo(atom, target.x, target.y);
      break;
    }
    default:
      return false;
  }
  // The focus stays on the atom it was on where that one is still there.
  if (!model.InUse(focus_atom_)) focus_atom_ = 0;
  UpdateDescription();
  Invalidate();
  return true;
}

void DisplayWindow::PaintFocusRing(QPainter& painter) {
  const int atom = focus_atom();
  if (atom == 0 || window()->focusWidget() != client()) return;
  const DisplayModel& model = workbench().model();
  const QTransform map = SetViewMapping(Geometry());
  const QPointF centre = map.map(QPointF(model.ProjectedX(atom), model.ProjectedY(atom)));
  const QPointF edge =
      map.map(QPointF(model.ProjectedX(atom) + model.Atom(atom).radius_x, model.ProjectedY(atom)));
  const double r = std::max(6.0, std::abs(edge.x() - centre.x()) + 4);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  for (const auto& [color, width] : {std::pair{QColor(Qt::white), 5}, {QColor(Qt::black), 2}}) {
    QPen pen(color, width, width == 2 ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(pen);
    painter.drawEllipse(centre, r, r);
  }
  painter.restore();
}

bool DisplayWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (AtomKey(key, modifiers)) return true;
  switch (key) {
    case Qt::Key_Left:
      Command(kRotateLeft, 0);
      return true;
    case Qt::Key_Right:
      Command(kRotateRight, 0);
      return true;
    case Qt::Key_Up:
      Command(kRotateUp, 0);
      return true;
    case Qt::Key_Down:
      Command(kRotateDown, 0);
      return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (zoom_at_centre) zoom_at_centre(1);
      return true;
    case Qt::Key_Minus:
      if (zoom_at_centre) zoom_at_centre(-1);
      return true;
    case Qt::Key_Home:
      Command(kCmdFit, 0);
      return true;
    default:
      return false;
  }
}

}  // namespace wkalv
