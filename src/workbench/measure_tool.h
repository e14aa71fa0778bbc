// Measure: with Ctrl held, clicks in the 3-D view pick up to four atoms; a
// small modeless window and the status line show their distance, angle or
// dihedral, and the picks are ringed and numbered in the view. The read-out
// follows the atoms as they move, and picks drop out when their atom goes.
#pragma once

#include <string>
#include <vector>

#include "bonding/measure.h"
#include "display/atom_marks.h"
#include "ui/dialog.h"
#include "ui/templates.h"
#include "ui/ui.h"

namespace wkalv {

class DisplayModel;

// The "Measure" window: the read-out and a Clear button.
const DialogTemplate& MeasureTemplate();

class MeasureTool {
 public:
  MeasureTool(DisplayModel& model, Ui& ui);

  // A Ctrl+click: `atom` is the atom under the pointer, or -1 for the
  // background, which clears the picks. Opens the window on the first pick.
  void Click(int atom);
  void Clear();
  // Opens the window (View > Measure) unless it is open.
  void Open();

  // Atom `deleted` went and the later atoms moved down by one.
  void AtomDeleted(int deleted);
  // Forgets every pick: the model on screen was replaced.
  void ModelReplaced();

  // Drops picks whose atom is gone and rewrites the window's read-out from
  // the atoms as they are now (every repaint of the view calls it).
  void Refresh();

  // The rings and numbers to draw over the view.
  std::vector<AtomMark> Marks() const;
  const MeasurePicks& picks() const { return picks_; }
  // What the window and the status line show.
  std::string Text() const;
  int window() const { return handle_; }

 private:
  class MeasureWindow : public ModelessDialog {
   public:
    explicit MeasureWindow(MeasureTool& tool) : tool_(tool) {}
    void OnInitDialog(Controls& dlg) override;
    void OnCommand(int id, int code, Controls& dlg) override;

   private:
    MeasureTool& tool_;
  };

  void Show();
  void ShowStatus();

  DisplayModel& model_;
  Ui& ui_;
  MeasurePicks picks_;
  MeasureWindow window_{*this};
  int handle_ = 0;
  std::string shown_;
  std::string status_;  // what this tool last put in the status line
};

}  // namespace wkalv
