// The running program worked as a user works it: recolouring by the colour
// bars, the Periodic Table from a double click, and time moving the atoms.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>

#include "display/view_mapping.h"
#include "gui_support.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

using test::ById;
using test::RunEventLoop;
using test::TempDir;
using test::WhenModal;

// Starts the program in a temporary directory and works its real widgets with mouse and key
// events, then checks the model, the widgets and the drawn view against each other. Tests that
// need atoms call MakeAtoms first; two others get theirs through the Periodic Table dialog.
// Dialogs block the call that opens them, so WhenModal must be armed before that call. Whatever
// depends on the clock needs RunEventLoop, and idle().passes() tells whether idle work took place.
class InteractionTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = test::StartVga(dir_);
    ASSERT_NE(program_, nullptr);
  }
  Workbench& wb() { return program_->workbench(); }
  DisplayModel& model() { return wb().model(); }

  // Atoms made as the Periodic Table makes them, then loaded.
  void MakeAtoms(const char* list) {
    // A failed assertion here leaves this helper but not the calling test, which goes on without
    // the atoms.
    ASSERT_GT(wb().periodic_table().WriteAtoms(list), 0);
    // The model is emptied before the work file is loaded, so the atoms are numbered from 1 in the
    // order of the list.
    model().ClearModel();
    wb().data_file().LoadWorkFile();
    program_->ui().RepaintView();
  }

  // The view's pixel at the centre of atom i.
  QRgb ViewPixelAt(int i) {
    // Goes from the model's projected coordinates through the view mapping to a pixel, the way the
    // picture itself is placed. A label over the centre would be read instead of the disc, so the
    // colour test switches labels off.
    DisplayWindow& view = program_->display();
    const QPointF p =
        SetViewMapping(view.Geometry()).map(QPointF(model().ProjectedX(i), model().ProjectedY(i)));
    return view.client()->grab().toImage().pixel(p.toPoint());
  }

  // Members are destroyed in reverse order, so the directory, declared first, outlives the program
  // that works in it.
  TempDir dir_;
  std::unique_ptr<Program> program_;
};

TEST_F(InteractionTest, TheRedBarRecoloursEveryCarbon) {
  MakeAtoms("C,H,C");
  program_->ui().Panel().SetCheck(kLabel, 0);  // labels would cover the centres
  QWidget* colors = program_->color().client();
  auto* list = ById<QListWidget>(colors, kSymbolList);
  // Three atoms but two entries: a symbol is listed once.
  ASSERT_EQ(list->count(), 2);
  // The user picks "H", then "C"; the bars follow the pick.
  const int16_t hydrogen = model().Atom(2).color;
  // "C" comes last because the red bar is dragged afterwards and acts on the symbol picked then.
  for (const char* symbol : {"H", "C"}) {
    QListWidgetItem* item = list->findItems(symbol, Qt::MatchExactly).front();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    ASSERT_EQ(program_->ui().ColorPanel().GetText(kSymbolList), symbol);
    const int16_t shown = model().ColorOfSymbol(symbol);
    // A colour holds five bits for each part, red lowest. Red 20, green 5 and blue 3 make 20 + 5 *
    // 32 + 3 * 1024 = 3252, and shifting by 0, 5 or 10 and masking with 31 gets them back.
    EXPECT_EQ(ById<QScrollBar>(colors, kRedBar)->value(), shown & 31) << symbol;
    EXPECT_EQ(ById<QScrollBar>(colors, kGreenBar)->value(), (shown >> 5) & 31) << symbol;
    EXPECT_EQ(ById<QScrollBar>(colors, kBlueBar)->value(), (shown >> 10) & 31) << symbol;
  }
  const int green = ById<QScrollBar>(colors, kGreenBar)->value();
  const int blue = ById<QScrollBar>(colors, kBlueBar)->value();
  // Dragging the red thumb to 20.
  QScrollBar* red = ById<QScrollBar>(colors, kRedBar);
  // Press, move and release, the three stages of a drag with the mouse.
  red->setSliderDown(true);
  red->setSliderPosition(20);
  red->setSliderDown(false);
  EXPECT_EQ(red->value(), 20);
  for (int i : {1, 3}) {
    const int16_t c = model().Atom(i).color;
    // The mark is the top bit of the 16, hence the sign; the masks below leave it out.
    EXPECT_LT(c, 0) << "the user's colour is marked";
    EXPECT_EQ(c & 31, 20);
    EXPECT_EQ((c >> 5) & 31, green);
    EXPECT_EQ((c >> 10) & 31, blue);
    // The view shows it: 20 * 8 + 7 = 167 of red.
    EXPECT_EQ(qRed(ViewPixelAt(i)), 167) << i;
  }
  EXPECT_EQ(model().Atom(2).color, hydrogen);
  // A page step from 30 stops at the end of the range.
  red->setValue(30);
  // The bar ends at 31, the largest five-bit value.
  red->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(red->value(), 31);
  EXPECT_EQ(model().Atom(1).color & 31, 31);
}

