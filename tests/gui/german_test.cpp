// The program in German: under a German locale every menu, dialog and
// message it shows comes from the translation, the help opens in German,
// and nothing the program writes into its files changes.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "commands/command_dispatcher.h"
#include "e2e_fixture.h"
#include "qtui/translations.h"
#include "screen/help_window.h"

namespace wkalv::test {
namespace {

// A text a translator has to see: words, not a sign, a number or a symbol.
bool Wordy(const std::string& text) {
  int letters = 0;
  for (char c : text) letters += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return letters > 0 && text.size() > 2;
}

class GermanTest : public EndToEnd {
 protected:
  void SetUp() override {
    ASSERT_EQ(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)), "de");
    ASSERT_TRUE(german_.load(":/i18n/wkalv_de.qm"));
    EndToEnd::SetUp();
  }
  void TearDown() override {
    program_.reset();
    RemoveTranslations();
  }

  // The English texts of the translation that German says otherwise, as
  // patterns: a %1 stands for anything.
  static const std::vector<QRegularExpression>& EnglishPatterns() {
    static const std::vector<QRegularExpression> patterns = [] {
      std::vector<QRegularExpression> out;
      QFile file(WKALV_TRANSLATIONS_DIR "/wkalv_de.ts");
      if (!file.open(QIODevice::ReadOnly)) return out;
      QXmlStreamReader xml(&file);
      QString source;
      while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() != QLatin1String("translation")) continue;
        const QString german = xml.readElementText();
        QString letters = source;
        letters.remove(QRegularExpression("%[1-9]|[^A-Za-z]"));
        if (german == source || letters.size() < 3) continue;
        const QStringList german_lines = german.split('\n');
        for (const QString& line : source.split('\n')) {
          // A line both languages share ("Kelvin") is no sign of English.
          if (german_lines.contains(line)) continue;
          QString rx = QRegularExpression::escape(line.trimmed());
          rx.replace(QRegularExpression("%[1-9]"), ".+");
          if (!line.trimmed().isEmpty())
            out.emplace_back("^" + rx + "$", QRegularExpression::UseUnicodePropertiesOption);
        }
      }
      return out;
    }();
    return patterns;
  }

  // A line of a translated text, or one that nobody marked, which its small
  // English words give away.
  static bool LooksEnglish(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty()) return false;
    static const QRegularExpression small_words(
        "\\b(the|of|and|to|is|are|not|with|from|for|none|files?|or)\\b",
        QRegularExpression::CaseInsensitiveOption);
    if (small_words.match(t).hasMatch()) return true;
    for (const QRegularExpression& rx : EnglishPatterns())
      if (rx.match(t).hasMatch()) return true;
    return false;
  }

  // The lines that labels, buttons and frames of `w` show in English.
  std::vector<std::string> English(QWidget* w) {
    std::vector<std::string> found;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      // The choices of a drop-down list (file types, picture kinds) too.
      auto* combo = qobject_cast<QComboBox*>(c);
      if (!combo && !c->property("wkalv_bytes").isValid()) continue;
      QString shown;
      if (combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        shown = items.join('\n');
      } else if (auto* l = qobject_cast<QLabel*>(c)) {
        shown = l->text();
      } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
        shown = b->text();
      } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
        shown = g->title();
      } else {
        continue;
      }
      for (const QString& line : shown.split('\n'))
        if (LooksEnglish(line)) found.push_back(line.trimmed().toStdString());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }
  // The letters after '&' that two labels or buttons of `w` share.
  static std::vector<std::string> SharedMnemonics(QWidget* w) {
    std::map<QString, QString> taken;
    std::vector<std::string> shared;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      QString text;
      if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) text = l->text();
      if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
      if (!c->isVisibleTo(w)) continue;
      const qsizetype at = QString(text).replace("&&", "__").indexOf('&');
      if (at < 0 || at + 1 >= text.size()) continue;
      const QString m = text.mid(at + 1, 1).toLower();
      if (auto [it, fresh] = taken.emplace(m, text); !fresh)
        shared.push_back((text + " / " + it->second + ": " + m).toStdString());
    }
    return shared;
  }
  static std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
  }

  QTranslator german_;
};

