// The GUI tests run real widgets on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/shell.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  wkalv::ConfigureApplication(app);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
