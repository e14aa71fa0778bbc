/*
 * Routes texts through one process-wide function pointer, which SourceTextsOnly clears and later
 * puts back, and fills numbered placeholders.
 */
#include "ui/translate.h"

#include <atomic>
#include <vector>

namespace wkalv {
namespace {

// One translation for the whole process, as the desktop has one language.
std::atomic<TranslateFunction> g_translate{nullptr};

}  // namespace

std::string Tr(const char* context, const char* source) {
  // Loaded once, so the null test and the call use the same pointer even if another thread swaps
  // it.
  const TranslateFunction translate = g_translate.load();
  if (!translate || !source || !*source) return source ? source : "";
  return translate(context, source);
}

void SetTranslateFunction(TranslateFunction translate) { g_translate.store(translate); }

// Nested objects must end in reverse order, or an earlier saved pointer is put back too soon.
SourceTextsOnly::SourceTextsOnly() : saved_(g_translate.exchange(nullptr)) {}
SourceTextsOnly::~SourceTextsOnly() { g_translate.store(saved_); }

std::string Fill(std::string_view text, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> a(args);
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(text[i + 1] - '1');
      // With two arguments "%3" is copied as it stands; inserted text is not scanned for further
      // marks.
      if (n < a.size()) {
        out += a[n];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace wkalv
