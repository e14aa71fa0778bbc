// The passes over text in memory: they must give what the same passes give
// over the work files, byte for byte and atom for atom, since the fuzzer and
// the tests that run them in memory stand for the file operations.
#include <sstream>
#include <string>
#include <vector>

#include "persistence/persistence_fixture.h"
#include "storage/text_stream.h"

namespace wkalv::test {
namespace {

// Two bonded hydrogens, a free helium with a CR-less last line, a short line
// and a line that is no term.
const std::string kModel =
    "atomlocation(1,l(1300,0,0,0.37,0,0,0,1023),1)\r\n"
    "kalveron(a(1,\"H\",o(\"1s\",1,\"\xE5\",2)))\r\n"
    "atomlocation(2,l(-650,0,0,0.37,0,0,0,1023),1)\r\n"
    "kalveron(a(2,\"H\",o(\"1s\",1,\"\xE5\",1)))\r\n"
    "3 1.000e-10 0.000e+00 0.000e+00 3.100e-11 7 He 2\r\n"
    "kalveron(a(3,\"He\",o(\"1s\",2,\"no\",0)))\r\n"
    "a remark\n";

class MemoryPassesTest : public PersistenceTest {
 protected:
  // Runs `pass` once over the work files and once over kModel in memory;
  // both must write the same bytes.
  template <typename FilePass, typename MemoryPass>
  void ExpectSameOutput(FilePass file_pass, MemoryPass memory_pass) {
    LoadWork(kModel);
    file_pass();
    const std::string from_files = WorkText();

    LoadWork(kModel);
    SetWork("");  // what the memory pass reads must come from its reader
    std::string in_memory;
    TextReader in(TextReader::kFromText, kModel);
    TextWriter out(in_memory);
    memory_pass(in, out);
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(in_memory, from_files);
  }
};

TEST_F(MemoryPassesTest, ReadersOfTextAndStreamsGiveTheBytesOfTheFile) {
  SetWork(kModel);
  TextReader from_file(Work());
  TextReader from_text(TextReader::kFromText, kModel);
  std::istringstream stream(kModel);
  TextReader from_stream(stream);
  for (int round = 0; round < 2; ++round) {
    std::string a, b, c;
    bool more = true;
    while (more) {
      more = from_file.ReadLine(a);
      EXPECT_EQ(from_text.ReadLine(b), more);
      EXPECT_EQ(from_stream.ReadLine(c), more);
      EXPECT_EQ(b, a);
      EXPECT_EQ(c, a);
    }
    from_file.Rewind();
    from_text.Rewind();
    from_stream.Rewind();
  }
}

// A file is read in blocks: lines, pieces and line ends that straddle a
// block's end read as they do from text in memory, CR dropped wherever it falls.
TEST_F(MemoryPassesTest, BlockEndsInsideALineOrALineEndChangeNothing) {
  std::string text;
  // Lines of varied lengths, so that CR, LF and plain bytes each meet the
  // end of the first 64 KiB block somewhere; a lone CR inside a line too.
  for (int n = 0; text.size() < 200000; ++n) {
    text += std::string(static_cast<size_t>(n % 97), static_cast<char>('a' + n % 26));
    if (n % 5 == 0) text += "x\ry";
    text += n % 3 == 0 ? "\n" : "\r\n";
  }
  text += "last line without a line end";
  SetWork(text);
  // What the text holds: lines split at LF with every CR gone.
  std::vector<std::string> expected(1);
  for (char c : text) {
    if (c == '\n') {
      expected.emplace_back();
    } else if (c != '\r') {
      expected.back().push_back(c);
    }
  }
  TextReader in(Work());
  std::string line;
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(in.ReadLine(line), i + 1 < expected.size()) << "line " << i;
    ASSERT_EQ(line, expected[i]) << "line " << i;
  }
  for (const size_t max : {size_t{7}, size_t{255}}) {
    TextReader file(Work());
    TextReader memory(TextReader::kFromText, text);
    std::string a, b;
    for (bool more = true; more;) {
      more = file.ReadPiece(a, max);
      ASSERT_EQ(memory.ReadPiece(b, max), more);
      ASSERT_EQ(a, b);
    }
  }
  TextReader file(Work());
  std::string copied;
  TextWriter out(copied);
  CopyText(file, out);
  std::string lines;
  for (size_t i = 0; i < expected.size(); ++i)
    lines += expected[i] + (i + 1 < expected.size() ? "\r\n" : "");
  EXPECT_EQ(copied, lines);
}

TEST_F(MemoryPassesTest, LoadingTextBuildsTheModelTheWorkFileBuilds) {
  LoadWork(kModel);
  const AtomTable from_file = model.atoms();
  const double mass = model.total_mass();
  model.ClearModel();
  SetWork("");
  TextReader in(TextReader::kFromText, kModel);
  file.Load(in);
  ASSERT_EQ(model.next_atom(), 4);
  for (int i = 1; i < 4; ++i) {
    const AtomRecord& a = model.Atom(i);
    const AtomRecord& b = from_file[static_cast<size_t>(i)];
    EXPECT_EQ(std::string(a.symbol), std::string(b.symbol)) << i;
    EXPECT_EQ(a.pos_x, b.pos_x) << i;
    EXPECT_EQ(a.radius_x, b.radius_x) << i;
    EXPECT_EQ(a.color, b.color) << i;
    EXPECT_EQ(a.group, b.group) << i;
  }
  EXPECT_EQ(model.total_mass(), mass);
  EXPECT_EQ(model.BondOrder(1, 2), 1);
}

TEST_F(MemoryPassesTest, RewritingDeletingAndAppendingWriteWhatTheFilePassesWrite) {
  ExpectSameOutput([&] { file.Refresh(); },
                   [&](TextReader& in, TextWriter& out) { file.RewriteOrbitals(in, out, {}, {}); });
  ExpectSameOutput(
      [&] {
        file.RewriteOrbitals({1, "any", "no", 1}, {.atom = 2});
      },
      [&](TextReader& in, TextWriter& out) {
        file.RewriteOrbitals(in, out, {1, "any", "no", 1}, {.atom = 2});
      });
  ExpectSameOutput([&] { file.DeleteAtom(1); },
                   [&](TextReader& in, TextWriter& out) { file.DeleteAtom(in, out, 1); });

  // Appending: the file pass adds behind the current work file.
  LoadWork(kModel);
  WriteFile(dir / "more.dat", kModel);
  file.AppendFile("more.dat");
  const std::string from_files = WorkText();
  LoadWork(kModel);
  SetWork("");
  std::string in_memory = kModel;
  TextReader in(TextReader::kFromText, kModel);
  TextWriter out(in_memory);
  file.AppendFrom(in, out);
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(in_memory, from_files);
}

TEST_F(MemoryPassesTest, OrbitalReadersOfTextMatchThoseOfTheWorkFile) {
  LoadWork(kModel);
  OrbitalSlots file_a{}, file_b{}, text_a{}, text_b{};
  file.ReadOrbitals(1, 3, file_a, file_b);
  const std::string described = file.DescribeOrbitals(3);
  SetWork("");
  TextReader in(TextReader::kFromText, kModel);
  file.ReadOrbitals(in, 1, 3, text_a, text_b);
  EXPECT_EQ(text_a[0].orbital, file_a[0].orbital);
  EXPECT_EQ(text_a[0].partner, file_a[0].partner);
  EXPECT_EQ(text_b[0].symbol, "He");
  EXPECT_EQ(text_b[0].electrons, file_b[0].electrons);
  TextReader again(TextReader::kFromText, kModel);
  EXPECT_EQ(file.DescribeOrbitals(again, 3), described);
  EXPECT_FALSE(described.empty());
}

}  // namespace
}  // namespace wkalv::test
