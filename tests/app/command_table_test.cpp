// The command table: a row whose id is already taken would never run, and a
// menu item without a handler would do nothing when chosen.
#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace wkalv::test
