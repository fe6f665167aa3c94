// The promise of the rebuild: a .seq file this program writes, rebuilt into a ladder
// and compiled again, gives the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

#include "RandomLadder.h"
#include "compiler/CompileRun.h"
#include "compiler/LadderRebuild.h"
#include "compiler/MnemonicReader.h"
#include "compiler/MnemonicSink.h"
#include "model/CRivo5Doc.h"
#include "runtime/CInstructionTable.h"
#include "runtime/CCompSeq.h"
#include "runtime/CRegisterTable.h"
#include "runtime/ScanEnvironment.h"
#include "support/TestSupport.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Random programs in the forms the compiler writes: nested series and parallel
// conditions, edges, several outputs of every kind, timers, counters with their reset
// condition, application boxes, labels and jumps, and END.
class ProgramGenerator {
 public:
  // `edgesInGroups`: series inside parallel groups hold edges too.
  explicit ProgramGenerator(unsigned seed, bool edgesInGroups = false) : rng_(seed), edgesInGroups_(edgesInGroups) {}

  std::string Program(int maxRungs = 6) {
    labels_.clear();
    std::string s;
    int rungs = Pick(1, maxRungs);
    for (int i = 0; i < rungs; ++i) {
      int what = Pick(0, 19);
      if (what == 0) {
        std::string label = "L" + std::to_string(labels_.size() + 1);
        labels_.push_back(label);
        s += "*" + label + "\n";
      } else if (what <= 2) {
        s += Counter();
      } else {
        s += Rung();
      }
    }
    if (Pick(0, 3) == 0) s += "END\n";
    return s;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(0, 99) < percent; }

  std::string Contact() {
    static const char* kFamilies[] = {"P", "R", "L", "PI", "HT", "HC", "CB"};
    std::string family = kFamilies[Pick(0, 6)];
    int digits = family.size() == 1 ? 3 : 2;
    std::ostringstream s;
    s << family << std::uppercase << std::hex;
    s.width(digits);
    s.fill('0');
    s << Pick(0, digits == 3 ? 0x20 : 0x1F);
    return s.str();
  }
  std::string Coil() {
    std::ostringstream s;
    s << (Chance(50) ? "PO" : "R0") << std::uppercase << std::hex;
    s.width(2);
    s.fill('0');
    s << Pick(0, 0x1F);
    return s.str();
  }
  std::string Load() { return (Chance(25) ? "LD NOT " : "LD ") + Contact(); }

  // A condition as a list of instruction texts; it leaves one logic value. Series
  // hold contacts and parallel groups, parallel groups hold contacts and series, as
  // a drawn ladder does (a series inside a series is one series).
  void Condition(std::vector<std::string>& out, bool allowEdge) {
    switch (Pick(0, 3)) {
      case 0: out.push_back(Load()); return;
      case 1: case 2: Series(out, 0, allowEdge); return;
      default: Parallel(out, 0); return;
    }
  }

  void Series(std::vector<std::string>& out, int depth, bool allowEdge, bool allowGroups = true) {
    int parts = Pick(2, 3);
    for (int i = 0; i < parts; ++i) {
      bool group = allowGroups && depth < 2 && Chance(35);
      if (group) {
        Parallel(out, depth + 1);
        if (i > 0) out.push_back("AND LD");
        continue;
      }
      if (i == 0)
        out.push_back(Load());
      else
        out.push_back((Chance(25) ? "AND NOT " : "AND ") + Contact());
      if (allowEdge && Chance(12)) out.push_back(Chance(50) ? "EDGE" : "EDGE NOT");
    }
  }

  void Parallel(std::vector<std::string>& out, int depth) {
    int parts = Pick(2, 4);
    for (int i = 0; i < parts; ++i) {
      bool group = depth < 2 && Chance(40);
      if (group) {
        Series(out, depth + 1, edgesInGroups_);
        if (i > 0) out.push_back("OR LD");
        continue;
      }
      if (i == 0)
        out.push_back(Load());
      else
        out.push_back((Chance(25) ? "OR NOT " : "OR ") + Contact());
    }
  }