TEST_F(InteractionTest, ADoubleClickOnTheViewOpensThePeriodicTable) {
  bool seen = false;
  // Set up before the double click, which doesn't return until the dialog has closed. An ASSERT
  // that fails in here ends just the action, and WhenModal then closes the dialog.
  WhenModal([&](QWidget* w) {
    seen = true;
    auto* dialog = qobject_cast<QDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QString::number(kPeriodicTableTemplate));
    EXPECT_EQ(dialog->windowTitle(), "Periodic Table of Atoms");
    EXPECT_EQ(dialog->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    // The element buttons are numbered by atomic number from the base: 6 is carbon, and 8 and 1 in
    // the next test are oxygen and hydrogen.
    auto* carbon = ById<QPushButton>(dialog, kPtElementBase + 6);
    ASSERT_NE(carbon, nullptr);
    EXPECT_EQ(carbon->text(), "C");
    QTest::mouseClick(carbon, Qt::LeftButton);
    EXPECT_EQ(ById<QLineEdit>(dialog, kPtEdit)->text(), "C");
    QTest::mouseClick(ById<QPushButton>(dialog, kPtOk), Qt::LeftButton);
  });
  QWidget* view = program_->display().client();
  QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center());
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_TRUE(model().InUse(1));
  EXPECT_STREQ(model().Atom(1).symbol, "C");
  EXPECT_EQ(program_->ui().ColorPanel().ListText(kSymbolList, 0), "C");
}

TEST_F(InteractionTest, EnterInThePeriodicTableIsOk) {
  WhenModal([&](QWidget* dialog) {
    QTest::mouseClick(ById<QPushButton>(dialog, kPtElementBase + 8), Qt::LeftButton);
    QTest::mouseClick(ById<QPushButton>(dialog, kPtElementBase + 1), Qt::LeftButton);
    // Each click adds its symbol after a comma, in the order of the clicks.
    ASSERT_EQ(ById<QLineEdit>(dialog, kPtEdit)->text(), "O,H");
    // Enter on the edit line, where the focus is when the dialog opens.
    auto* edit = ById<QLineEdit>(dialog, kPtEdit);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
  });
  QWidget* view = program_->display().client();
  QTest::mouseDClick(view, Qt::LeftButton, {}, view->rect().center());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(model().AtomCount(), 2);
  EXPECT_STREQ(model().Atom(1).symbol, "O");
  EXPECT_STREQ(model().Atom(2).symbol, "H");
}

TEST_F(InteractionTest, TimeMovesTheAtomsOnlyWhileItIsChecked) {
  MakeAtoms("H,H,H");
  // Speeds of 5, 10 and 15 are set after loading, since a load would replace the atoms. With them
  // in place, standing still can't be put down to a lack of motion.
  for (int i = 1; i <= 3; ++i) model().Atom(i).vel_x = static_cast<int16_t>(5 * i);
  const int16_t x0 = model().Atom(1).pos_x;
  RunEventLoop(50);
  EXPECT_FALSE(program_->idle().running()) << "nothing to do: no clock";
  EXPECT_EQ(model().Atom(1).pos_x, x0);

  auto* time = ById<QCheckBox>(program_->control().client(), kTime);
  QTest::mouseClick(time, Qt::LeftButton);
  ASSERT_TRUE(time->isChecked());
  RunEventLoop(300);
  EXPECT_GT(program_->idle().passes(), 0);
  const AtomRecord& a = model().Atom(1);
  EXPECT_TRUE(a.pos_x != x0 || a.pos_y != 0 || a.pos_z != 0);

  QTest::mouseClick(time, Qt::LeftButton);
  // Gives the clock time to stop before the counter and the position are taken as the new
  // baseline.
  RunEventLoop(50);
  EXPECT_FALSE(program_->idle().running());
  const int passes = program_->idle().passes();
  const int16_t x1 = model().Atom(1).pos_x;
  RunEventLoop(200);
  EXPECT_EQ(program_->idle().passes(), passes);
  EXPECT_EQ(model().Atom(1).pos_x, x1);
}

TEST_F(InteractionTest, NoIdlePassWhileAMessageBoxIsOpen) {
  MakeAtoms("H,H");
  model().Atom(1).vel_x = 10;
  program_->ui().Panel().SetCheck(kTime, 1);
  RunEventLoop(100);
  // Idle passes must be happening before the box opens, or an unchanged count during it would
  // prove nothing.
  ASSERT_GT(program_->idle().passes(), 0);
  int during = -1, at_open = -1;
  WhenModal([&](QWidget* w) {
    at_open = program_->idle().passes();
    // This inner loop delivers timer events while the box is open, so an idle pass would have its
    // chance to run.
    RunEventLoop(200);  // the box stays up meanwhile
    during = program_->idle().passes();
    static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(program_->ui().MessageBox(Window::kMain, "Hello", "", kMbOk), kIdOk);
  EXPECT_EQ(during, at_open);
  // And the clock goes on afterwards.
  RunEventLoop(100);
  EXPECT_GT(program_->idle().passes(), during);
}

TEST_F(InteractionTest, AFinishedPictureStaysUntilTheNextRepaint) {
  DisplayWindow& view = program_->display();
  Image picture;
  picture.width = view.client_width();
  picture.height = view.client_height();
  // Opaque green, which differs from the white the empty view is repainted with.
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0xFF00FF00u);
  program_->ui().ShowImageInView(picture);
  const QPoint centre = view.client()->rect().center();
  EXPECT_EQ(view.client()->grab().toImage().pixel(centre), 0xFF00FF00u);
  program_->ui().RepaintView();
  EXPECT_EQ(view.client()->grab().toImage().pixel(centre), 0xFFFFFFFFu);
}

TEST_F(InteractionTest, MinimizeShowsTheEnergyInTheReadOut) {
  MakeAtoms("H,H");
  program_->ui().Panel().SetCheck(kMinimize, 1);
  RunEventLoop(200);
  const std::string text = program_->ui().Panel().GetText(kEnergyText);
  // Sixteen trailing blanks are checked next, so 17 characters leave at least one for the energy.
  ASSERT_GE(text.size(), 17u);
  EXPECT_EQ(text.substr(text.size() - 16), std::string(16, ' '));
  EXPECT_NE(text, "----");
}

}  // namespace
}  // namespace wkalv
