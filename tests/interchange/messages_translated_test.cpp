// The import's losses and refusals are whole sentences of the translation,
// their names and numbers put in: with a translation that writes every text
// in capitals, no lowercase letter is left of the English (the arguments
// here are all capitals and digits).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "interchange_fixture.h"
#include "ui/translate.h"

namespace wkalv::test {
namespace {

std::string Capitals(const char*, const char* source) {
  std::string s = source;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class TranslatedMessagesTest : public InterchangeTest {
 protected:
  TranslatedMessagesTest() { SetTranslateFunction(Capitals); }
  ~TranslatedMessagesTest() override { SetTranslateFunction(nullptr); }
};

bool AnyLowercase(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

TEST_F(TranslatedMessagesTest, LossesAndRefusalsComeWholeFromTheTranslation) {
  // Seven bonds fit no entry of I+ (which bonds as Te, six lobes at most):
  // it lost its bonds and its charge, and each fluorine its bond.
  const ImportOutcome lost = Smiles("F[I+](F)(F)(F)(F)(F)F");
  ASSERT_TRUE(lost.imported) << lost.message;
  EXPECT_TRUE(lost.lossy);
  EXPECT_NE(lost.message.find("I 2 LOST ITS 7 BONDS AND ITS CHARGE +1"), std::string::npos)
      << lost.message;
  EXPECT_FALSE(AnyLowercase(lost.message)) << lost.message;

  const struct {
    const char* name;
    std::string text;
  } files[] = {
      {"X.CML", "<cml><molecule><atomArray><atom id=\"A1\" elementType=\"C\" x3=\"Q\"/>"},
      {"X.XYZ", "2\n\nC 0 0 0\nC 0 NAN 0\n"},
      {"X.SMI", std::string(600, 'C') + "\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    WriteFile(dir / f.name, f.text);
    const ImportOutcome r = ImportFile(dir / f.name, model, data, ImportMode::kReplace);
    EXPECT_FALSE(r.imported);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(AnyLowercase(r.message)) << r.message;
  }
}

}  // namespace
}  // namespace wkalv::test
