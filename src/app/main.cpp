#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("WKalv 1.40");
  window.setWindowIcon(QIcon(":/KalvIcon.svg"));
  window.showMaximized();
  return app.exec();
}