  std::string Output() {
    switch (Pick(0, 9)) {
      case 0: return "OUT NOT " + Coil();
      case 1: return "KEEP " + Coil();
      case 2: return "KEEP NOT " + Coil();
      case 3: return "TIM HT" + Two(Pick(0, 0x3F)) + " " + std::to_string(Pick(1, 500));
      case 4: return "ADD N00" + std::to_string(Pick(0, 9)) + " " + std::to_string(Pick(1, 99)) + " N01" +
                     std::to_string(Pick(0, 9));
      case 5: return "MOV " + std::to_string(Pick(0, 99)) + " M00" + std::to_string(Pick(0, 9));
      case 6:
        if (!labels_.empty()) return "JMP *" + labels_[static_cast<size_t>(Pick(0, static_cast<int>(labels_.size()) - 1))];
        return "OUT " + Coil();
      default: return "OUT " + Coil();
    }
  }
  static std::string Two(int v) {
    static const char* d = "0123456789ABCDEF";
    return {d[(v >> 4) & 15], d[v & 15]};
  }

  std::string Rung() {
    std::vector<std::string> recs;
    Condition(recs, true);
    int outputs = Chance(70) ? 1 : Pick(2, 3);
    for (int i = 0; i < outputs; ++i) recs.push_back(Output());
    return Join(recs);
  }

  std::string Counter() {
    std::vector<std::string> recs;
    Condition(recs, true);
    Condition(recs, false);
    recs.push_back("CNT HC" + Two(Pick(0, 0x3F)) + " " + (Chance(70) ? std::to_string(Pick(1, 99)) : "N002"));
    return Join(recs);
  }

  static std::string Join(const std::vector<std::string>& recs) {
    std::string s;
    for (const auto& r : recs) s += r + "\n";
    return s;
  }

  std::mt19937 rng_;
  bool edgesInGroups_ = false;
  std::vector<std::string> labels_;
};

// Random ladders drawn cell by cell, as a user places them: contacts with wires between
// them at any column, alternatives from the left rail joining at any column, several
// outputs splitting off at any column right of the contacts, edges, boxes and labels.
class LadderDrawer {
 public:
  LadderDrawer(CRivo5Doc& doc, unsigned seed) : doc_(doc), rng_(seed), last_(doc.ladderColumnCount) {}

