// The command table: a row whose id is already taken would never run, and a
// menu item without a handler would do nothing when chosen.
#include <gtest/gtest.h>

#include <QString>
#include <QTranslator>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "commands/command_dispatcher.h"

namespace wkalv::test {
namespace {

TEST(CommandTableTest, EveryCommandHasOneRowAndEveryMenuItemAHandler) {
  std::set<int> ids;
  for (const CommandRow& row : CommandDispatcher::Table()) {
    if (row.id == 0) {
      EXPECT_NE(row.menu, nullptr) << "a separator belongs to a menu";
      continue;
    }
    EXPECT_TRUE(ids.insert(row.id).second) << "id " << row.id << " has two rows";
    EXPECT_NE(row.run, nullptr) << "id " << row.id;
  }
}

TEST(CommandTableTest, TheMenuBarHoldsEachMenuOnceInTableOrder) {
  std::set<std::string> titles;
  size_t items = 0;
  for (const MenuTemplate& menu : MainMenu()) {
    EXPECT_TRUE(titles.insert(menu.text).second) << menu.text << " is split";
    items += menu.items.size();
  }
  size_t menu_rows = 0;
  for (const CommandRow& row : CommandDispatcher::Table()) menu_rows += row.menu != nullptr;
  EXPECT_EQ(items, menu_rows);
  ASSERT_FALSE(MainMenu().empty());
  EXPECT_EQ(MainMenu().front().text, "&File");
  EXPECT_EQ(MainMenu().back().text, "&Help");
}

// The character after '&' ("&&" is a plain ampersand), lower case; empty for none.
QString Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return {};
}

// Every menu title and item has a mnemonic, none shared inside the menu bar
// or one menu, in the language `shown` gives; one line per fault.
std::string MnemonicFaults(const std::function<QString(const char*)>& shown) {
  std::string faults;
  auto fault = [&](const QString& line) { faults += line.toStdString() + "\n"; };
  std::map<QString, QString> titles;
  for (const MenuTemplate& menu : MainMenu()) {
    const QString title = shown(menu.text.c_str());
    const QString m = Mnemonic(title);
    if (m.isEmpty()) fault(title + " has no mnemonic");
    if (auto [it, fresh] = titles.emplace(m, title); !fresh && !m.isEmpty())
      fault(title + " and " + it->second + " share '" + m + "'");
  }
  std::map<std::string, std::map<QString, QString>> taken;
  for (const CommandRow& row : CommandDispatcher::Table()) {
    if (!row.menu || !row.text || !*row.text) continue;
    const QString text = shown(row.text);
    const QString m = Mnemonic(text);
    if (m.isEmpty()) {
      fault(shown(row.menu) + " > " + text + " has no mnemonic");
      continue;
    }
    if (auto [it, fresh] = taken[row.menu].emplace(m, text); !fresh)
      fault(shown(row.menu) + ": " + text + " and " + it->second + " share '" + m + "'");
  }
  return faults;
}

TEST(CommandTableTest, EveryMenuItemHasAMnemonicOfItsOwnInItsMenu) {
  EXPECT_EQ(Mnemonic("Fish && &Chips"), "c");
  EXPECT_EQ(Mnemonic("Fish && Chips"), "");
  EXPECT_EQ(Mnemonic("Ö&ffnen"), "f");
  EXPECT_EQ(Mnemonic("&Über"), "ü");
  // The source texts, and every translation the program ships.
  EXPECT_EQ(MnemonicFaults([](const char* text) { return QString::fromUtf8(text); }), "");
  for (const char* language : {"de"}) {
    SCOPED_TRACE(language);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QString(":/i18n/wkalv_%1.qm").arg(language)));
    EXPECT_EQ(MnemonicFaults([&](const char* text) {
                const QString t = translator.translate("Menu", text);
                return t.isEmpty() ? QString::fromUtf8(text) : t;
              }),
              "");
  }
}

}  // namespace
}  // namespace wkalv::test
