// What a screen reader hears of the program's own widgets: names for the
// controls built from templates, radio buttons announced as radio buttons,
// and a Tab order that follows the screen.
#pragma once

#include <QString>
#include <vector>

#include "ui/templates.h"

class QWidget;

namespace wkalv {

// Makes the plain radio buttons (the ones the program checks itself) known to
// assistive technology as radio buttons. Safe to call more than once.
void InstallAccessibility();

// The element's English name, translated ("Hydrogen"); empty outside 1..103.
QString ElementName(int number);

// Gives every control of `t` (built as `widgets`, in template order) a name
// a screen reader can say: its label's text where a label stands beside or
// above it, or what it does where nothing says so.
void NameControls(const DialogTemplate& t, const std::vector<QWidget*>& widgets);

// Marks `w` as a pane of the main window (one of the windows inside it):
// the Tab order goes pane by pane, and the controls inside a pane stop
// looking for an outer control that takes their Tabs.
void MarkPane(QWidget* w);

// Chains the keyboard focus of every control below `root` in screen order:
// window by window (the main window's panes), group frame by group frame,
// and row by row, left to right, inside each.
void OrderTabs(QWidget* root);

// A template text as a name: no mnemonic marks, lines joined, spaces trimmed.
QString PlainName(const QString& text);

}  // namespace wkalv