  void Draw() {
    int row = 1;
    int rungs = Pick(1, 5);
    for (int i = 0; i < rungs; ++i) {
      if (Chance(10)) {
        Put(kLabel, 1, row, "L" + std::to_string(Pick(1, 9)));
        ++row;
        continue;
      }
      row = Rung(row) + 1;
    }
    if (Chance(20)) {
      for (int c = 1; c < last_; ++c) Put(kHorizontal, c, row, "");
      Box(row, "END", 0, "", "");
    }
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(int percent) { return Pick(0, 99) < percent; }
  std::string Name(const char* prefix) {
    static const char* d = "0123456789ABCDEF";
    int v = Pick(0, 0x2F);
    return std::string(prefix) + d[v >> 4] + d[v & 15];
  }
  void Put(std::int32_t kind, int column, int row, const std::string& name) {
    doc_.WriteCell(kind, column, row, name, "", 0, "", "", "", true);
  }
  void Box(int row, const std::string& name, int count, const std::string& a, const std::string& b) {
    doc_.WriteCell(kFunctionBox, last_, row, name, "", static_cast<std::int16_t>(count), a, b, "", true);
  }
  void Contact(int column, int row, bool joinsUp, bool edgeAllowed) {
    if (edgeAllowed && Chance(10)) {
      Put(joinsUp ? (Chance(50) ? kEdgeOr : kEdgeNotOr) : (Chance(50) ? kEdgeCell : kEdgeNotCell), column, row, "");
      return;
    }
    bool negated = Chance(25);
    std::int32_t kind = joinsUp ? (negated ? kContactBOr : kContactAOr) : (negated ? kContactB : kContactA);
    Put(kind, column, row, Name(Chance(50) ? "PI" : "CB"));
  }
  // Contacts at increasing columns from `from` up to `to` on one row, wires between;
  // the cell at `to` joins upward when `joinsUp`. Returns the last contact's column.
  int ContactRun(int row, int from, int to, bool joinsUp) {
    int lastContact = 0;
    for (int c = from; c <= to; ++c) {
      bool contact = c == from || Chance(45);
      bool end = c == to;
      if (contact) {
        Contact(c, row, end && joinsUp, c > 1);
        lastContact = c;
      } else {
        Put(end && joinsUp ? kOrConnection : kHorizontal, c, row, "");
      }
    }
    return lastContact;
  }
  void Output(int row) {
    switch (Pick(0, 7)) {
      case 0: Put(kOutNotCoil, last_, row, Name("PO")); break;
      case 1: Put(kKeepCoil, last_, row, Name("PO")); break;
      case 2: Put(kKeepNotCoil, last_, row, Name("PO")); break;
      case 3: Box(row, "TIM", 2, Name("HT"), std::to_string(Pick(1, 300))); break;
      case 4: Box(row, "MOV", 2, std::to_string(Pick(0, 99)), "M00" + std::to_string(Pick(0, 9))); break;
      default: Put(kOutCoil, last_, row, Name("PO")); break;
    }
  }
  // One rung from `row`; returns its last row.
  int Rung(int row) {
    int width = Pick(1, last_ - 2);
    int lastContact = ContactRun(row, 1, width, false);
    int bottom = row;
    int joinColumn = 0;
    if (Chance(50)) {  // alternatives from the left rail, joining at one column
      joinColumn = Pick(1, width);
      int branches = Pick(1, 3);
      for (int b = 1; b <= branches; ++b) ContactRun(row + b, 1, joinColumn, true);
      bottom = row + branches;
    }
    for (int c = width + 1; c < last_; ++c) Put(kHorizontal, c, row, "");
    Output(row);
    int outputs = Chance(70) ? 1 : Pick(2, 3);
    int split = std::max(lastContact, joinColumn + (joinColumn ? 1 : 0));
    if (outputs > 1 && split < last_ - 1) {
      split = Pick(split, last_ - 1);
      if (joinColumn && split <= joinColumn) split = joinColumn + 1;
      for (int o = 2; o <= outputs; ++o) {
        int outRow = bottom + 1;
        for (int r = row + 1; r <= outRow; ++r)
          if (!doc_.FindCell(split, r)) Put(kVertical, split, r, "");
        for (int c = split + 1; c < last_; ++c) Put(kHorizontal, c, outRow, "");
        Output(outRow);
        bottom = outRow;
      }
    }
    return bottom;
  }

  CRivo5Doc& doc_;
  std::mt19937 rng_;
  int last_;
};

class SilentPrompt : public IUserPrompt {
 public:
  void Show(int, const MessageArgs&, PromptIcon) override {}
  PromptAnswer Ask(int, const MessageArgs&, PromptButtons, PromptIcon) override { return PromptAnswer::Yes; }
};

// The compile writes its .seq file safely, with a flush to the disk each time; thousands
// of compiles go to a memory file system when the machine has one.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::random_device rd;
    do path_ = base / ("tavo-rebuild-" + std::to_string(rd()));
    while (!fs::create_directory(path_, ec) && !ec);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    EXPECT_FALSE(WriteFileAtomic(File(name), bytes));
    return File(name);
  }

 private:
  fs::path path_;
};

class RebuildRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.ladderColumnCount = 12;
    doc.mnemonicLineWidth = 100;
    doc.filePath = dir.File("rt.tav");
    ASSERT_EQ(doc.RegisterTable().LoadRegisterTable(test::ResourcePath("RegPC.def")).code, 0);
    ASSERT_EQ(doc.InstructionTable().LoadInstructionTable(test::ResourcePath("FunPC.def")).code, 0);
  }

  // Rebuilds the sheet from `seq` and compiles it; the .seq file written, or a
  // description of what went wrong.
  std::string RebuildAndCompile(const std::string& seq) {
    std::string in = dir.Write("in.seq", seq);
    StringMnemonicSink sink;
    if (!RebuildLadder(doc, in, prompt, sink)) return "rebuild failed: " + sink.text;
    std::string seqPath = MnemonicFilePath(doc);
    fs::remove(seqPath);
    int state = RunCompile(doc, sink, prompt);
    if (state != 1) return "compile state " + std::to_string(state) + ":\n" + sink.text;
    auto written = ReadFileBytes(seqPath);
    return written ? *written : "no .seq written";
  }

  // The compiler property test's sheets: alternatives joining at different
  // columns, contacts after a join, deeper nesting. Each sheet that compiles
  // must come back. Returns the failures, one line each.
  std::vector<std::string> FreelyDrawnFailures(std::uint32_t seed, int sheets, int& compiled, bool edges = false) {
    std::vector<std::string> failures;
    test::random_ladder::Generator gen(seed, edges);
    for (int i = 0; i < sheets; ++i) {
      const auto sheet = gen.Make();
      doc.DeleteContents();
      test::FillDocument(doc, test::random_ladder::ToLadder(sheet));
      doc.RecomputeGridSize();
      StringMnemonicSink sink;
      std::string seqPath = MnemonicFilePath(doc);
      fs::remove(seqPath);
      if (RunCompile(doc, sink, prompt) != 1) continue;
      auto first = ReadFileBytes(seqPath);
      if (!first) {
        failures.push_back("seed " + std::to_string(seed) + " sheet " + std::to_string(i) + ": no .seq written");
        continue;
      }
      ++compiled;
      std::string second = RebuildAndCompile(*first);
      if (second != *first)
        failures.push_back("seed " + std::to_string(seed) + " sheet " + std::to_string(i) + "\n" +
                           test::random_ladder::SheetText(sheet) + "first:\n" + *first + "second:\n" + second);
    }
    return failures;
  }

  CRivo5Doc doc;
  ScratchFolder dir;
  SilentPrompt prompt;
};

