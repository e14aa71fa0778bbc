// The program in the desktop's language: its own translation and Qt's for
// the standard dialogs, loaded by the locale, English when there is none.
#pragma once

#include <QLocale>
#include <QString>

namespace wkalv {

// Loads the translations for `locale` and makes every layer use them.
// Returns the language loaded ("de"), or an empty string for English.
// Before the application exists only Tr speaks the language (the command
// line); call it again once it does, for Qt's own texts and tr().
QString InstallTranslations(const QLocale& locale);
// Back to the English sources (the tests switch languages).
void RemoveTranslations();

// The language InstallTranslations loaded; empty for English.
QString TranslationLanguage();

// A text of a template or a menu as it is shown: translated in `context`,
// unless it holds no letter ("+", "300") or is an element symbol.
QString ShownTemplateText(const char* context, const std::string& text);

}  // namespace wkalv
