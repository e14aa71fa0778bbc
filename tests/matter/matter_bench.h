// A model, its work files in a temporary directory and the in-memory window
// system: what the builders need to run as they do in the program.
#pragma once

#include <string>
#include <vector>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "support/test_support.h"
#include "ui/headless_ui.h"
#include "ui/templates.h"

namespace wkalv::test {

struct MatterBench {
  TempDir dir;
  HeadlessUi ui;
  DisplayModel model{ui};
  DataFile data{dir.path(), model, ui};
  DocumentState document;

  MatterBench() { EXPECT_TRUE(data.ResetWorkFiles()); }

  std::string WorkFile() const { return ReadFile(data.CurrentWorkPath()); }

  // The work file's lines without their CR LF ends.
  std::vector<std::string> WorkLines() const {
    std::vector<std::string> lines;
    const std::string text = WorkFile();
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  void Reload() {
    model.ClearModel();
    data.LoadWorkFile();
  }
};

// Two controls of a template overlap when their rectangles share a point.
inline bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace wkalv::test