TEST_F(RebuildRoundTripTest, CompiledProgramsSurviveRebuildAndCompile) {
  int exact = 0, cases = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    ProgramGenerator gen(seed);
    for (int i = 0; i < 500; ++i) {
      std::string source = gen.Program();
      std::string first = RebuildAndCompile(source);
      ASSERT_EQ(first.find("rebuild failed"), std::string::npos) << source << first;
      if (first.find("compile state") == 0) continue;
      ++cases;
      std::string second = RebuildAndCompile(first);
      ASSERT_EQ(second, first) << "seed " << seed << " case " << i << "\nsource:\n" << source;
      std::string folded = FoldCrLf(first);
      exact += folded == source;
    }
  }
  RecordProperty("cases", cases);
  RecordProperty("exact", exact);
  std::cout << cases << " compiled programs round-tripped, " << exact << " written exactly as generated\n";
}

// Programs whose parallel groups hold series with edges (`LD a LD b EDGE OR c AND LD`):
// rebuilt, they compile, and what that compile writes comes back unchanged.
TEST_F(RebuildRoundTripTest, CompiledProgramsWithEdgesInGroupsSurviveRebuildAndCompile) {
  int cases = 0;
  for (unsigned seed : {31u, 32u}) {
    ProgramGenerator gen(seed, true);
    for (int i = 0; i < 125; ++i) {
      const std::string source = gen.Program();
      const std::string first = RebuildAndCompile(source);
      ASSERT_EQ(first.find("rebuild failed"), std::string::npos) << source << first;
      if (first.find("compile state") == 0) continue;
      ++cases;
      ASSERT_EQ(RebuildAndCompile(first), first) << "seed " << seed << " case " << i << "\nsource:\n" << source;
    }
  }
  std::cout << cases << " compiled programs with edges in groups round-tripped\n";
  EXPECT_GT(cases, 220);
}

TEST_F(RebuildRoundTripTest, DrawnLaddersSurviveCompileRebuildAndCompile) {
  int cases = 0;
  for (unsigned seed = 100; seed < 1100; ++seed) {
    doc.DeleteContents();
    LadderDrawer(doc, seed).Draw();
    StringMnemonicSink sink;
    std::string seqPath = MnemonicFilePath(doc);
    fs::remove(seqPath);
    if (RunCompile(doc, sink, prompt) != 1) continue;  // a drawing the compiler refuses
    auto first = ReadFileBytes(seqPath);
    ASSERT_TRUE(first);
    ++cases;
    ASSERT_EQ(RebuildAndCompile(*first), *first) << "seed " << seed;
  }
  std::cout << cases << " drawn ladders compiled and round-tripped\n";
  EXPECT_GT(cases, 500);
}

TEST_F(RebuildRoundTripTest, FreelyDrawnLaddersSurviveCompileRebuildAndCompile) {
  int compiled = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed)
    for (const auto& f : FreelyDrawnFailures(seed, 1000, compiled)) ADD_FAILURE() << f;
  std::cout << compiled << " freely drawn ladders compiled and came back\n";
  EXPECT_GT(compiled, 7000);
}

