#include "qtui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "qtui/qt_text.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

struct Loaded {
  QString language;
  std::vector<std::unique_ptr<QTranslator>> translators;
};

Loaded& State() {
  static Loaded loaded;
  return loaded;
}

std::string TranslateWithQt(const char* context, const char* source) {
  // The translators are asked as Qt asks them, the last loaded first, also
  // before the application exists (the command line is read first) and while
  // it is being made (its complaints about the display).
  const Loaded& s = State();
  for (auto it = s.translators.rbegin(); it != s.translators.rend(); ++it) {
    const QString t = (*it)->translate(context, source);
    if (!t.isEmpty()) return TextFromQt(t);
  }
  return source;
}

// Only an application holds installed translators.
void Install(QTranslator* t) {
  if (QCoreApplication::instance()) QCoreApplication::installTranslator(t);
}

}  // namespace

void RemoveTranslations() {
  Loaded& s = State();
  if (QCoreApplication::instance())
    for (auto& t : s.translators) QCoreApplication::removeTranslator(t.get());
  s.translators.clear();
  s.language.clear();
  SetTranslateFunction(nullptr);
}

QString InstallTranslations(const QLocale& locale) {
  RemoveTranslations();
  auto own = std::make_unique<QTranslator>();
  // English is the source: it has no file, and no other language's stands in.
  if (locale.language() == QLocale::English || locale.language() == QLocale::C ||
      !own->load(locale, "wkalv", "_", ":/i18n")) {
    return {};
  }
  Loaded& s = State();
  Install(own.get());
  s.translators.push_back(std::move(own));
  // Qt's own texts: the buttons of message boxes, the file dialogs.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    Install(qt.get());
    s.translators.push_back(std::move(qt));
  }
  s.language = QLocale::languageToCode(locale.language());
  SetTranslateFunction(TranslateWithQt);
  return s.language;
}

QString TranslationLanguage() { return State().language; }

QString ShownTemplateText(const char* context, const std::string& text) {
  bool letters = false;
  for (const char c : text) letters = letters || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  const QString source = TextToQt(text);
  // Element symbols are the same in every language.
  if (!letters || text.size() <= 2) return source;
  return QCoreApplication::translate(context, text.c_str());
}

}  // namespace wkalv
