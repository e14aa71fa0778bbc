// Texts for the user through the process's translation, and arguments put
// where the translated sentence wants them.
#include "ui/translate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wkalv {
namespace {

TEST(FillTest, ArgumentsGoWhereTheSentencePutsThem) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"Cannot open %1.", "Cannot open water.dat."},
      // A translation may turn the order round.
      {"%2 in %1", "3 in water.dat"},
      // A % without a digit, or with one beyond the arguments, stays.
      {"100% of %1, %3", "100% of water.dat, %3"},
      {"%", "%"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.text, {"water.dat", "3"}), c.expected) << c.text;
  // An argument holding %2 is not filled in again.
  EXPECT_EQ(Fill("%1 and %2", {"%2", "x"}), "%2 and x");
}

std::string Shout(const char* context, const char* source) {
  return std::strcmp(context, "Message") == 0 ? std::string("!") + source : source;
}

TEST(TrTest, SourceWithoutATranslationTheTranslationWithOne) {
  EXPECT_EQ(Tr("Message", "Open"), "Open");
  SetTranslateFunction(Shout);
  EXPECT_EQ(Tr("Message", "Open"), "!Open");
  EXPECT_EQ(Tr("Dialog", "Open"), "Open");
  SetTranslateFunction(nullptr);
  EXPECT_EQ(Tr("Message", "Open"), "Open");
}

}  // namespace
}  // namespace wkalv
