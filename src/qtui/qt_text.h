// The program's byte strings as Qt text and back. File names and what the
// user types are UTF-8, as the file system has them; a string that is not
// valid UTF-8 (a work-file line with the bond mark 0xE5) shows its bytes as
// Latin-1, so every string shows as something.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <string>
#include <string_view>

class QWidget;

namespace wkalv {

QString TextToQt(std::string_view bytes);
std::string TextFromQt(const QString& text);

QByteArray ToByteArray(std::string_view bytes);

// A control keeps the bytes the program gave it, so that reading its text
// back gives those bytes exactly, whatever showing them took: `KeepBytes`
// when the text is set, `ShownBytes` with the text the control shows now,
// which is read as UTF-8 once the user has changed it.
void KeepBytes(QWidget* control, std::string_view bytes);
// The same for bytes shown as `shown` (a template's text in the user's language).
void KeepBytes(QWidget* control, std::string_view bytes, const QString& shown);
std::string ShownBytes(const QWidget* control, const QString& shown);

// The same for a list item whose bytes are kept in `kept` (its item data).
std::string ItemBytes(const QVariant& kept, const QString& shown);

}  // namespace wkalv
