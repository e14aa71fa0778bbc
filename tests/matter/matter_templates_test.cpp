/*
 * Checks the templates of the periodic table and crystal dialogs as plain data, without opening a
 * window. Every test builds a fresh template and then either finds controls by id or walks the
 * control list, which is how the static captions and labels are checked. Positions and sizes are
 * compared as whole rectangles in template units. For both dialogs a last test walks all pairs of
 * controls, so a control that is moved or added must still fit the dialog and stay clear of its
 * neighbours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "matter/crystal_dialog.h"
#include "matter/periodic_table_dialog.h"
#include "matter_bench.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// Element buttons have consecutive ids, so the atomic number is the offset from the base.
constexpr int Button(int element) { return kPtElementBase + element; }

TEST(PeriodicTableTemplateTest, FixedControlsSitWhereTheLayoutPutsThem) {
  const DialogTemplate t = PeriodicTableTemplate();
  EXPECT_EQ(t.id, 2350);
  EXPECT_EQ(t.caption, "Periodic Table of Atoms");
  EXPECT_EQ((std::vector<int>{t.x, t.y, t.width, t.height}), (std::vector<int>{5, 25, 310, 181}));
  struct Case {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
  } const cases[] = {
      {2330, ControlKind::kDefPushButton, "Ok", 2, 4, 30, 16},
      // Ok alone is the default button, so that Enter keeps the list.
      {2110, ControlKind::kPushButton, "Clear", 34, 4, 30, 16},
      {2090, ControlKind::kPushButton, "Cancel", 2, 22, 30, 16},
      {2430, ControlKind::kPushButton, "Repeat", 34, 22, 30, 16},
      {2570, ControlKind::kEdit, "", 70, 4, 225, 16},
      {2210, ControlKind::kListBox, "", 70, 35, 50, 55},
      {2260, ControlKind::kListBox, "", 135, 35, 50, 55},
      {2020, ControlKind::kCheckBox, "Anti", 195, 22, 40, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The pointer is tested with ASSERT because the next lines read through it; the trace names
    // the id that failed.
    const ControlTemplate* control = FindControl(t, c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, c.kind);
    EXPECT_EQ(control->text, c.text);
    EXPECT_EQ((std::vector<int>{control->x, control->y, control->width, control->height}),
              (std::vector<int>{c.x, c.y, c.w, c.h}));
  }
  for (int list : {2210, 2260}) {
    const uint32_t flags = FindControl(t, list)->flags;
    EXPECT_TRUE(flags & kFlagSorted) << list;
    EXPECT_TRUE(flags & kFlagNotify) << list;
  }
  int captions = 0;
  for (const ControlTemplate& c : t.controls) {
    // The captions are found by kind and text, since this test knows no ids for them.
    if (c.kind != ControlKind::kStatic) continue;
    EXPECT_TRUE(c.flags & kFlagCenter) << c.text;
    const std::vector<int> place{c.x, c.y, c.width, c.height};
    if (c.text == "Hybrids") {
      EXPECT_EQ(place, (std::vector<int>{70, 25, 50, 8}));
    } else {
      // A static that is not "Hybrids" has to be "Ions", so a third caption with other text fails
      // here.
      EXPECT_EQ(c.text, "Ions");
      EXPECT_EQ(place, (std::vector<int>{135, 25, 50, 8}));
    }
    ++captions;
  }
  EXPECT_EQ(captions, 2);
}

TEST(PeriodicTableTemplateTest, ElementButtonsFollowGroupAndPeriod) {
  const DialogTemplate t = PeriodicTableTemplate();
  struct Case {
    int element;
    const char* caption;
    int x, y;
  } const cases[] = {
      {1, "H", 19, 61},     {2, "He", 274, 61},  {3, "Li", 19, 74},     {4, "Be", 34, 74},
      {5, "B", 199, 74},    {10, "Ne", 274, 74}, {11, "Na", 19, 87},    {13, "Al", 199, 87},
      {19, "K", 19, 100},   {21, "Sc", 49, 100}, {36, "Kr", 274, 100},  {37, "Rb", 19, 113},
      {54, "Xe", 274, 113}, {55, "Cs", 19, 126}, {57, "La", 49, 126},   {72, "Hf", 64, 126},
      {86, "Rn", 274, 126}, {87, "Fr", 19, 139}, {89, "Ac", 49, 139},   {58, "Ce", 79, 153},
      {71, "Lu", 274, 153}, {90, "Th", 79, 168}, {102, "No", 259, 168}, {103, "Lw", 274, 168},
  };
  // The expected places form a grid: columns are 15 units apart from x = 19 and the seven periods
  // 13 apart from y = 61. Boron in group 13 is at 19 + 12 * 15 = 199. Ce to Lu and Th to Lw stand
  // in two rows below, starting at x = 79. A button of 14 by 12 leaves one unit free on each axis.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const ControlTemplate* b = FindControl(t, Button(c.element));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->kind, ControlKind::kPushButton);
    EXPECT_EQ(b->text, c.caption);
    EXPECT_EQ((std::vector<int>{b->x, b->y, b->width, b->height}),
              (std::vector<int>{c.x, c.y, 14, 12}));
  }
}

TEST(PeriodicTableTemplateTest, EveryControlFitsAndNoneOverlaps) {
  const DialogTemplate t = PeriodicTableTemplate();
  for (int n = 1; n <= 103; ++n) EXPECT_NE(FindControl(t, Button(n)), nullptr) << n;
  // The element ids end at 103, so no control may use the id just after them.
  EXPECT_EQ(FindControl(t, Button(104)), nullptr);
  for (size_t i = 0; i < t.controls.size(); ++i) {
    const ControlTemplate& a = t.controls[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= t.width && a.y + a.height <= t.height)
        << a.text;
    // Starting at i + 1 compares each pair once and no control with itself. Controls that merely
    // touch pass, because the overlap test uses strict comparisons.
    for (size_t j = i + 1; j < t.controls.size(); ++j)
      EXPECT_FALSE(test::Overlap(a, t.controls[j])) << a.text << " / " << t.controls[j].text;
  }
}

TEST(CrystalTemplateTest, EditsButtonsAndListsAreAllThere) {
  const DialogTemplate t = CrystalTemplate();
  EXPECT_EQ(t.id, 2130);
  EXPECT_EQ(t.caption, "Crystal");
  EXPECT_EQ((std::vector<int>{t.x, t.y, t.width, t.height}), (std::vector<int>{8, 19, 297, 245}));
  // Each number is the id of an edit field; the two ids after it belong to its "+" and "-"
  // buttons, so 100 goes with 101 and 102.
  const int edits[] = {100, 103, 106, 110, 113, 116, 120, 123, 126,
                       130, 133, 136, 140, 143, 146, 150, 153, 156};
  for (int id : edits) {
    SCOPED_TRACE(id);
    ASSERT_NE(FindControl(t, id), nullptr);
    EXPECT_EQ(FindControl(t, id)->kind, ControlKind::kEdit);
    ASSERT_NE(FindControl(t, id + 1), nullptr);
    EXPECT_EQ(FindControl(t, id + 1)->text, "+");
    ASSERT_NE(FindControl(t, id + 2), nullptr);
    // Control 122, which belongs to edit 120, is the one exception: it is expected to have no
    // text.
    EXPECT_EQ(FindControl(t, id + 2)->text, id + 2 == 122 ? "" : "-");
  }
  struct Button {
    int id;
    const char* text;
  } const buttons[] = {{2320, "OK"}, {2040, "SIZE"}, {2110, "CLEAR"}, {2090, "CANCEL"}};
  for (const Button& b : buttons) {
    ASSERT_NE(FindControl(t, b.id), nullptr) << b.text;
    EXPECT_EQ(FindControl(t, b.id)->text, b.text);
  }
  struct List {
    int id;
    const char* caption;
  } const lists[] = {{2100, "Center Ion"}, {2120, "Corner Ion"}, {2170, "Edge Ion"},
                     {2180, "Face Ion"},   {2220, "Ion #1"},     {2230, "Ion #2"},
                     {2240, "Ion #3"},     {2250, "Ion #4"}};
  for (const List& l : lists) {
    SCOPED_TRACE(l.caption);
    const ControlTemplate* list = FindControl(t, l.id);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, ControlKind::kListBox);
    // Unlike the two lists of the periodic table, these must not carry the sorted flag.
    EXPECT_FALSE(list->flags & kFlagSorted);
    EXPECT_TRUE(list->flags & kFlagNotify);
    EXPECT_TRUE(list->flags & kFlagBorder);
    EXPECT_TRUE(list->flags & kFlagVScroll);
    // The caption stands right above its list.
    bool captioned = false;
    for (const ControlTemplate& c : t.controls) {
      // The caption must share the list's left edge and end at most 4 units above its top. For a
      // list at y = 40 a caption ending anywhere from 36 to 40 is accepted.
      if (c.kind == ControlKind::kStatic && c.text == l.caption && c.x == list->x &&
          c.y + c.height <= list->y && c.y + c.height + 4 >= list->y)
        captioned = true;
    }
    EXPECT_TRUE(captioned);
  }
  std::vector<std::string> labels;
  for (const ControlTemplate& c : t.controls) {
    if (c.kind == ControlKind::kStatic) labels.push_back(c.text);
  }
  // Counting the labels also catches one that appears twice, which a plain search would miss.
  for (const char* label : {"X", "Y", "Z", "Cell Size", "Cell Angle"})
    EXPECT_EQ(std::count(labels.begin(), labels.end(), label), 1) << label;
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "Position"), 4);
}

TEST(CrystalTemplateTest, EveryControlFitsAndNoneOverlaps) {
  const DialogTemplate t = CrystalTemplate();
  for (size_t i = 0; i < t.controls.size(); ++i) {
    const ControlTemplate& a = t.controls[i];
    // Failures print the id as well as the text, since many controls here share "+" or "-".
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= t.width && a.y + a.height <= t.height)
        << a.id << " " << a.text;
    for (size_t j = i + 1; j < t.controls.size(); ++j)
      EXPECT_FALSE(test::Overlap(a, t.controls[j])) << a.id << " / " << t.controls[j].id;
  }
}

}  // namespace
}  // namespace wkalv