TEST_F(GermanTest, MenusAreGerman) {
  QMenuBar* bar = program_->main_window().findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> english;
  for (const MenuTemplate& m : MainMenu()) {
    const QString title = german_.translate("Menu", m.text.c_str());
    bool shown = false;
    for (QAction* a : bar->actions()) shown = shown || (!title.isEmpty() && a->text() == title);
    if (!shown) english.push_back(m.text);
    for (const MenuItemTemplate& item : m.items) {
      if (item.id == 0 || !Wordy(item.text)) continue;
      auto* action = program_->main_window().findChild<QAction*>(QString::number(item.id));
      const QString german = german_.translate("Menu", item.text.c_str());
      // A submenu (Recent Files) is found by its title.
      bool found = action && action->text() == german;
      for (QMenu* sub : program_->main_window().findChildren<QMenu*>())
        found = found || sub->title() == german;
      if (german.isEmpty() || !found) english.push_back(item.text);
    }
  }
  // A panel control that stands for a menu item (Restore, Front, ...) is
  // called as the item is.
  auto plain = [](QString t) { return t.remove('&').remove(QRegularExpression("\\s*\\.\\.\\.$")); };
  for (const MenuTemplate& m : MainMenu()) {
    for (const MenuItemTemplate& item : m.items) {
      auto* action = program_->main_window().findChild<QAction*>(QString::number(item.id));
      auto* control = ById<QAbstractButton>(panel(), item.id);
      if (!action || !control || !Wordy(control->text().toStdString())) continue;
      EXPECT_EQ(plain(control->text()).toStdString(), plain(action->text()).toStdString())
          << item.text;
    }
  }
  // The empty list of recent files says so in German.
  for (QMenu* sub : program_->main_window().findChildren<QMenu*>("recent")) {
    ASSERT_FALSE(sub->actions().isEmpty());
    EXPECT_EQ(sub->actions().front()->text(), "(keine)");
  }
  EXPECT_EQ(Joined(english), "");
  // The panels too, and their tooltips.
  EXPECT_EQ(Joined(English(program_->control().client())), "");
  EXPECT_EQ(Joined(English(program_->color().client())), "");
  auto* heat = ById<QWidget>(panel(), kCmdHeat);
  ASSERT_NE(heat, nullptr);
  EXPECT_EQ(heat->toolTip(), "Um 100 K heizen");
}

TEST_F(GermanTest, DialogsAndMessagesAreGerman) {
  ForEveryModalDialog([this](QWidget* w) {
    EXPECT_EQ(Joined(English(w)), "");
    EXPECT_EQ(Joined(SharedMnemonics(w)), "");
  });
  // A message the program shows.
  Menu(kCmdClear);
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = true;
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Auswahlfehler");
    EXPECT_TRUE(box->text().startsWith("Nichts zu schattieren")) << box->text().toStdString();
    box->close();
  });
  Menu(kCmdShadeToScreen);
  EXPECT_TRUE(seen);
  // The status line.
  Menu(kCmdBackup);
  EXPECT_EQ(program_->main_window().status_line()->text(),
            "Das Modell ist gesichert; Zurückholen bringt es wieder.");
  // The small windows, with what they say before there is anything to show.
  for (int command : {kCmdMeasure, kCmdMassDensity}) {
    const QWidgetList before = QApplication::topLevelWidgets();
    Menu(command);
    RunEventLoop(20);
    bool opened = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || before.contains(w)) continue;
      opened = true;
      EXPECT_EQ(Joined(English(w)), "") << command;
      w->close();
    }
    EXPECT_TRUE(opened) << command;
  }
  // The formula window, a widget of its own, too.
  Menu(kCmdFormula);
  RunEventLoop(20);
  bool formula = false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == "Formel") {
      formula = true;
      w->close();
    }
  }
  EXPECT_TRUE(formula);
  // The view speaks German to a screen reader.
  EXPECT_TRUE(view()->accessibleDescription().startsWith("Die Ansicht ist leer"))
      << view()->accessibleDescription().toStdString();
}

// German words are longer than English ones: every label of every dialog
// and small window still reads whole.
TEST_F(GermanTest, EveryButtonLabelReadsWhole) {
  ForEveryModalDialog([](QWidget* w) { EXPECT_EQ(Joined(ClippedLabels(w)), ""); });
  for (int command : {kCmdMeasure, kCmdViewWindow, kCmdMassDensity, kCmdFormula}) {
    SCOPED_TRACE(command);
    Menu(command);
    RunEventLoop(20);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w == &program_->main_window() || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
      EXPECT_EQ(Joined(ClippedLabels(w)), "") << w->windowTitle().toStdString();
      w->close();
    }
    RunEventLoop(10);
  }
  EXPECT_EQ(Joined(ClippedLabels(&program_->main_window())), "");
}