// The same with edges after the first element of any branch, groups that split off
// after the rail among them, in sheets of 8, 12 and 16 columns.
TEST_F(RebuildRoundTripTest, FreelyDrawnLaddersWithEdgesSurviveCompileRebuildAndCompile) {
  int compiled = 0;
  for (std::uint32_t seed = 25; seed <= 26; ++seed)
    for (const auto& f : FreelyDrawnFailures(seed, 700, compiled, true)) ADD_FAILURE() << f;
  std::cout << compiled << " freely drawn ladders with edges compiled and came back\n";
  EXPECT_GT(compiled, 900);
}

// Files whose sheets need a placement other than the plain one: in narrow sheets the
// plain placement has no room (an outer join in the inner join's column, earlier joins
// left in place, an alternative after a group in the group's column, single joins the
// other way, a second output hung below the rung); elsewhere the compile wrote a
// nesting only a drawing with shared rows or joins on a wire gives.
TEST_F(RebuildRoundTripTest, SheetsThatNeedAnotherPlacementComeBack) {
  struct File {
    int columns;
    const char* seq;
  };
  const File files[] = {
      // the outer join in the column of the inner one
      {8,
       "LD P004 LD NOT P001 AND P005 AND P003 AND NOT P005 LD P002 OR P005 AND LD AND P000 AND P005 LD P004\r\n"
       " OR P005 LD P002 AND P002 OR LD OR P003 AND P002 OR LD OR LD\r\n"
       " OUT NOT PO00\r\n"
       "LD P002\r\n"
       " OUT PO01\r\n"},
      // earlier joins left in place
      {8,
       "LD NOT P005 LD NOT P000 OR P000 LD NOT P005 OR P000 OR LD AND LD\r\n"
       " OUT PO00\r\n"
       " OUT PO01\r\n"
       "LD NOT P001 LD P001 OR NOT P000 LD NOT P005 OR P002 OR P000 OR LD LD P000 AND P001 AND P002\r\n"
       " AND P003 AND NOT P003 AND P005 AND P005 OR LD OR LD\r\n"
       " OUT NOT PO02\r\n"
       " OUT NOT PO03\r\n"},
      // an alternative after a group joining in the group's column
      {8,
       "LD P001 LD P000 AND NOT P000 AND P004 AND NOT P001 LD P005 OR NOT P005 OR P005 AND LD OR LD LD P005\r\n"
       " OR P004 OR P002 OR LD OR NOT P004 LD P005 LD P001 AND NOT P002 AND P001 LD P004 OR P002 OR P004\r\n"
       " OR LD OR P000 OR P003 AND LD OR LD\r\n"
       " OUT NOT PO00\r\n"
       " OUT NOT PO01\r\n"
       "LD NOT P004 OR NOT P001 AND P004 AND NOT P005 LD P005 OR NOT P000 OR NOT P002 AND LD\r\n"
       " OUT NOT PO02\r\n"
       "LD P004\r\n"
       " OUT PO03\r\n"},
      // a second output whose row below the branch point is taken: it goes below the rung
      {8,
       "LD P003\r\n"
       " OUT NOT PO00\r\n"
       "LD P005 OR P000 OR P000 AND NOT P000 LD P001 AND P001 AND NOT P003 OR P000 OR P000 OR LD LD P003\r\n"
       " OR P001 OR P002 LD P001 AND P000 AND P003 OR LD LD P003 OR P003 OR P001 OR LD AND P000 LD P003\r\n"
       " OR NOT P001 OR NOT P001 AND LD LD NOT P003 OR P003 OR NOT P001 OR P005 LD P001 AND NOT P002 OR LD\r\n"
       " AND LD OR LD\r\n"
       " OUT PO01\r\n"
       " OUT PO02\r\n"},
      // one join placed the other way from the rest of its block
      {8,
       "LD P000 LD P002 AND P005 AND NOT P002 LD P000 AND P001 OR LD LD P004 AND P005 AND P002 OR LD OR LD\r\n"
       " LD P005 LD NOT P004 OR P003 OR P004 LD NOT P002 OR P004 OR NOT P003 OR P000 OR LD OR LD LD P003\r\n"
       " LD P002 AND P002 AND P000 AND NOT P000 AND NOT P004 AND P001 OR LD LD P001 LD NOT P004 OR P005\r\n"
       " OR NOT P002 AND LD OR LD OR LD OR LD\r\n"
       " OUT NOT PO01\r\n"},
      // a group then a contact in series, written inside the group: the group's lower
      // alternative shares a row with the group before it
      {8,
       "LD P001 OR NOT P000\r\n"
       " OUT PO00\r\n"
       " OUT PO01\r\n"
       "LD P003 AND P004 AND NOT P000 LD P001 OR P000 OR P002 OR LD LD P001 AND P003 LD NOT P003 OR P000\r\n"
       " OR LD OR LD LD P005 OR P003 OR NOT P005 AND P003 AND LD\r\n"
       " OUT PO02\r\n"
       " OUT PO03\r\n"},
      // the same, with the joins on a wire one column past the last contact
      {16,
       "LD NOT P001 OR P004\r\n"
       " OUT NOT PO00\r\n"
       "LD P000 OR NOT P002 OR P005 AND P001 LD NOT P004 OR P002 LD NOT P004 AND P003 OR LD LD NOT P000\r\n"
       " AND P005 AND P005 OR LD LD P002 OR P002 OR P000 AND NOT P004 AND P001 OR LD OR LD LD P004\r\n"
       " OR NOT P001 AND P005 AND LD\r\n"
       " OUT NOT PO01\r\n"},
      {16,
       "LD P003 OR P005 OR NOT P002 OR P001 OR P000 AND P005 AND P003 AND P000 AND NOT P005 AND P005\r\n"
       " LD NOT P000 OR P003 OR NOT P002 LD P004 OR P003 AND LD AND NOT P004 OR P004 AND P000 AND LD\r\n"
       " OUT PO00\r\n"
       "LD P004 AND P000\r\n"
       " OUT PO01\r\n"
       " OUT PO02\r\n"
       "LD NOT P001 AND NOT P003 AND NOT P004 LD NOT P002 OR NOT P000 AND LD\r\n"
       " OUT PO03\r\n"},
      // joins on a wire, and one of them the other way round
      {8,
       "LD NOT P001 AND P005 AND NOT P003 AND P003 AND P002 AND P004 LD P000 OR P003 OR NOT P004 LD P000\r\n"
       " OR P003 AND LD LD P005 OR NOT P002 OR P005 AND LD OR LD LD P001 OR P000 OR P005 AND P001 AND P003\r\n"
       " OR LD LD P005 OR P003 OR P004 AND P003 OR LD LD NOT P001 LD P001 OR P000 OR P001 AND LD OR LD\r\n"
       " LD P001 AND NOT P002 AND NOT P005 AND P004 AND P001 AND P002 OR LD OR P003\r\n"
       " OUT PO00\r\n"
       " OUT PO01\r\n"
       "LD P005\r\n"
       " OUT PO02\r\n"
       "LD P002\r\n"
       " OUT PO03\r\n"},
      // an OR after an AND LD that a drawing joins a column past the group, at a
      // junction of its own
      {12,
       "LD NOT P003 AND P005 LD P005 AND P005 LD NOT P000 OR P003 AND LD OR P001 AND LD AND P003\r\n"
       " OUT PO00\r\n"
       " OUT NOT PO01\r\n"},
  };
  for (const auto& f : files) {
    doc.ladderColumnCount = f.columns;
    const std::string seq = f.seq;
    EXPECT_EQ(RebuildAndCompile(seq), seq);
  }
}

