// The Export Picture command's dialog and checks, without a screen: what it
// refuses, what it asks, and that refusing writes nothing.
#include <filesystem>

#include "commands/picture_export.h"
#include "dispatch_fixture.h"

namespace wkalv::test {
namespace {

// The fixture needs no window: a queued script plays the user's part in the dialog, and the
// messages the command raises are collected for the test to read.
class PictureDialogTest : public DispatchTest {
 protected:
  // The script has to be queued before the command is sent, because the dialog is opened and
  // answered while Send runs.
  void Export(DialogScript script) {
    ui.QueueDialog(std::move(script));
    Send(kCmdExportPicture);
  }
};

TEST_F(PictureDialogTest, AnEmptyModelHasNothingToDraw) {
  Export(DialogScript().SetText(kEpName, "x").Press(kDlgOk));
  EXPECT_TRUE(ui.dialogs.empty());
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("nothing to draw"), std::string::npos);
}

TEST_F(PictureDialogTest, SizeOutsideTheLimitsOrNoNameKeepsTheDialogOpen) {
  // One atom gets the command past its refusal of an empty model, so the dialog's own checks are
  // reached.
  AddAtoms({1});
  // Each case breaks one field and leaves the others valid: 7681 and 4321 lie one above their
  // limits, 0 one below the smallest size, "12x" is no whole number, and a name of two spaces
  // counts as none. The message is only a fragment to look for in the full text.
  struct Case {
    const char* name;
    const char* width;
    const char* height;
    const char* message;
  } const cases[] = {
      {"pic", "0", "100", "1 to 7680"},    {"pic", "7681", "100", "1 to 7680"},
      {"pic", "100", "4321", "1 to 4320"}, {"pic", "12x", "100", "width"},
      {"  ", "100", "100", "Type a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // All cases share one fixture, so the messages of the case before must go or the count of one
    // below would fail.
    ui.messages.clear();
    // Set by the script step after OK, which can only run if the dialog survived that press;
    // Cancel then closes it.
    bool still_open = false;
    Export(DialogScript()
               .SetText(kEpName, c.name)
               .SetText(kEpWidth, c.width)
               .SetText(kEpHeight, c.height)
               .Press(kDlgOk)
               .Inspect([&](HeadlessControls&) { still_open = true; })
               .Press(kDlgCancel));
    EXPECT_TRUE(still_open);
    ASSERT_EQ(MessageTexts().size(), 1u);
    EXPECT_NE(MessageTexts()[0].find(c.message), std::string::npos) << MessageTexts()[0];
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pic.png"));
}

TEST_F(PictureDialogTest, OffersTheWindowSizeAndKeepsAnExistingFileUnlessReplaced) {
  AddAtoms({1});
  std::string width, height;
  Export(DialogScript()
             .Inspect([&](HeadlessControls& c) {
               width = c.GetText(kEpWidth);
               height = c.GetText(kEpHeight);
             })
             .Press(kDlgCancel));
  EXPECT_EQ(width, "160");  // the fixture's view
  EXPECT_EQ(height, "120");

  WriteFile(dir.path() / "old.svg", "keep me");
  // The answer is for the question that OK raises. The name is typed without an extension, and
  // type 1 makes it old.svg, so the existing file is found only if the extension is added before
  // the check.
  ui.QueueAnswer(kIdNo);
  Export(DialogScript()
             .SetText(kEpName, (dir.path() / "old").string())
             .Select(kEpType, 1)
             .Press(kDlgOk));
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "old.svg exists. Replace it?");
  EXPECT_EQ(ReadFile(dir.path() / "old.svg"), "keep me");
}

TEST_F(PictureDialogTest, AReadOnlyPictureIsAskedAboutAsSuch) {
  AddAtoms({1});
  const std::filesystem::path old = dir.path() / "old.png";
  WriteFile(old, "keep me");
  std::filesystem::permissions(old, std::filesystem::perms(0444));
  ui.QueueAnswer(kIdNo);
  Export(DialogScript().SetText(kEpName, (dir.path() / "old").string()).Press(kDlgOk));
  // One message in all: the read-only question takes the place of the ordinary replace question
  // and does not follow it.
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "old.png is read-only. Replace it anyway?");
  EXPECT_EQ(ReadFile(old), "keep me");
}

}  // namespace
}  // namespace wkalv::test
