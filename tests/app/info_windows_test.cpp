/*
 * Exercises the paged text display, its scroll arithmetic, and the mass and density, view and
 * about windows. The plain tests write a file, call TextWindowLines or TextScrollPosition directly
 * and compare the result. The DispatchTest ones send commands and then look at what these left in
 * ui, wb and model: window handles, control texts, checks and repaint counts. Reads of a text file
 * are not independent of each other, because line starts are kept between calls, so the tests of a
 * changing file rely on the order read, change, read again.
 */
#include "workbench/info_windows.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "matter/crystal_dialog.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/scroll_step.h"

namespace wkalv::test {
namespace {

std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(TextWindowLinesTest, ScrollPositionPicksTheTopLine) {
  TempDir dir;
  WriteFile(dir / "log", NumberedLines(30));
  const std::vector<std::string> top = TextWindowLines(dir / "log", 0, 3);
  EXPECT_EQ(top, std::vector<std::string>({"line 1", "line 2", "line 3"}));
  const std::vector<std::string> tenth = TextWindowLines(dir / "log", 9, 2);
  EXPECT_EQ(tenth, std::vector<std::string>({"line 10", "line 11"}));
  // Past the end: the final empty line after the last line end, then nothing.
  EXPECT_EQ(TextWindowLines(dir / "log", 30, 5), std::vector<std::string>({""}));
  // Row 30 is the last one there is, so a top of 40 gives no rows at all, not even an empty one.
  EXPECT_TRUE(TextWindowLines(dir / "log", 40, 5).empty());
}

TEST(TextWindowLinesTest, MissingFileLongLinesAndBytes) {
  TempDir dir;
  EXPECT_TRUE(TextWindowLines(dir / "none", 0, 10).empty());
  const std::string long_line(400, 'x');
  // The lone byte E5 is not valid UTF-8. It has to come back unchanged, since the reader returns
  // bytes and does no decoding.
  WriteFile(dir / "f", long_line + "\r\nnext\xE5\r\n");
  const std::vector<std::string> lines = TextWindowLines(dir / "f", 0, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(kTextLineLimit, 'x'));
  // The rest of a long line is not shown as lines of its own.
  EXPECT_EQ(lines[1], "next\xE5");
}

// How a source file changes between two reads of the text window.
// kInPlaceLater also moves the file's time on, as a rewrite a tick later would.
enum class Change { kAppend, kInPlace, kInPlaceLater, kReplace };

// The two ways of rewriting differ in what stays the same: kReplace puts another file under the
// same path, while the in-place kinds keep the file and change only its contents. A reader that
// remembers line starts has to notice both.
void ChangeFile(const std::filesystem::path& p, Change how, const std::string& bytes) {
  if (how == Change::kReplace) {
    // A new file renamed over the old one, as the work files are written.
    const std::filesystem::path next = p.string() + ".new";
    WriteFile(next, bytes);
    std::filesystem::rename(next, p);
    return;
  }
  // Append mode keeps the old bytes and writes behind them, the other mode empties the file first.
  // Binary keeps the mix of "\r\n" and "\n" in the cases byte for byte.
  std::ofstream out(p,
                    std::ios::binary | (how == Change::kAppend ? std::ios::app : std::ios::trunc));
  out << bytes;
  // Closed before the time is set below, because bytes flushed afterwards would stamp the file
  // with the current time again.
  out.close();
  if (how == Change::kInPlaceLater)
    std::filesystem::last_write_time(p,
                                     std::filesystem::last_write_time(p) + std::chrono::seconds(1));
}

// One change and the read after it: top and rows go to that read, count and lines are what it must
// give. The count leaves out the empty row after a final line end but includes a last line without
// one, so "a\r\nb" counts 2 and stays at 2 once "\r\n" is appended, while the rows grow from two
// to three.
struct SourceChangeCase {
  const char* what;
  std::string before;
  Change how;
  std::string bytes;
  int top, rows;
  int count;
  std::vector<std::string> lines;
};

// The window remembers where lines start; whatever happened to the file in
// between, a read shows what the file holds now.
TEST(TextWindowLinesTest, EachReadShowsTheFileAsItIsNow) {
  const std::string tail = NumberedLines(300);
  const SourceChangeCase cases[] = {
      {"appended: the new last line",
       NumberedLines(3),
       Change::kAppend,
       "line 4\r\n",
       2,
       5,
       4,
       {"line 3", "line 4", ""}},
      {"appended past many lines",
       NumberedLines(200),
       Change::kAppend,
       "H + O -> OH\r\nHydrogen Bond +5KJ/mol\r\n",
       200,
       3,
       202,
       {"H + O -> OH", "Hydrogen Bond +5KJ/mol", ""}},
      {"a last line without its end gets the rest",
       "a\r\nhal",
       Change::kAppend,
       "f\r\nnext",
       0,
       5,
       3,
       {"a", "half", "next"}},
      {"a line end alone completes the line",
       "a\r\nb",
       Change::kAppend,
       "\r\n",
       0,
       5,
       2,
       {"a", "b", ""}},
      {"replaced by a shorter file",
       NumberedLines(300),
       Change::kReplace,
       "only\r\n",
       0,
       3,
       1,
       {"only", ""}},
      {"emptied", NumberedLines(300), Change::kInPlace, "", 0, 3, 0, {""}},
      {"rewritten in place, same size",
       "ab\r\ncd\r\n",
       Change::kInPlace,
       "a\nb\nc\nd\n",
       0,
       5,
       4,
       {"a", "b", "c", "d", ""}},
      {"rewritten longer: its old end no longer what it was",
       "aaaaaaaa\r\n",
       Change::kInPlace,
       "a\nb\nc\nd\ne\nfff",
       4,
       5,
       6,
       {"e", "fff"}},
      // Same size and count, the long line moved to the front: a far line
      // now starts elsewhere.
      {"replaced by other lines of the same size",
       NumberedLines(200) + std::string(600, 'z') + "\r\n",
       Change::kReplace,
       std::string(600, 'z') + "\r\n" + NumberedLines(200),
       200,
       2,
       201,
       {"line 200", ""}},
      // Only the line ends before an unchanged end moved.
      {"rewritten in place, same size and end",
       "a\nb\nc\n" + std::string(300, 'x'),
       Change::kInPlaceLater,
       "abc\r\n\n" + std::string(300, 'x'),
       0,
       2,
       3,
       {"abc", ""}},
      {"a far line after a rewrite in place",
       tail,
       Change::kInPlace,
       std::string(tail.size() - 4, '-') + "\r\nz\n",
       1,
       2,
       2,
       {"z", ""}},
  };
  for (const SourceChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::filesystem::path log = dir / "log";
    WriteFile(log, c.before);
    // Not a possible count, so the case that expects 0 cannot pass merely because nothing was
    // written here.
    int count = -1;
    // Read to the end first, so the next read has something to remember.
    TextWindowLines(log, 0, 1000, &count);
    // Nothing tells the reader about the change; it has to find out from the file itself on the
    // next call.
    ChangeFile(log, c.how, c.bytes);
    EXPECT_EQ(TextWindowLines(log, c.top, c.rows, &count), c.lines);
    EXPECT_EQ(count, c.count);
    // A second read of the unchanged file agrees with the first.
    EXPECT_EQ(TextWindowLines(log, c.top, c.rows), c.lines);
  }
}

// Reads of two files alternate, so what is remembered for one must not be applied to the other.
// With 5000 lines against 2, a mix-up would show in the rows as well as in the count.
TEST(TextWindowLinesTest, SeveralSourcesAndALongLogReadFromAnyLine) {
  TempDir dir;
  WriteFile(dir / "log", NumberedLines(5000));
  WriteFile(dir / "work", "C\r\nH\r\n");
  int count = 0;
  for (int top : {0, 63, 64, 65, 4999}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(TextWindowLines(dir / "log", top, 1, &count),
              std::vector<std::string>({"line " + std::to_string(top + 1)}));
    EXPECT_EQ(count, 5000);
    EXPECT_EQ(TextWindowLines(dir / "work", 1, 1, &count), std::vector<std::string>({"H"}));
    EXPECT_EQ(count, 2);
  }
  // A row above the text counts from line 0.
  EXPECT_EQ(TextWindowLines(dir / "work", -1, 2), std::vector<std::string>({"C"}));
  // A link in a work file's place is not followed.
  std::filesystem::create_symlink(dir / "log", dir / "link");
  // The link's target exists and has 5000 lines, so an empty result means the link was refused,
  // not that it led nowhere. The count still holds 2 from the loop above, so the 0 below must have
  // been written by this call.
  EXPECT_TRUE(TextWindowLines(dir / "link", 0, 1, &count).empty());
  EXPECT_EQ(count, 0);
}

// The numbers follow the parameter order of TextScrollPosition. The thumb value matters for
// kSbThumbPosition; under a drag or an end of scrolling it is given as 200 to show that it is
// ignored.
struct TextScrollCase {
  const char* what;
  int position, code, thumb, rows, lines, expected;
};

// The upper end depends on the length of the text: 20 lines still scroll to 100, while 400 lines
// with 10 rows stop at 400 - 10 = 390. A page moves by the number of rows, 5 + 10 = 15 down and 50
// - 12 = 38 up, and by one line when no whole row fits.
TEST(TextScrollTest, ShortTextsKeepTheHundredLongTextsReachTheirLastPage) {
  const TextScrollCase cases[] = {
      {"line down", 5, kSbLineDown, 0, 10, 20, 6},
      {"line up at the top", 0, kSbLineUp, 0, 10, 20, 0},
      {"page down", 5, kSbPageDown, 0, 10, 20, 15},
      {"page up", 50, kSbPageUp, 0, 12, 20, 38},
      {"short text stops at 100", 95, kSbPageDown, 0, 10, 20, 100},
      {"short text thumb", 0, kSbThumbPosition, 250, 10, 20, 100},
      {"long text thumb", 0, kSbThumbPosition, 250, 10, 400, 250},
      {"long text thumb past the end", 0, kSbThumbPosition, 999, 10, 400, 390},
      {"long text line down at the end", 390, kSbLineDown, 0, 10, 400, 390},
      {"long text page down at the end", 385, kSbPageDown, 0, 10, 400, 390},
      {"bottom", 0, kSbBottom, 0, 10, 400, 390},
      {"top", 300, kSbTop, 0, 10, 400, 0},
      {"a drag moves only the thumb", 30, kSbThumbTrack, 200, 10, 400, 30},
      {"other codes keep it", 30, kSbEndScroll, 200, 10, 400, 30},
      {"no whole row: steps of one line", 30, kSbPageDown, 0, 0, 400, 31},
  };
  for (const TextScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextScrollPosition(c.position, c.code, c.thumb, c.rows, c.lines), c.expected);
  }
}

TEST_F(DispatchTest, LongLogIsFollowedAndCanBeReadEndToEnd) {
  constexpr int kLines = 300;
  for (int k = 1; k <= kLines; ++k)
    ASSERT_EQ(wb.data_file().LogReaction("line " + std::to_string(k)), 1);
  const DataFile& file = wb.data_file();
  // Followed: the last seven lines at the top, the newest among them.
  EXPECT_EQ(ui.text_scroll, kLines - 7);
  // With 7 rows the two bounds below meet, so the top must be 293. With 12 rows it may lie
  // anywhere from 288 to 293, as long as the newest line is still in the window.
  for (int rows : {7, 12}) {
    SCOPED_TRACE(rows);
    const TextWindowPage page = ReadTextWindowPage(file, ui.text_scroll, rows, rows + 1);
    EXPECT_LE(page.top, kLines - 7);
    EXPECT_GE(page.top, kLines - rows);
    ASSERT_GE(page.lines.size(), static_cast<size_t>(kLines - page.top));
    EXPECT_EQ(page.lines[kLines - 1 - page.top], "line 300");
  }

  // The bar reaches both ends by pages and back, by Bottom and Top.
  constexpr int kRows = 10;
  auto shown = [&](int top) { return ReadTextWindowPage(file, top, kRows, kRows + 1); };
  // From 0 it takes 29 pages of ten to reach 290. The loop asks for 300, so it also shows that
  // paging stays put at the end.
  int pos = 0;
  for (int step = 0; step < kLines; ++step)
    pos = ScrolledTextLine(file, pos, kSbPageDown, 0, kRows);
  EXPECT_EQ(shown(pos).lines.at(kRows - 1), "line 300");
  EXPECT_EQ(ScrolledTextLine(file, 0, kSbBottom, 0, kRows), pos);
  EXPECT_EQ(ScrolledTextLine(file, pos, kSbLineDown, 0, kRows), pos);
  // 300 single steps from 290 are ten more than needed, so the position must also hold at 0.
  for (int step = 0; step < kLines; ++step) pos = ScrolledTextLine(file, pos, kSbLineUp, 0, kRows);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(shown(pos).lines.at(0), "line 1");
  EXPECT_EQ(shown(ScrolledTextLine(file, 0, kSbThumbPosition, 149, kRows)).lines.at(0), "line 150");

  // A position left from a longer log stops at 100 once the log is emptied,
  // and the next line brings the window back to the start.
  ASSERT_TRUE(wb.data_file().ResetAuxFiles());
  ASSERT_EQ(wb.data_file().LogReaction("fresh"), 1);
  // Asks for the old position 293 although the log now has a single line.
  const TextWindowPage fresh = ReadTextWindowPage(file, kLines - 7, kRows, kRows + 1);
  EXPECT_EQ(fresh.top, 100);
  EXPECT_EQ(ReadTextWindowPage(file, ui.text_scroll, kRows, kRows + 1).lines.at(0), "fresh");
}

TEST_F(DispatchTest, TextWindowFollowsTheChosenSource) {
  AddAtoms({1, 1});
  ASSERT_EQ(wb.data_file().LogReaction("H + H -> H2 + 436kJ/mol"), 1);
  ASSERT_EQ(wb.data_file().text_source(), 1);
  EXPECT_EQ(TextWindowLines(wb.data_file().TextSourcePath(), 0, 1),
            std::vector<std::string>({"H + H -> H2 + 436kJ/mol"}));

  // Counted from here, because the logging above may have repainted the window already.
  const int repaints = ui.text_repaints;
  Send(kCmdFile);
  EXPECT_EQ(ui.text_repaints, repaints + 1);
  const std::vector<std::string> shown = TextWindowLines(wb.data_file().TextSourcePath(), 0, 100);
  ASSERT_FALSE(shown.empty());
  std::string work = WorkFile();
  // The work file is fetched separately, so its first line matching the first row shows that the
  // source really changed from the log to the work file.
  EXPECT_EQ(work.substr(0, work.find("\r\n")), shown[0]);

  Send(kCmdComments);
  EXPECT_EQ(wb.data_file().TextSourcePath().filename(), "KALV.COM");
}

// The command never reuses an open window, so the first one stays open and readable.
// wb.mass_density_window is overwritten by the second command, which is why each handle is saved
// right after its Send.
TEST_F(DispatchTest, EveryMassDensityWindowIsNewAndOnlyTheNewestIsWritten) {
  Send(kCmdMassDensity);
  const int first = wb.mass_density_window;
  Send(kCmdMassDensity);
  const int second = wb.mass_density_window;
  ASSERT_NE(first, 0);
  ASSERT_NE(second, first);
  for (int handle : {first, second}) {
    Controls* c = ui.ModelessControls(handle);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(kMdMass), "0");
    EXPECT_EQ(c->GetText(kMdDensity), "0");
  }
  EXPECT_EQ(commands.info().MassDensityControls(), ui.ModelessControls(second));
  // The first window is still open, yet it does not take over: after the newest closes there is
  // nothing to write to.
  ui.CloseModeless(second);
  EXPECT_EQ(commands.info().MassDensityControls(), nullptr);
}