// The outputs PO00..PO3F a program's .seq text computes for every combination of the
// inputs P000..P005, one scan each.
std::vector<int> OutputsOverAllInputs(CRivo5Doc& doc, const std::string& seq) {
  MnemonicReader reader(doc.RegisterTable(), doc.InstructionTable());
  const MnemonicReadResult read = reader.ReadMnemonicText(seq);
  EXPECT_TRUE(read.Ok()) << seq;
  auto program = std::make_unique<CCompSeq>();
  for (const auto& block : read.blocks)
    for (const auto& m : block.mnemonics) EXPECT_TRUE(program->Assemble(m)) << m.Text();
  ScanEnvironment env;
  std::vector<int> outputs;
  for (std::uint32_t inputs = 0; inputs < 64; ++inputs) {
    for (std::uint32_t i = 0; i < 6; ++i) program->memory.Set(i, (inputs >> i) & 1u);
    program->Scan(20, env);
    for (std::uint32_t o = 0; o < 64; ++o) outputs.push_back(program->memory.Get(0x1600 + o));
  }
  return outputs;
}

// Files from a longer run of freely drawn sheets (seeds 19, 23, 24; with edges, seed 23)
// that come back nested otherwise: written from a drawing the conversion misread or
// could not place an edge of, their rebuilt sheets are read right by the conversion, in
// another order. What holds: the same logic (the inputs stepped through one program, so
// that edges see the same sequence), and the file the rebuilt sheet gives is itself a
// fixed point.
TEST_F(RebuildRoundTripTest, FilesThatComeBackNestedOtherwiseKeepTheirLogicAndThenStay) {
  struct File {
    int columns;
    const char* seq;
  };
  const File files[] = {
      {12,
       "LD NOT P004 AND P002 AND P002\r\n"
       " OUT NOT PO00\r\n"
       "LD P004 LD P002 OR NOT P004 AND NOT P003 AND P002 AND P004 OR P003 OR P001 AND LD AND P002\r\n"
       " OUT PO01\r\n"
       " OUT PO02\r\n"
       "LD P005 OR P003\r\n"
       " OUT PO03\r\n"},
      {16,
       "LD P005 AND P005 AND P004\r\n"
       " OUT NOT PO00\r\n"
       "LD P000 LD P005 OR P004 AND LD AND P002 AND NOT P003 LD P001 OR P004 OR P004 LD P004 OR NOT P005\r\n"
       " AND LD OR LD LD P001 LD P001 LD P004 OR P004 OR P003 OR LD AND LD AND NOT P001 OR LD OR P001\r\n"
       " OUT PO01\r\n"},
      {8,
       "LD NOT P002 AND NOT P000 AND P000 LD P003 OR P001 OR P000 OR LD LD P005 OR P005 OR LD LD NOT P004\r\n"
       " LD P000 OR P005 OR NOT P002 OR LD AND LD AND P002 LD P004 AND P005 LD NOT P003 AND P002 OR LD\r\n"
       " AND P003 LD P001 OR P004 AND LD OR LD LD P004 AND P003 AND P000 AND P002 AND P001 OR P001 OR LD\r\n"
       " OUT PO00\r\n"},
      {16,
       "LD P004 AND P000 EDGE EDGE LD NOT P005 OR P000 AND NOT P000\r\n"
       " EDGE NOT EDGE LD P005 AND P001 LD P000 EDGE EDGE OR LD OR P003 OR LD OR LD LD P001 EDGE LD P004\r\n"
       " EDGE NOT OR LD OR P005 AND P004 AND P004 OR NOT P001 AND LD LD NOT P002 LD P000\r\n"
       " EDGE NOT OR LD AND LD\r\n"
       " OUT PO00\r\n"},
  };
  for (const auto& f : files) {
    doc.ladderColumnCount = f.columns;
    const std::string first = f.seq;
    const std::string second = RebuildAndCompile(first);
    ASSERT_EQ(second.find("compile state"), std::string::npos) << second;
    EXPECT_EQ(OutputsOverAllInputs(doc, second), OutputsOverAllInputs(doc, first)) << second;
    EXPECT_EQ(RebuildAndCompile(second), second);
  }
}

