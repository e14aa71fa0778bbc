// The running program without a screen: the workbench on the in-memory
// window system in a temporary work directory, with the commands wired in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/command_dispatcher.h"
#include "support/test_support.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"
#include "workbench/workbench.h"

namespace wkalv::test {

class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() {
    wb.ResetWorkFiles();
    wb.post_quit = [this](int code) { quit_codes.push_back(code); };
    commands.shade().view_client_size = [] { return PixelSize{160, 120}; };
  }

  void Send(int id, Window from = Window::kMain) { wb.DispatchCommand(from, id, 0); }

  // The Atom command with element buttons pressed in turn, then Ok.
  void AddAtoms(std::vector<int> elements) {
    DialogScript script;
    for (int e : elements) script.Press(kPtElementBase + e);
    script.Press(kPtOk);
    ui.QueueDialog(std::move(script));
    Send(kCmdAtom);
  }

  // Save As with the name typed and the boxes as given.
  void SaveAs(const std::string& name, bool exclude_empty = false, bool short_format = false) {
    DialogScript script;
    script.SetText(kFdNameEdit, name);
    if (exclude_empty) script.Press(kFdExcludeEmpty);
    if (short_format) script.Press(kFdShortFormat);
    script.Press(kFdOk);
    ui.QueueDialog(std::move(script));
    Send(kCmdSaveAs);
  }

  // File Open (or Open/Append) with the name typed.
  void OpenFile(const std::string& name, int command = kCmdOpen) {
    ui.QueueDialog(DialogScript().SetText(kFdNameEdit, name).Press(kFdOk));
    Send(command);
  }

  std::string WorkFile() { return ReadFile(wb.data_file().CurrentWorkPath()); }

  // The texts of the message boxes shown so far.
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const RecordedMessage& m : ui.messages) out.push_back(m.text);
    return out;
  }

  TempDir dir;
  HeadlessUi ui;
  Workbench wb{ui, dir.path()};
  Commands commands{wb};
  DisplayModel& model = wb.model();
  std::vector<int> quit_codes;
};

}  // namespace wkalv::test