TEST_F(DispatchTest, MassDensityShowsItsValuesAsItOpens) {
  // The atoms come before the window, so values other than the template's "0" must have been
  // filled in by opening it.
  AddAtoms({1, 1});
  Send(kCmdMassDensity);
  Controls* c = ui.ModelessControls(wb.mass_density_window);
  ASSERT_NE(c, nullptr);
  // Two hydrogens, before any repaint.
  EXPECT_EQ(c->GetText(kMdMass), FormatG(2 * ElementMass("H") * kAtomicMassKg * 1000, 5));
  EXPECT_NE(c->GetText(kMdDensity), "0");
}

TEST_F(DispatchTest, MassDensityShowsTheCrystalDensityWhileTheCellIsOnScreen) {
  Send(kCmdMassDensity);
  Controls* c = ui.ModelessControls(wb.mass_density_window);
  ASSERT_NE(c, nullptr);
  // The model is still empty here, so the read-out stays blank.
  wb.WriteCrystalDensity(*c);
  EXPECT_EQ(c->GetText(kMdCrystal), "");

  DialogScript cell;
  // A cube with an edge of 5.64 on all three axes, with sodium on corners and faces and chlorine
  // on edges and center.
  for (int axis = 0; axis < 3; ++axis) cell.SetText(CrystalEditId(0, axis), "5.64");
  cell.SelectText(kCrCornerList, "Na 1 ")
      .SelectText(kCrFaceList, "Na 1 ")
      .SelectText(kCrEdgeList, "Cl -1 ")
      .SelectText(kCrCenterList, "Cl -1 ")
      .Press(kCrOk);
  // Queued before the command is sent, since the dialog takes its answers from the queue while the
  // command runs.
  ui.QueueDialog(std::move(cell));
  Send(kCmdCrystal);
  // 8 corners, 6 faces, 12 edges and 1 center make 27 atoms.
  ASSERT_EQ(model.AtomCount(), 27);
  // Atoms shared with neighbouring cells count in part: 8/8 + 6/2 = 4 Na and 12/4 + 1 = 4 Cl. Four
  // NaCl of about 58.44 g/mol in 5.64^3 cubic ångströms give 2.164 g/cm^3; weighing all 27 atoms
  // in full would give far more.
  wb.WriteCrystalDensity(*c);
  EXPECT_EQ(c->GetText(kMdCrystal), "Crystal NaCl, by its unit cell: 2.164 g/cm^3");

  // One more atom and the model is no longer the cell.
  AddAtoms({1});
  wb.WriteCrystalDensity(*c);
  EXPECT_EQ(c->GetText(kMdCrystal), "");
}

