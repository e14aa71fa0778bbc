/*
 * Keeps the state of a dialog's controls in memory, with no window behind it, so dialog logic can
 * run against the Controls interface alone. The constructor turns the template into records, and
 * the methods that take a control id look its record up through Find, giving an empty result or
 * doing nothing when it is missing. Click changes check state as a user's click would and hands
 * back the record; it calls no dialog handler, so passing the command on is up to the caller.
 */
#include "ui/headless_controls.h"

#include <algorithm>

#include "ui/text_compare.h"

namespace wkalv {

// Records are added one per template entry and in the same order, so controls_[i] and
// t.controls[i] describe the same control; Click depends on this.
HeadlessControls::HeadlessControls(const DialogTemplate& t) : template_(t) {
  controls_.reserve(t.controls.size());
  for (const ControlTemplate& c : t.controls) {
    HeadlessControl m{c.kind, c.id, c.flags, c.text};
    // GetText answers for these kinds from the selected item, so the template's text is not kept.
    if (c.kind == ControlKind::kListBox || c.kind == ControlKind::kComboBox) m.text.clear();
    if (c.kind == ControlKind::kScrollBar) m.scroll_max = 100;
    m.enabled = (c.flags & kFlagDisabled) == 0;
    controls_.push_back(std::move(m));
  }
}

// The first record wins when ids repeat. The pointer goes into controls_, so adding or removing
// records would invalidate it.
HeadlessControl* HeadlessControls::Find(int id) {
  for (HeadlessControl& c : controls_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

const HeadlessControl* HeadlessControls::Find(int id) const {
  for (const HeadlessControl& c : controls_) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool HeadlessControls::Has(int id) const { return Find(id) != nullptr; }

std::string HeadlessControls::GetText(int id) const {
  const HeadlessControl* c = Find(id);
  if (!c) return {};
  if (c->kind == ControlKind::kComboBox || c->kind == ControlKind::kListBox) {
    if (c->selection >= 0 && c->selection < static_cast<int>(c->items.size()))
      return c->items[c->selection];
    return {};
  }
  return c->text;
}

void HeadlessControls::SetText(int id, std::string_view text) {
  if (HeadlessControl* c = Find(id)) c->text = std::string(text);
}

int HeadlessControls::GetCheck(int id) const {
  const HeadlessControl* c = Find(id);
  return c ? c->check : 0;
}

void HeadlessControls::SetCheck(int id, int state) {
  if (HeadlessControl* c = Find(id)) c->check = state;
}

// Goes by id range alone, whatever the control's kind: with first 10, last 12 and id 11 the checks
// become 0, 1, 0. An id outside the range leaves the whole range unchecked.
void HeadlessControls::CheckRadioButton(int first, int last, int id) {
  for (HeadlessControl& c : controls_) {
    if (c.id >= first && c.id <= last) c.check = (c.id == id) ? 1 : 0;
  }
}

void HeadlessControls::ListReset(int id) {
  if (HeadlessControl* c = Find(id)) {
    c->items.clear();
    c->selection = -1;
  }
}

int HeadlessControls::ListAdd(int id, std::string_view text) {
  HeadlessControl* c = Find(id);
  if (!c) return -1;
  std::string s(text);
  if (c->flags & kFlagSorted) {
    const int index = SortedListPlace(s, static_cast<int>(c->items.size()),
                                      [c](int i) { return c->items[static_cast<size_t>(i)]; });
    c->items.insert(c->items.begin() + index, std::move(s));
    // Keeps the same item selected: with selection 2, an insert at 1 moves it to 3, while an
    // insert at 3 leaves it. No selection (-1) is never shifted.
    if (c->selection >= index) ++c->selection;
    return index;
  }
  c->items.push_back(std::move(s));
  return static_cast<int>(c->items.size()) - 1;
}

int HeadlessControls::ListCount(int id) const {
  const HeadlessControl* c = Find(id);
  return c ? static_cast<int>(c->items.size()) : 0;
}

std::string HeadlessControls::ListText(int id, int index) const {
  const HeadlessControl* c = Find(id);
  if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[index];
}

int HeadlessControls::ListSelection(int id) const {
  const HeadlessControl* c = Find(id);
  return c ? c->selection : -1;
}

void HeadlessControls::ListSetSelection(int id, int index) {
  HeadlessControl* c = Find(id);
  if (!c) return;
  c->selection = (index >= 0 && index < static_cast<int>(c->items.size())) ? index : -1;
}

void HeadlessControls::SetScrollRange(int id, int min, int max) {
  if (HeadlessControl* c = Find(id)) {
    c->scroll_min = min;
    c->scroll_max = max;
    // A position of 80 becomes 50 under a new range 0..50. The inner max is needed because
    // std::clamp is undefined when the upper bound is below the lower; an inverted range pins the
    // position to min.
    c->scroll_pos = std::clamp(c->scroll_pos, min, std::max(min, max));
  }
}

void HeadlessControls::GetScrollRange(int id, int* min, int* max) const {
  const HeadlessControl* c = Find(id);
  *min = c ? c->scroll_min : 0;
  *max = c ? c->scroll_max : 0;
}

int HeadlessControls::GetScrollPos(int id) const {
  const HeadlessControl* c = Find(id);
  return c ? c->scroll_pos : 0;
}

void HeadlessControls::SetScrollPos(int id, int pos) {
  if (HeadlessControl* c = Find(id)) {
    // The range is stored as given, possibly inverted, so the same guard is needed here.
    c->scroll_pos = std::clamp(pos, c->scroll_min, std::max(c->scroll_min, c->scroll_max));
  }
}

void HeadlessControls::Enable(int id, bool enabled) {
  if (HeadlessControl* c = Find(id)) c->enabled = enabled;
}

bool HeadlessControls::IsEnabled(int id) const {
  const HeadlessControl* c = Find(id);
  return c && c->enabled;
}

void HeadlessControls::SetFocus(int id) { focus_ = id; }

void HeadlessControls::EndDialog(int result) {
  ended_ = true;
  result_ = result;
}

HeadlessControl* HeadlessControls::Click(int id) {
  HeadlessControl* c = Find(id);
  if (!c) return nullptr;
  if (c->kind == ControlKind::kCheckBox) {
    c->check = c->check ? 0 : 1;
  } else if (c->kind == ControlKind::kAutoRadioButton) {
    // Uncheck the automatic radio buttons of the same run of the template.
    const auto& t = template_.controls;
    // The index is recovered from the record's address, because the group flags are read from the
    // template entry at the same position.
    size_t at = 0;
    for (size_t i = 0; i < controls_.size(); ++i) {
      if (&controls_[i] == c) at = i;
    }
    size_t lo = at, hi = at;
    // Tests the flag of the current entry, so the walk stops on the group's first button and
    // includes it. With buttons at 3..6 and groups starting at 3 and 5, a click on 6 gives lo = 5.
    while (lo > 0 && t[lo - 1].kind == ControlKind::kAutoRadioButton &&
           !(t[lo].flags & kFlagGroupStart))
      --lo;
    // Tests the flag of the next entry instead, so the walk stops before the following group: a
    // click on 3 gives hi = 4.
    while (hi + 1 < t.size() && t[hi + 1].kind == ControlKind::kAutoRadioButton &&
           !(t[hi + 1].flags & kFlagGroupStart))
      ++hi;
    for (size_t i = lo; i <= hi; ++i) controls_[i].check = 0;
    c->check = 1;
  }
  return c;
}

}  // namespace wkalv
