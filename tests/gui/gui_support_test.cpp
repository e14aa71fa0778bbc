// The helpers the GUI tests lean on must fail a test, never hang it.
#include "gui_support.h"

#include <gtest/gtest-spi.h>

#include <QDialog>

namespace wkalv::test {
namespace {

TEST(WhenModalTest, ClosesAWindowItsActionLeftOpenAndSaysSo) {
  // An action that stops early, as a failed ASSERT does, must not leave the
  // test waiting on the dialog.
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog dialog;
        WhenModal([](QWidget*) {});
        dialog.exec();
      },
      "still open");
}

TEST(WhenModalTest, AWindowTheActionClosedIsNoFailure) {
  QDialog dialog;
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = w == &dialog;
    dialog.accept();
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace wkalv::test
