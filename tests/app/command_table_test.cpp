// The command table: a row whose id is already taken would never run, and a
// menu item without a handler would do nothing when chosen.
#include <gtest/gtest.h>

#include <cctype>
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

// The letter after '&' ("&&" is a plain ampersand), lower case; 0 for none.
char Mnemonic(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

TEST(CommandTableTest, EveryMenuItemHasAMnemonicOfItsOwnInItsMenu) {
  EXPECT_EQ(Mnemonic("Fish && &Chips"), 'c');
  EXPECT_EQ(Mnemonic("Fish && Chips"), 0);
  std::map<char, std::string> titles;
  for (const MenuTemplate& menu : MainMenu()) {
    const char m = Mnemonic(menu.text);
    EXPECT_NE(m, 0) << menu.text;
    EXPECT_TRUE(titles.emplace(m, menu.text).second)
        << menu.text << " and " << titles[m] << " share '" << m << "'";
  }
  std::map<std::string, std::map<char, std::string>> taken;
  for (const CommandRow& row : CommandDispatcher::Table()) {
    if (!row.menu || !row.text || !*row.text) continue;
    const char m = Mnemonic(row.text);
    EXPECT_NE(m, 0) << row.menu << " > " << row.text << " has no mnemonic";
    if (!m) continue;
    auto [it, fresh] = taken[row.menu].emplace(m, row.text);
    EXPECT_TRUE(fresh) << row.menu << ": " << row.text << " and " << it->second << " share '" << m
                       << "'";
  }
}

}  // namespace
}  // namespace wkalv::test
