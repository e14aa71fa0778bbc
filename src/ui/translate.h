// The user's language for the layers that do not know Qt. Tr gives a text
// the user reads in the language the Qt backend has loaded; without one
// (the headless backend, the tests, English) the source comes back as it
// is. The build tells lupdate to read Tr as QCoreApplication::translate and
// WKALV_TR_NOOP as QT_TRANSLATE_NOOP, so every such text reaches the
// translators. Texts written into files never go through Tr.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace wkalv {

std::string Tr(const char* context, const char* source);

// Marks a text for translation where it is only stored; whoever shows it
// passes it through Tr (or the Qt backend's translate) with the same context.
#define WKALV_TR_NOOP(context, source) source

// `text` with %1 .. %9 replaced by the arguments, wherever the (translated)
// sentence puts them. A % not followed by a digit of an argument stays.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> args);

// The translation in use, process-wide like the locale; nullptr for none.
using TranslateFunction = std::string (*)(const char* context, const char* source);
void SetTranslateFunction(TranslateFunction translate);

// While one lives, Tr gives the source texts: for output that scripts read
// (--describe), which must not change with the desktop's language.
class SourceTextsOnly {
 public:
  SourceTextsOnly();
  ~SourceTextsOnly();
  SourceTextsOnly(const SourceTextsOnly&) = delete;
  SourceTextsOnly& operator=(const SourceTextsOnly&) = delete;

 private:
  TranslateFunction saved_;
};

}  // namespace wkalv
