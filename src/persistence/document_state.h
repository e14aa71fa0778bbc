// The file the model came from and whether it has unsaved changes. The file
// dialogs own the questions; bonding and the crystal builder only set the flag.
#pragma once

#include <string>

namespace wkalv {

struct DocumentState {
  bool modified = false;
  std::string current_file_name;  // empty: the model has no file yet
};

}  // namespace wkalv
