// The model and its work files in a temporary directory, for importing
// molecules into and exporting them out of.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "conversion/convert.h"
#include "conversion/model_export.h"
#include "interchange/rdkit_io.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "support/test_support.h"
#include "ui/headless_ui.h"

namespace wkalv::test {

class InterchangeTest : public ::testing::Test {
 protected:
  InterchangeTest() { EXPECT_TRUE(data.ResetWorkFiles()); }

  ImportOutcome Smiles(const std::string& smiles, ImportMode mode = ImportMode::kReplace) {
    return ImportSmiles(smiles, model, data, mode);
  }
  std::string WorkFile() { return ReadFile(data.CurrentWorkPath()); }
  Molecule Exported() { return MoleculeFromModel(model, data); }

  TempDir dir;
  HeadlessUi ui;
  DisplayModel model{ui};
  DataFile data{dir.path(), model, ui};
};

}  // namespace wkalv::test
