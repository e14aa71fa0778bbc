// Controls held as plain records, built from a template. The headless window
// system and the tests use them for dialogs and panels; they behave as the window system's controls
// do for the operations the program uses (sorted lists, radio groups, scroll clamping).
#pragma once

#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/templates.h"

namespace wkalv {

struct HeadlessControl {
  ControlKind kind;
  int id;
  uint32_t flags;
  std::string text;
  int check = 0;
  std::vector<std::string> items;
  int selection = -1;
  int scroll_min = 0, scroll_max = 100, scroll_pos = 0;
  bool enabled = true;
};

class HeadlessControls : public Controls {
 public:
  explicit HeadlessControls(const DialogTemplate& t);

  bool Has(int id) const override;
  std::string GetText(int id) const override;
  void SetText(int id, std::string_view text) override;
  int GetCheck(int id) const override;
  void SetCheck(int id, int state) override;
  void CheckRadioButton(int first, int last, int id) override;
  void ListReset(int id) override;
  int ListAdd(int id, std::string_view text) override;
  int ListCount(int id) const override;
  std::string ListText(int id, int index) const override;
  int ListSelection(int id) const override;
  void ListSetSelection(int id, int index) override;
  void SetScrollRange(int id, int min, int max) override;
  void GetScrollRange(int id, int* min, int* max) const override;
  int GetScrollPos(int id) const override;
  void SetScrollPos(int id, int pos) override;
  void Enable(int id, bool enabled) override;
  bool IsEnabled(int id) const override;
  void SetFocus(int id) override;
  void EndDialog(int result) override;

  bool ended() const { return ended_; }
  int result() const { return result_; }
  int focus() const { return focus_; }

  HeadlessControl* Find(int id);
  const HeadlessControl* Find(int id) const;

  // A user's click: an automatic check box toggles, an automatic radio
  // button checks itself and unchecks its group. Returns the control, or nullptr.
  HeadlessControl* Click(int id);

 private:
  DialogTemplate template_;
  std::vector<HeadlessControl> controls_;
  bool ended_ = false;
  int result_ = 0;
  int focus_ = 0;
};

}  // namespace wkalv