// The messages of commands that have nothing to work on, and the question
// before unsaved changes are lost.
TEST_F(GermanTest, MessagesAreGerman) {
  const struct {
    const char* what;
    int command;
    bool modified;
  } cases[] = {
      {"Shade", kCmdShadeToScreen, false},
      {"Export Picture", kCmdExportPicture, false},
      {"Export Cell", kCmdExportCell, false},
      {"Quit", kCmdQuit, true},
      {"Open", kCmdOpen, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wb().document().modified = c.modified;
    bool seen = false;
    WhenModal([&](QWidget* w) {
      seen = true;
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr) << w->objectName().toStdString();
      std::string english;
      for (const QString& line : (box->windowTitle() + "\n" + box->text()).split('\n'))
        if (LooksEnglish(line)) english += line.toStdString() + "\n";
      for (QAbstractButton* b : box->buttons())
        if (LooksEnglish(b->text())) english += b->text().toStdString() + "\n";
      EXPECT_EQ(english, "");
      QAbstractButton* out = box->button(QMessageBox::Cancel);
      if (!out) out = box->button(QMessageBox::Ok);
      ASSERT_NE(out, nullptr);
      QTest::mouseClick(out, Qt::LeftButton);
    });
    Menu(c.command);
    EXPECT_TRUE(seen);
  }
  EXPECT_TRUE(quits_.empty());
}

TEST_F(GermanTest, HelpOpensInGermanAndNamesTheGermanMenus) {
  Menu(kCmdHelpIndex);
  RunEventLoop(20);
  QTextBrowser* browser = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* b = w->findChild<QTextBrowser*>("help_browser"); b && w->isVisible()) browser = b;
  }
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().toString(), "qrc:/help/de/index.html");
  EXPECT_TRUE(browser->toPlainText().contains("Bauen mit der Tastatur"));
  // The table of molecule file types is filled in from the program's own table, in German too.
  EXPECT_TRUE(browser->toPlainText().contains("Mehrere Moleküle"));
  EXPECT_TRUE(browser->toPlainText().contains("ja, nebeneinander"));
  // Every "Menu, Item" the German pages name is an item of that German menu,
  // so the lessons can be followed as written.
  std::map<QString, std::set<QString>> menus;
  auto plain = [](QString t) {
    t.remove('&');
    t.remove(QRegularExpression("\\s*\\.\\.\\.$"));
    return t.simplified();
  };
  for (const MenuTemplate& m : MainMenu()) {
    for (const MenuItemTemplate& item : m.items)
      menus[plain(german_.translate("Menu", m.text.c_str()))].insert(
          plain(german_.translate("Menu", item.text.c_str())));
  }
  std::vector<std::string> unknown;
  const QRegularExpression named("<b>([^<,]+), ([^<]+)</b>");
  for (const char* page : {":/help/de/tutorial.html", ":/help/de/index.html"}) {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page;
    const QString html = QString::fromUtf8(f.readAll());
    for (auto it = named.globalMatch(html); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const auto menu = menus.find(m.captured(1).trimmed());
      if (menu == menus.end()) continue;  // a list of buttons, not a menu path
      if (!menu->second.count(plain(m.captured(2)))) unknown.push_back(m.captured(0).toStdString());
    }
  }
  EXPECT_EQ(Joined(unknown), "");
}

TEST_F(GermanTest, FilesStayAsTheyAre) {
  // The work file is written in the program's own terms, whatever the language.
  AddAtomsByDoubleClick({8});
  const std::string work = ReadFile(wb().data_file().CurrentWorkPath());
  EXPECT_NE(work.find("O"), std::string::npos);
  for (const char* german : {"Sauerstoff", "Atom 1"})
    EXPECT_EQ(work.find(german), std::string::npos);
}

// Run with LANG=de_DE.UTF-8 (the CTest test translations.GermanDesktop): the
// desktop's locale chooses German, as the program's start does.
TEST(GermanDesktop, TheSystemLocaleLoadsGerman) {
  const char* lang = std::getenv("LANG");
  if (!lang || std::string(lang).rfind("de_", 0) != 0) GTEST_SKIP() << "LANG is not German";
  EXPECT_EQ(InstallTranslations(QLocale::system()), "de");
  EXPECT_EQ(QCoreApplication::translate("Menu", "&File"), "&Datei");
  // Qt's own buttons come in German too.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  RemoveTranslations();
  EXPECT_EQ(QCoreApplication::translate("Menu", "&File"), "&File");
}

TEST(EnglishDesktop, EnglishIsTheSourceAndLoadsNothing) {
  EXPECT_EQ(InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom)), "");
  EXPECT_EQ(InstallTranslations(QLocale::c()), "");
  EXPECT_EQ(QCoreApplication::translate("Menu", "&File"), "&File");
}

}  // namespace
}  // namespace wkalv::test
