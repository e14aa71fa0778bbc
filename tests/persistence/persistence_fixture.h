// A model over the headless window system with its persistence object in a
// temporary work directory, and small helpers to put files in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "support/test_support.h"
#include "ui/headless_ui.h"

namespace wkalv::test {

// Joins lines with CR LF after each, as the program writes them.
inline std::string CrLf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

inline std::string DataPath(const std::string& name) {
  return std::string(WKALV_TEST_DATA) + "/" + name;
}

class PersistenceTest : public ::testing::Test {
 protected:
  // Most cases use the exact value so that file values are round numbers.
  void SetUp() override { model.SetViewSize(1e-9); }

  std::filesystem::path Work() const { return file.CurrentWorkPath(); }
  std::filesystem::path Other() const { return file.PathOf(file.OtherWorkFile()); }
  void SetWork(const std::string& bytes) { WriteFile(Work(), bytes); }
  std::string WorkText() const { return ReadFile(Work()); }
  void Reload() {
    model.ClearModel();
    file.LoadWorkFile();
  }
  void LoadWork(const std::string& bytes) {
    SetWork(bytes);
    Reload();
  }
  std::string Symbol(int i) const { return model.Atom(i).symbol; }

  TempDir dir;
  HeadlessUi ui;
  DisplayModel model{ui};
  DataFile file{dir.path(), model, ui};
};

}  // namespace wkalv::test
