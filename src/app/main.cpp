#include <QApplication>

#include "app/shell.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  wkalv::ConfigureApplication(app);
  return wkalv::RunProgram(app);
}
