// Text from files shown in messages and on a terminal: every character that
// could steer the terminal or turn the text around is made visible, the rest
// passes, and the sizes in refusals read as people read them.
#include <gtest/gtest.h>

#include <string>

#include "ui/format.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

TEST(EscapeControlsTest, ControlsBecomeVisibleAndTextPasses) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain", "water.dat", "water.dat"},
      {"a terminal escape", "a\x1b]0;owned\x07z", "a\\x1B]0;owned\\x07z"},
      {"line ends and tabs", "one\ntwo\r\tthree", "one\\x0Atwo\\x0D\\x09three"},
      {"NUL and DEL", std::string("x\0y\x7f", 4), "x\\x00y\\x7F"},
      {"UTF-8 letters", "\xc3\xa5ngstr\xc3\xb6m \xe2\x84\xab",
       "\xc3\xa5ngstr\xc3\xb6m \xe2\x84\xab"},
      {"a C1 control in UTF-8",
       "a\xc2\x9b"
       "31mb",
       "a\\u009B31mb"},
      {"a bare C1 byte",
       "a\x9b"
       "31mb",
       "a\\x9B31mb"},
      {"the bidirectional override", "evil\xe2\x80\xaetxt.dat", "evil\\u202Etxt.dat"},
      {"an isolate", "x\xe2\x81\xa6y", "x\\u2066y"},
      // The bonded mark of our files is a Latin-1 letter; it is shown, not escaped.
      {"the bonded mark", "sp3\xe5", "sp3\xe5"},
      {"a cut sequence at the end", "ab\xe2\x80", "ab\xe2\\x80"},
      {"an overlong slash", "\xc0\xaf", "\xc0\xaf"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.in), c.out) << c.name;
  // A message of several lines keeps its lines, and only them.
  EXPECT_EQ(EscapeControls("one\ntwo\tthree\x1b[2J", true), "one\ntwo\tthree\\x1B[2J");
}

TEST(EscapeControlsTest, MessageBoxesShowNoControlOfTheirText) {
  HeadlessUi ui;
  ui.MessageBox(Window::kMain, "Cannot open \x1b[31mred\nsecond line", "cap\x07", kMbOk);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Cannot open \\x1B[31mred\nsecond line");
  EXPECT_EQ(ui.messages[0].caption, "cap\\x07");
}

TEST(FormatByteSizeTest, SizesReadAsPeopleReadThem) {
  EXPECT_EQ(FormatByteSize(0), "0 bytes");
  EXPECT_EQ(FormatByteSize(1), "1 byte");
  EXPECT_EQ(FormatByteSize(999), "999 bytes");
  EXPECT_EQ(FormatByteSize(1000), "1.0 KB");
  EXPECT_EQ(FormatByteSize(4194304), "4.2 MB");
  EXPECT_EQ(FormatByteSize(999960), "1.0 MB");  // not "1000.0 KB"
  EXPECT_EQ(FormatByteSize(1073741824ull), "1.1 GB");
}

}  // namespace
}  // namespace wkalv
