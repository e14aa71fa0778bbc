// What the outermost change of the work files keeps, to put everything back
// when one of its writes fails.
#pragma once

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "storage/work_history.h"

namespace wkalv {

struct WorkChangeState {
  WorkChange::Report report;
  DocumentState* document;
  DocumentState document_state;
  int16_t second_is_current;
  int log_lines;
  WorkHistory::Mark history;
  ModelSnapshot model;
};

}  // namespace wkalv
