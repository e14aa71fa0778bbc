/*
 * Checks the list of recently used files: its order, its limit of eight, its storage through
 * QSettings and the text of its menu entries. Entries are addressed by position, newest first, and
 * the menu texts follow the same positions.
 */
#include "workbench/recent_files.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace wkalv::test {
namespace {

TEST(RecentFiles, NewestFirstEightKeptAndKeptBetweenRuns) {
  TempDir dir;
  const QString ini = QString::fromStdString((dir.path() / "settings.ini").string());
  {
    // The inner block ends the first run: its QSettings is destroyed there and writes the file
    // before the second one reads it.
    QSettings settings(ini, QSettings::IniFormat);
    RecentFiles recent(&settings);
    for (int k = 1; k <= 10; ++k) recent.Add("/models/m" + std::to_string(k) + ".dat");
    // Ten adds leave m10 down to m3; moving m5 up gives m5, m10, m9, m8, m7, m6, m4, m3.
    recent.Add("/models/m5.dat");  // again: to the top, not twice
    ASSERT_EQ(recent.entries().size(), 8u);
    EXPECT_EQ(recent.entries()[0], "/models/m5.dat");
    EXPECT_EQ(recent.entries()[1], "/models/m10.dat");
    EXPECT_EQ(recent.entries()[7], "/models/m3.dat");
    EXPECT_EQ(std::count(recent.entries().begin(), recent.entries().end(), "/models/m5.dat"), 1);
    recent.Remove("/models/m10.dat");
  }
  QSettings settings(ini, QSettings::IniFormat);
  RecentFiles again(&settings);
  ASSERT_EQ(again.entries().size(), 7u);
  EXPECT_EQ(again.entries()[0], "/models/m5.dat");
  EXPECT_EQ(again.entries()[1], "/models/m9.dat");
}

TEST(RecentFiles, MenuTextNumbersEntriesAndTellsSameNamesApart) {
  // The list also works without settings to store it in.
  RecentFiles recent(nullptr);
  recent.Add("/a/water.dat");
  recent.Add("/b/water.dat");
  recent.Add("/b/ethane.dat");
  EXPECT_EQ(recent.MenuText(0), "&1 ethane.dat");
  EXPECT_EQ(recent.MenuText(1), "&2 water.dat  (/b)");
  EXPECT_EQ(recent.MenuText(2), "&3 water.dat  (/a)");
  // A position past the last entry gives an empty text.
  EXPECT_EQ(recent.MenuText(3), "");
  // An ampersand of a name or folder is shown, not taken for the menu's letter.
  recent.Add("/r&d/a&b.dat");
  recent.Add("/x/a&b.dat");
  EXPECT_EQ(recent.MenuText(0), "&1 a&&b.dat  (/x)");
  EXPECT_EQ(recent.MenuText(1), "&2 a&&b.dat  (/r&&d)");
}

}  // namespace
}  // namespace wkalv::test
