// Controls on real widgets, built from the same templates as the in-memory
// ones. Every widget carries its control id as objectName, so a test finds
// "the control 2600" as the program names it. What the user does comes back
// as the window system's notifications; what the program does to a control
// sends none.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/templates.h"

class QButtonGroup;
class QWidget;

namespace wkalv {

// Where a window's controls report the user's actions.
struct ControlNotify {
  // A click, a selection change, a double click or a change of an edit's text.
  std::function<void(int id, int code)> command;
  // A scroll of a scroll-bar control: its id, the scroll code, the thumb position.
  std::function<void(int id, int code, int thumb)> hscroll;
};

// Pixels of one dialog unit: a quarter of the average character width across,
// an eighth of the character height down.
struct DialogUnits {
  int char_width = 8;
  int char_height = 16;
  int X(int x) const { return x * char_width / 4; }
  int Y(int y) const { return y * char_height / 8; }
};

// Where a control of the template goes on its window, in pixels.
QRect ControlRect(const ControlTemplate& c, bool in_pixels, const DialogUnits& units);

class QtControls : public QObject, public Controls {
 public:
  QtControls() = default;
  ~QtControls() override;
  QtControls(const QtControls&) = delete;
  QtControls& operator=(const QtControls&) = delete;

  // Creates the template's controls on `parent`, in template order.
  void Build(const DialogTemplate& t, QWidget* parent, const DialogUnits& units,
             ControlNotify notify);

  // Moves the controls to the places of `t`, a template of the same controls
  // in the same order laid out anew (the panels after a resize). Their states stay.
  void Relayout(const DialogTemplate& t, const DialogUnits& units);

  // The first widget with this id, as the window system finds duplicate ids.
  QWidget* Widget(int id) const;
  const std::vector<QWidget*>& widgets() const { return widgets_; }

  // Set by a modal dialog: EndDialog reaches it; elsewhere EndDialog does nothing.
  std::function<void(int result)> end_dialog;
  bool ended() const { return ended_; }
  int result() const { return result_; }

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

 private:
  struct Entry {
    ControlTemplate tmpl;
    QWidget* widget;
  };
  const Entry* Find(int id) const;
  QWidget* Create(const ControlTemplate& c, QWidget* parent);
  void Connect(const ControlTemplate& c, QWidget* w);
  void Notify(int id, int code);
  // The colour bars say whose colour they show.
  void NameColourBars();

  std::vector<Entry> entries_;
  std::vector<QWidget*> widgets_;
  std::vector<QButtonGroup*> radio_groups_;
  ControlNotify notify_;
  // Set while the program itself changes a control, which must not notify.
  int quiet_ = 0;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace wkalv
