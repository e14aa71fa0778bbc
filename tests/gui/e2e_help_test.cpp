// The three Help items open the bundled pages in the help window, and every
// link of the pages leads somewhere.
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <set>

#include "e2e_fixture.h"
#include "screen/help_window.h"

namespace wkalv::test {
namespace {

// Checks the bundled help from two sides. The window tests trigger the Help commands in the
// running program and look for the resulting window among the application's top-level widgets. The
// page tests need no running program: they read the page sources from the Qt resources and match
// them against each other and against the menu template.
const char* const kPages[] = {"index.html", "tutorial.html", "helponhelp.html"};

// Reads the raw HTML, not the rendered text. A page that can't be opened gives an empty string, so
// callers see a missing page as one without content.
QString PageText(const QString& page) {
  QFile f(":/help/" + page);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Skips hidden windows, so null means closed, whether the widget was destroyed or only hidden.
HelpWindow* OpenHelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* h = dynamic_cast<HelpWindow*>(w); h && h->isVisible()) return h;
  }
  return nullptr;
}

TEST_F(EndToEnd, HelpItemsShowTheirPages) {
  struct Case {
    int command;
    const char* page;
    const char* heading;
  };
  // The order matters: the step back after the loop expects the tutorial, the page shown just
  // before the last one.
  const Case cases[] = {
      {kCmdHelpIndex, "qrc:/help/index.html", "Mouse in the 3-D view"},
      {kCmdTutorial, "qrc:/help/tutorial.html", "Water, atom by atom"},
      {kCmdHelpOnHelp, "qrc:/help/helponhelp.html", "Using the help window"},
  };
  for (const Case& c : cases) {
    Menu(c.command);
    HelpWindow* help = OpenHelpWindow();
    ASSERT_NE(help, nullptr) << c.page;
    EXPECT_EQ(help->browser()->source().toString().toStdString(), c.page);
    EXPECT_TRUE(help->browser()->toPlainText().contains(c.heading)) << c.page;
  }
  // One window for all of them, with its way back.
  int windows = 0;
  // Hidden windows count here too, so a second window made for a later item would show up even if
  // it had been closed.
  for (QWidget* w : QApplication::topLevelWidgets())
    windows += dynamic_cast<HelpWindow*>(w) != nullptr;
  EXPECT_EQ(windows, 1);
  HelpWindow* help = OpenHelpWindow();
  help->browser()->backward();
  EXPECT_EQ(help->browser()->source().toString(), "qrc:/help/tutorial.html");
  help->close();
}

TEST_F(EndToEnd, TheHelpWindowClosesWithoutAWindowManager) {
  // Its own Close button and Escape: a bare X server gives no title bar.
  Menu(kCmdHelpIndex);
  HelpWindow* help = OpenHelpWindow();
  ASSERT_NE(help, nullptr);
  auto* close = help->findChild<QPushButton*>("help_close");
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_EQ(OpenHelpWindow(), nullptr);
  Menu(kCmdHelpIndex);
  help = OpenHelpWindow();
  ASSERT_NE(help, nullptr);
  help->activateWindow();
  QTest::keyClick(help->browser(), Qt::Key_Escape);
  EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST(HelpPagesTest, EveryLinkLeadsToAPageAndAnchorThatExist) {
  const QRegularExpression href("href=\"([^\"]*)\"");
  const QRegularExpression name("name=\"([^\"]*)\"");
  std::map<QString, std::set<QString>> anchors;
  for (const char* page : kPages) {
    const QString text = PageText(page);
    ASSERT_FALSE(text.isEmpty()) << page;
    anchors[page];  // a page without anchors is still a page
    for (auto m = name.globalMatch(text); m.hasNext();) anchors[page].insert(m.next().captured(1));
  }
  // A second pass, because a page may link to one that comes later in the list.
  for (const char* page : kPages) {
    for (auto m = href.globalMatch(PageText(page)); m.hasNext();) {
      const QString link = m.next().captured(1);
      const int hash = link.indexOf('#');
      // "#keys" means the current page; "tutorial.html#water" has its hash at 13 and gives
      // "tutorial.html"; without a hash the whole link is the target.
      const QString target = hash == 0 ? QString(page) : link.left(hash < 0 ? link.size() : hash);
      EXPECT_TRUE(anchors.count(target)) << page << " links to " << link.toStdString();
      if (hash >= 0) {
        EXPECT_TRUE(anchors[target].count(link.mid(hash + 1)))
            << page << " links to " << link.toStdString();
      }
    }
  }
}

TEST(HelpPagesTest, TheIndexNamesEveryMenuItem) {
  const QString index = PageText("index.html");
  for (const MenuTemplate& menu : MainMenu()) {
    for (const MenuItemTemplate& item : menu.items) {
      if (item.id == 0) continue;
      // An item "&Open..." is looked up as "Open".
      QString text = QString::fromStdString(item.text).remove('&');
      if (text.endsWith("...")) text.chop(3);
      EXPECT_TRUE(index.contains(text)) << text.toStdString();
    }
  }
}

}  // namespace
}  // namespace wkalv::test