TEST_F(DispatchTest, ViewWindowOpensOnceAndSteersThePanel) {
  // Chosen before the window exists, so the check found below was set on opening.
  Send(kViewTop);
  Send(kCmdViewWindow);
  const int handle = wb.view_window;
  Controls* view = ui.ModelessControls(handle);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCheck(kViewTop), 1);

  // While it is open the command only checks the current view in it.
  Send(kViewLeft);
  EXPECT_EQ(view->GetCheck(kViewTop), 1);  // a panel change leaves it
  Send(kCmdViewWindow);
  EXPECT_EQ(wb.view_window, handle);
  EXPECT_EQ(view->GetCheck(kViewLeft), 1);
  EXPECT_EQ(view->GetCheck(kViewTop), 0);

  // Taken just before the click, so the click alone must account for exactly one repaint. It must
  // also reach the model and move the panel's check from left to bottom.
  const int repaints = ui.view_repaints;
  ui.ClickModeless(handle, kViewBottom);
  EXPECT_EQ(model.view_dir(), kViewBottom);
  EXPECT_EQ(ui.panel().GetCheck(kViewBottom), 1);
  EXPECT_EQ(ui.panel().GetCheck(kViewLeft), 0);
  EXPECT_EQ(ui.view_repaints, repaints + 1);

  // Bottom was chosen in the window that closes here. The new window checks it again, so the
  // choice outlives the window it was made in.
  ui.CloseModeless(handle);
  Send(kCmdViewWindow);
  EXPECT_NE(wb.view_window, handle);
  ASSERT_NE(ui.ModelessControls(wb.view_window), nullptr);
  EXPECT_EQ(ui.ModelessControls(wb.view_window)->GetCheck(kViewBottom), 1);
}

