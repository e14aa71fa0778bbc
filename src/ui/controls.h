// What the program does to the controls of a dialog or panel, by control id.
// An id that names no control is ignored (reads give empty results), as the
// window manager ignores messages to a missing control.
#pragma once

#include <string>
#include <string_view>

namespace wkalv {

class Controls {
 public:
  virtual ~Controls() = default;

  virtual bool Has(int id) const = 0;

  virtual std::string GetText(int id) const = 0;
  virtual void SetText(int id, std::string_view text) = 0;

  // 0 unchecked, 1 checked.
  virtual int GetCheck(int id) const = 0;
  virtual void SetCheck(int id, int state) = 0;
  // Checks `id` and unchecks every other button in first..last.
  virtual void CheckRadioButton(int first, int last, int id) = 0;

  // List boxes and combo boxes.
  virtual void ListReset(int id) = 0;
  // Adds an item (at its sorted place when the control is sorted); returns its index.
  virtual int ListAdd(int id, std::string_view text) = 0;
  virtual int ListCount(int id) const = 0;
  virtual std::string ListText(int id, int index) const = 0;
  virtual int ListSelection(int id) const = 0;  // -1: none
  virtual void ListSetSelection(int id, int index) = 0;  // -1 clears

  // Scroll bars.
  virtual void SetScrollRange(int id, int min, int max) = 0;
  virtual void GetScrollRange(int id, int* min, int* max) const = 0;
  virtual int GetScrollPos(int id) const = 0;
  virtual void SetScrollPos(int id, int pos) = 0;

  virtual void Enable(int id, bool enabled) = 0;
  virtual bool IsEnabled(int id) const = 0;
  virtual void SetFocus(int id) = 0;

  // Ends a modal dialog with the result; on a panel or modeless window it does nothing.
  virtual void EndDialog(int result) = 0;

  // Index of the item with exactly this text, -1 if none.
  int ListFind(int id, std::string_view text) const;
};

}  // namespace wkalv