// Files the compiler wrote for ladders whose rebuild once went wrong.
TEST_F(RebuildRoundTripTest, RegressionFilesComeBackUnchanged) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(test::FixturePath("rebuild"))) {
    if (entry.path().extension() != ".seq") continue;
    std::string seq = test::ReadAll(entry.path().string());
    EXPECT_EQ(RebuildAndCompile(seq), seq) << entry.path().filename();
    ++files;
  }
  EXPECT_GT(files, 0);
}

// Files in forms the compiler does not write itself (the logic instructions nest
// otherwise): their rebuilt sheets must compile, and what that compile writes must
// survive the round trip.
TEST_F(RebuildRoundTripTest, OtherFormsRebuildIntoLaddersThatCompile) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(test::FixturePath("rebuild/other_forms"))) {
    if (entry.path().extension() != ".seq") continue;
    const std::string first = RebuildAndCompile(test::ReadAll(entry.path().string()));
    ASSERT_EQ(first.find("compile state"), std::string::npos) << entry.path().filename() << first;
    ASSERT_EQ(first.find("rebuild failed"), std::string::npos) << entry.path().filename() << first;
    EXPECT_EQ(RebuildAndCompile(first), first) << entry.path().filename();
    ++files;
  }
  EXPECT_GT(files, 0);
}


}  // namespace
}  // namespace tavo