TEST_F(DispatchTest, AboutBoxEndsOnOk) {
  ui.QueueDialog(DialogScript().Press(kDlgOk));
  Send(kCmdGetInfo);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].template_id, kAboutTemplate);
  EXPECT_EQ(ui.dialogs[0].result, 1);
  const DialogTemplate& t = AboutTemplate();
  // Collected in template order, so the comparison fixes the sequence of the three lines as well
  // as their wording.
  std::vector<std::string> texts;
  for (const ControlTemplate& c : t.controls)
    if (c.kind == ControlKind::kStatic) texts.push_back(c.text);
  EXPECT_EQ(texts, std::vector<std::string>({"KALVERON for Windows", "Version 1.40", "5/16/92"}));
  EXPECT_TRUE(t.caption.empty());
}

TEST(InfoTemplatesTest, CaptionsAndReadOuts) {
  EXPECT_EQ(MassDensityTemplate().caption,
            "Mass - grams      Density of the atoms' spheres - g/cm^3");
  EXPECT_EQ(FindControl(MassDensityTemplate(), kMdMass)->text, "0");
  EXPECT_EQ(FindControl(MassDensityTemplate(), kMdDensity)->text, "0");
  EXPECT_EQ(ViewWindowTemplate().caption, "View");
  // The whole list of ids is compared, so an added, missing or reordered control fails the test.
  std::vector<int> order;
  for (const ControlTemplate& c : ViewWindowTemplate().controls) order.push_back(c.id);
  EXPECT_EQ(order, std::vector<int>(
                       {kViewFront, kViewBack, kViewLeft, kViewRight, kViewBottom, kViewTop}));
}

}  // namespace
}  // namespace wkalv::test
