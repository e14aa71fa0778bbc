#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/command_line.h"
#include "app/shell.h"
#include "qtui/translations.h"
#include "ui/translate.h"

namespace {

// While the window system starts, Qt's own complaints about a display it
// cannot reach would come as several lines and an abort; the user gets one
// line and exit status 1 instead.
// The first complaint names the cause ("could not connect to display :1");
// the last only says that no platform could start.
QString first_complaint;

void QuietStart(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    if (first_complaint.isEmpty()) first_complaint = message.section('\n', 0, 0).trimmed();
    return;
  }
  const QString why =
      first_complaint.isEmpty() ? message.section('\n', 0, 0).trimmed() : first_complaint;
  const std::string line =
      wkalv::Fill(wkalv::Tr("CommandLine", "cannot open a window: %1"), {why.toStdString()});
  std::fprintf(stderr, "wkalv: %s\n", line.c_str());
  std::_Exit(wkalv::kExitFailure);
}

}  // namespace

int main(int argc, char** argv) {
  // The command line is read before Qt is: --help, --version, a wrong
  // argument and a conversion need no display. They speak the desktop's
  // language, the system's reasons ("No such file or directory") too; the
  // numbers they write stay in the C locale's form.
  std::setlocale(LC_MESSAGES, "");
  wkalv::InstallTranslations(QLocale::system());
  const std::vector<std::string> args = wkalv::ArgumentsOf(argc, argv);
  const wkalv::ParsedCommandLine parsed = wkalv::ParseCommandLine(args);
  if (const std::optional<int> code = wkalv::RunWithoutWindow(parsed, std::cout, std::cerr))
    return *code;
  // Qt sees only its own options: a file named like one of them stays ours.
  std::vector<std::string> storage;
  std::vector<char*> qt_argv = wkalv::QtArguments(argv[0], parsed.line, storage);
  int qt_argc = static_cast<int>(qt_argv.size()) - 1;
  const QtMessageHandler previous = qInstallMessageHandler(QuietStart);
  QApplication app(qt_argc, qt_argv.data());
  qInstallMessageHandler(previous);
  wkalv::ConfigureApplication(app, parsed.line);
  // The desktop's language where the program has it, English otherwise.
  wkalv::InstallTranslations(QLocale::system());
  return wkalv::RunProgram(app, parsed.line);
}
