// The scan executed over hand-built code words: rungs, edges, timers, counters,
// arithmetic, shifts, jumps and the requests to the machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "support/TestSupport.h"
#include "runtime/CCompSeq.h"
#include "runtime/ScanEnvironment.h"

namespace tavo {
namespace {

// Values are the code words the executor decodes. 20 is left unassigned, and
// SkipsUnknownWordsAndStopsAtEnd feeds it in as an unknown word. ScanThreadTest writes LD=1,
// OUT=11, TIM=15 and MOV=25 as bare numbers, so these values must stay in step with it.
enum Op : std::uint32_t {
  LD = 1, LDN, AND, ANDN, OR, ORN, ANDLD, ORLD, EDGE, EDGEN, OUT, OUTN, KEEP, KEEPN, TIM, CNT, RESET, END, LBL,
  ADD = 21, SUB, MUL, DIV, MOV, CEQ, CGT, CLT, CGE, CLE, BCD, BIN, ABS, ASR, ASL, LSR, LSL, NEG, NOT, SQR, ROR, ROL,
  JMP, SDN, BEP
};

// Each helper adds a family base to a register number, so HT(1) is 0x1101 and N(2) is 0x2002.
// ParseRegisterName yields the same bases, for example 0x1405 for PS05 and 0x2000 for N0.
constexpr std::uint32_t P(std::uint32_t n) { return n; }
constexpr std::uint32_t HT(std::uint32_t n) { return 0x1100 + n; }
constexpr std::uint32_t HC(std::uint32_t n) { return 0x1200 + n; }
constexpr std::uint32_t PS(std::uint32_t n) { return 0x1400 + n; }
constexpr std::uint32_t N(std::uint32_t n) { return 0x2000 + n; }
// A data operand is a tag word followed by either a register address or the constant itself.
// Destinations and shifted registers are bare addresses with no tag.
constexpr std::uint32_t kReg = kRegisterOperandTag;
constexpr std::uint32_t kConst = kConstantOperandTag;
// Reinterprets a signed value as a code word, so C(-1) is 0xFFFFFFFF. Negative constants such as
// the -1 divisor reach the executor this way.
constexpr std::uint32_t C(std::int32_t v) { return static_cast<std::uint32_t>(v); }
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class Executor : public ::testing::Test {
 protected:
  // PrepareRun must follow every change of code, because it sets up the run state. For example,
  // PS04 already reads 1 before the first scan.
  void Load(std::vector<std::uint32_t> code) {
    seq.code = std::move(code);
    seq.PrepareRun(env);
  }
  // Sets the given registers, then scans.
  void ScanWith(std::initializer_list<std::pair<std::uint32_t, std::int32_t>> inputs, std::uint32_t elapsed = 20) {
    for (auto [a, v] : inputs) seq.memory.Set(a, v);
    seq.Scan(elapsed, env);
  }
  // Reads the raw memory cell. For HT and HC addresses this is the contact bit, not the remaining
  // time or the count.
  std::int32_t M(std::uint32_t a) const { return seq.memory.Get(a); }

  CCompSeq seq;
  test::RecordingSystemActions actions;
  // Every PrepareRun and Scan gets the recording actions through env. SDN writes
  // env.shutdownRequest, and the tests read it back.
  ScanEnvironment env{nullptr, &actions, 0};
};

TEST_F(Executor, RungsAndBlockStack) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> code;
    // In "new rung", an ANDLD that joined the two rungs would give 0 AND 1 = 0, so the expected 1
    // shows the stack was restarted. In "keep not", the later KEEPN with P001 = 1 wins over KEEP.
    std::int32_t p0, p1;
    std::int32_t p2;
  } cases[] = {
      {"and ld", {LD, P(0), LD, P(1), ANDLD, OUT, P(2)}, 1, 0, 0},
      {"and ld on", {LD, P(0), LD, P(1), ANDLD, OUT, P(2)}, 1, 1, 1},
      {"or ld", {LD, P(0), LD, P(1), ORLD, OUT, P(2)}, 1, 0, 1},
      {"not forms", {LDN, P(0), ORN, P(1), OUT, P(2)}, 1, 0, 1},
      {"and not", {LD, P(0), ANDN, P(1), OUTN, P(2)}, 1, 1, 1},
      // A new rung after OUT: the stack holds one value, AND LD does nothing.
      {"new rung", {LD, P(0), OUT, P(5), LD, P(1), ANDLD, OUT, P(2)}, 0, 1, 1},
      // Every instruction that ends a rung starts the next one afresh, shifts, JMP,
      // SDN and BEP included: the stack holds one value, AND LD does nothing.
      {"shift ends rung", {LD, P(0), ASL, N(0), kConst, 1, LD, P(1), ANDLD, OUT, P(2)}, 0, 1, 1},
      {"bep ends rung", {LD, P(0), BEP, kConst, 0, LD, P(1), ANDLD, OUT, P(2)}, 0, 1, 1},
      {"jump ends rung", {LD, P(0), JMP, 3, LD, P(1), ANDLD, OUT, P(2)}, 0, 1, 1},
      {"keep", {LD, P(0), KEEP, P(2), LD, P(1), KEEPN, P(2)}, 1, 0, 1},
      {"keep not", {LD, P(0), KEEP, P(2), LD, P(1), KEEPN, P(2)}, 1, 1, 0},
  };
  for (const auto& c : cases) {
    Load(c.code);
    ScanWith({{P(0), c.p0}, {P(1), c.p1}});
    EXPECT_EQ(M(P(2)), c.p2) << c.what;
  }
}

// Each EDGE keeps in an edge cell the value it saw in the previous scan, so a check needs a run of
// scans. With inputs 0, 1, 1, 0, EDGE gives 1 only in scan 2 and EDGEN only in scan 4.
TEST_F(Executor, EdgesOverFourScans) {
  const std::int32_t input[] = {0, 1, 1, 0};
  struct {
    Op op;
    std::int32_t expected[4];
  } cases[] = {{EDGE, {0, 1, 0, 0}}, {EDGEN, {0, 0, 0, 1}}};
  for (const auto& c : cases) {
    // EDGE and EDGEN take no operand; they transform the rung value and hand it on to OUT.
    Load({LD, P(0), c.op, OUT, P(1)});
    for (int k = 0; k < 4; ++k) {
      ScanWith({{P(0), input[k]}});
      EXPECT_EQ(M(P(1)), c.expected[k]) << "op " << c.op << " scan " << k + 1;
    }
  }
}

TEST_F(Executor, EdgeAndStackLimits) {
  // 255 edges on a first rung use up the edge cells; the next one passes its value on.
  std::vector<std::uint32_t> code{LD, PS(1)};
  for (int k = 0; k < 255; ++k) code.push_back(EDGE);
  code.insert(code.end(), {OUT, P(9), LD, P(0), EDGE, OUT, P(1)});
  Load(code);
  // A working edge would give 0 on the second scan with P000 held at 1. The 1 therefore shows that
  // the 256th EDGE had no cell and passed its input straight on.
  ScanWith({{P(0), 1}});
  ScanWith({{P(0), 1}});
  EXPECT_EQ(M(P(1)), 1);

  // 301 LDs push 301 values of 1. P001 is preset to 0, so a 1 shows that ANDLD and OUT still ran
  // after the deep push.
  std::vector<std::uint32_t> deep{LD, P(0)};
  for (int k = 0; k < 300; ++k) deep.insert(deep.end(), {LD, P(0)});
  deep.insert(deep.end(), {ANDLD, OUT, P(1)});
  Load(deep);
  ScanWith({{P(0), 1}, {P(1), 0}});
  EXPECT_EQ(M(P(1)), 1);  // no overrun: values beyond the stack were not stored
}

// Edge cells are handed out to EDGEs in the order they run, not by their place in the code. A
// taken jump therefore shifts later EDGEs onto earlier cells.
TEST_F(Executor, JumpSkipsCodeAndShiftsTheEdgeCells) {
  // 0: LD P000  2: EDGE  3: OUT P010  5: LD P001  7: JMP ->14  9: LD P002  11: EDGE
  // 12: OUT P011  14: LBL 15  16: LD P003  18: EDGE  19: OUT P012
  Load({LD, P(0), EDGE, OUT, P(0x10), LD, P(1), JMP, 15, LD, P(2), EDGE, OUT, P(0x11), LBL, 15, LD, P(3), EDGE,
        OUT, P(0x12)});
  // The jump is not taken here, so the second EDGE sees P002 rise from 0 to 1 and writes 1 to
  // P011.
  ScanWith({{P(1), 0}, {P(2), 1}, {P(3), 0}});
  EXPECT_EQ(M(P(0x11)), 1);
  // Jump taken: the third EDGE takes the second cell, which saw P002 = 1.
  ScanWith({{P(1), 1}, {P(2), 0}, {P(3), 1}});
  EXPECT_EQ(M(P(0x11)), 1) << "skipped code keeps its output";
  // P003 is 1, but the borrowed cell already held 1, so no rising edge is seen.
  EXPECT_EQ(M(P(0x12)), 0);
}

TEST_F(Executor, JumpsBackwardOrToThemselvesAreNotTaken) {
  // 0: LBL 1  2: LD P000  4: JMP 1 (backward)  6: JMP 7 (own word)  8: LD P000 10: OUT P001
  Load({LBL, 1, LD, P(0), JMP, 1, JMP, 7, LD, P(0), OUT, P(1)});
  // Both jumps have P000 = 1 as their condition yet fall through, so the last rung copies 1 to
  // P001.
  ScanWith({{P(0), 1}});
  EXPECT_EQ(M(P(1)), 1);
}

TEST_F(Executor, TimerTurnsOnInTheFiftyFirstScanAndResetsWhenOff) {
  // A set value of 10 loads 1000 ms, so the constant counts in 100 ms units. The first scan only
  // loads, and the next 50 scans of 20 ms bring the timer to 0 in scan 51.
  Load({LD, P(0), TIM, HT(0), kConst, 10, LD, HT(0), OUT, P(1)});
  for (int k = 1; k <= 50; ++k) {
    ScanWith({{P(0), 1}});
    ASSERT_EQ(M(HT(0)), 0) << "scan " << k;
  }
  ScanWith({{P(0), 1}});
  EXPECT_EQ(M(HT(0)), 1);
  EXPECT_EQ(M(P(1)), 1);
  // Once HT00 has run out, ReadRegister reports 0 as its data while the memory cell holds contact
  // 1.
  EXPECT_EQ(seq.ReadRegister("HT00").data, 0);
  ScanWith({{P(0), 0}});
  EXPECT_EQ(M(HT(0)), 0);
  // Turning the condition off drops the contact and reloads the full 1000 ms.
  EXPECT_EQ(seq.timerRemaining[0], 1000u);
}

TEST_F(Executor, TimerTakesTheRealElapsedTimeAndSetValueZeroIsAtOnce) {
  // HT01 takes its set value from N000, where 1 means 100 ms. HT02's set value of 0 turns it on in
  // the very scan that loads it.
  Load({LD, P(0), TIM, HT(1), kReg, N(0), LD, P(0), TIM, HT(2), kConst, 0});
  ScanWith({{P(0), 1}, {N(0), 1}});  // loads 100 ms
  EXPECT_EQ(M(HT(2)), 1);
  // The first 55 ms scan brings 100 down to 45, and the second uses up the rest, turning the
  // contact on.
  ScanWith({}, 55);
  EXPECT_EQ(seq.timerRemaining[1], 45u);
  EXPECT_EQ(M(HT(1)), 0);
  ScanWith({}, 55);
  EXPECT_EQ(M(HT(1)), 1);
}

TEST_F(Executor, CounterCountsDownToTheThirdEdge) {
  // LD count, LD reset, CNT HC00 3, LD HC00, OUT P010
  Load({LD, P(0), LD, P(1), CNT, HC(0), kConst, 3, LD, HC(0), OUT, P(0x10)});
  // The first scan loads 3. Rising edges in scans 2, 4 and 6 count it down 2, 1, 0, and the
  // contact turns on at 0 in scan 6. The edge in scan 8 leaves the value at 0.
  const std::int32_t pulses[] = {0, 1, 0, 1, 0, 1, 0, 1};
  const std::int32_t contact[] = {0, 0, 0, 0, 0, 1, 1, 1};
  for (int k = 0; k < 8; ++k) {
    ScanWith({{P(0), pulses[k]}});
    EXPECT_EQ(M(HC(0)), contact[k]) << "scan " << k + 1;
  }
  EXPECT_EQ(seq.counterValue[0], 0);
  ScanWith({{P(0), 0}, {P(1), 1}});  // reset reloads
  EXPECT_EQ(M(HC(0)), 0);
  // Reset with P001 = 1 reloads the set value 3 and drops the contact.
  EXPECT_EQ(seq.counterValue[0], 3);
}

// A count input already on in the first scan leaves the counter unloaded at 0. An unloaded 0
// neither counts nor turns the contact on.
TEST_F(Executor, CounterWithCountOnInTheFirstScanIsNotLoaded) {
  Load({LD, P(0), LD, P(1), CNT, HC(0), kConst, 2});
  ScanWith({{P(0), 1}});
  ScanWith({{P(0), 0}});
  ScanWith({{P(0), 1}});
  EXPECT_EQ(seq.counterValue[0], 0);
  EXPECT_EQ(M(HC(0)), 0);
  // Reset together with a count edge: reloaded, then counted.
  ScanWith({{P(0), 0}, {P(1), 0}});
  ScanWith({{P(0), 1}, {P(1), 1}});
  EXPECT_EQ(seq.counterValue[0], 1);
}

TEST_F(Executor, DataInstructions) {
  struct Case {
    const char* what;
    Op op;
    std::int32_t x, y;
    std::int32_t before;
    // ADD to DIV read X from N001 and Y as a constant; the rest read only N001; all write N002,
    // which is preset so a kept destination shows. 65536 × 65537 = 2^32 + 65536, whose low 32 bits
    // are 65536. BIN weights the digit A as ten: 1 × 10 + 10 = 20.
    std::int32_t expected;
  } cases[] = {
      {"add", ADD, 2, 3, 0, 5},
      {"add wraps", ADD, std::numeric_limits<std::int32_t>::max(), 1, 0, kMin},
      {"sub wraps", SUB, kMin, 1, 0, std::numeric_limits<std::int32_t>::max()},
      {"mul low bits", MUL, 65536, 65537, 0, 65536},
      {"div truncates", DIV, -7, 2, 0, -3},
      {"div by zero keeps", DIV, 5, 0, 42, 42},
      {"div min by -1", DIV, kMin, -1, 0, kMin},
      {"mov", MOV, -9, 0, 0, -9},
      {"bcd", BCD, 1234, 0, 0, 0x1234},
      {"bcd max", BCD, 99999999, 0, 0, static_cast<std::int32_t>(0x99999999u)},
      {"bcd negative", BCD, -5, 0, 7, 0},
      {"bcd zero", BCD, 0, 0, 7, 0},
      {"bin", BIN, 0x12, 0, 0, 12},
      {"bin non-decimal digit", BIN, 0x1A, 0, 0, 20},
      {"bin too big", BIN, static_cast<std::int32_t>(0x9999999Au), 0, 7, 0},
      {"abs", ABS, 5, 0, 0, 5},
      {"abs negative", ABS, -5, 0, 0, 5},
      {"abs min", ABS, kMin, 0, 0, kMin},
      {"neg", NEG, 5, 0, 0, -5},
      {"neg min", NEG, kMin, 0, 0, kMin},
      {"not", NOT, 0, 0, 0, -1},
      {"sqr", SQR, 17, 0, 0, 4},
      {"sqr zero keeps", SQR, 0, 0, 9, 9},
      {"sqr negative keeps", SQR, -4, 0, 9, 9},
  };
  for (const auto& c : cases) {
    // This relies on ADD to DIV being consecutive values in Op.
    bool binary = c.op >= ADD && c.op <= DIV;
    std::vector<std::uint32_t> code{LD, P(0), c.op, kReg, N(1)};
    if (binary) code.insert(code.end(), {kConst, C(c.y)});
    code.push_back(N(2));
    Load(code);
    ScanWith({{P(0), 1}, {N(1), c.x}, {N(2), c.before}});
    EXPECT_EQ(M(N(2)), c.expected) << c.what;
    // With the condition off, the 11 just written to N002 must survive, so each instruction acts
    // only while its rung is on.
    ScanWith({{P(0), 0}, {N(2), 11}});
    EXPECT_EQ(M(N(2)), 11) << c.what << ": off condition writes nothing";
  }
}

TEST_F(Executor, ComparesWriteTheirBit) {
  struct Case {
    Op op;
    std::int32_t x, y, expected;
  } cases[] = {{CEQ, 3, 3, 1}, {CEQ, 3, 4, 0}, {CGT, 4, 3, 1}, {CGT, 3, 3, 0}, {CLT, -1, 0, 1},
               {CGE, 3, 3, 1}, {CGE, 2, 3, 0}, {CLE, 3, 3, 1}, {CLE, 4, 3, 0}};
  for (const auto& c : cases) {
    // 0x1603 lies in the PO family. It is preset to 7 so that a written 0 can be seen.
    Load({LD, P(0), c.op, kConst, C(c.x), kConst, C(c.y), 0x1603});
    ScanWith({{P(0), 1}, {0x1603, 7}});
    EXPECT_EQ(M(0x1603), c.expected) << "op " << c.op << " " << c.x << " " << c.y;
  }
}

TEST_F(Executor, ShiftsAndRotations) {
  struct Case {
    const char* what;
    Op op;
    // A count of 33 acts as 1 for ASL and ROR. LSR of -8 (0xFFFFFFF8) by 28 leaves 0xF = 15. ROR
    // of 1 by 1 moves the low bit into the sign bit, giving kMin.
    std::int32_t value, count, expected;
  } cases[] = {
      {"asl 33 shifts by 1", ASL, 3, 33, 6},
      {"lsl", LSL, 1, 31, kMin},
      {"asr keeps sign", ASR, -8, 1, -4},
      {"lsr enters zeros", LSR, -8, 28, 15},
      {"ror 1 by 1", ROR, 1, 1, kMin},
      {"ror 33", ROR, 1, 33, kMin},
      {"ror 0 keeps", ROR, 1, 0, 1},
      {"ror negative keeps", ROR, 1, -1, 1},
      {"rol", ROL, kMin, 1, 1},
  };
  for (const auto& c : cases) {
    // A shift names its register bare and changes it in place; the count is a tagged operand.
    Load({LD, P(0), c.op, N(0), kConst, C(c.count)});
    ScanWith({{P(0), 1}, {N(0), c.value}});
    EXPECT_EQ(M(N(0)), c.expected) << c.what;
  }
}

TEST_F(Executor, ShutdownRequestEndsTheScan) {
  // SDN 2 records its request in env and ends the scan, so the later rung on PS00 = 1 never writes
  // P001.
  Load({LD, P(0), SDN, kConst, 2, LD, PS(0), OUT, P(1)});
  ScanWith({{P(0), 1}});
  EXPECT_EQ(env.shutdownRequest, 2);
  EXPECT_EQ(M(P(1)), 0) << "nothing after SDN runs";
  EXPECT_EQ(actions.shutdowns, 0) << "only request 1 shuts down";
  EXPECT_EQ(M(PS(4)), 0) << "the scan still finishes its special bits";
  ScanWith({{P(0), 0}});
  // The request is cleared at the next scan, which runs to its end with the condition off.
  EXPECT_EQ(env.shutdownRequest, 0);
  EXPECT_EQ(M(P(1)), 1);

  Load({LD, P(0), SDN, kConst, 1});
  ScanWith({{P(0), 1}});
  EXPECT_EQ(actions.shutdowns, 1);
}

// BEP picks its sound by value: 0 sounds nothing; 1, 7 and -2 give Simple; 3 gives Exclamation; 6
// gives Default. The second scan, with the condition off, must add no sound.
TEST_F(Executor, SoundsByValue) {
  struct Case {
    std::int32_t value;
    std::vector<BeepKind> expected;
  } cases[] = {{0, {}}, {1, {BeepKind::Simple}}, {3, {BeepKind::Exclamation}}, {6, {BeepKind::Default}},
               {7, {BeepKind::Simple}}, {-2, {BeepKind::Simple}}};
  for (const auto& c : cases) {
    // Recorded beeps pile up across cases, so they are cleared for each one.
    actions.beeps.clear();
    Load({LD, P(0), BEP, kConst, C(c.value)});
    ScanWith({{P(0), 1}});
    ScanWith({{P(0), 0}});
    EXPECT_EQ(actions.beeps, c.expected) << c.value;
  }
}

TEST_F(Executor, SkipsUnknownWordsAndStopsAtEnd) {
  // Words 0, -1, 20 and 99 are not instructions and are stepped over one at a time. END stops the
  // scan, so PS00 = 1 reaches P001 but never P002.
  Load({0, C(-1), 20, 99, LD, PS(0), OUT, P(1), END, LD, PS(0), OUT, P(2)});
  ScanWith({});
  EXPECT_EQ(M(P(1)), 1);
  EXPECT_EQ(M(P(2)), 0);
}

TEST_F(Executor, SpecialBitsAcrossScans) {
  Load({});
  // PS04 is already 1 after PrepareRun, even with no code.
  EXPECT_EQ(M(PS(4)), 1);
  struct {
    std::int32_t ps02, ps03, ps04, ps05;
  } expected[] = {{0, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
  // PS04 reads 1 and PS05 0 during the first scan only.
  Load({LD, PS(4), OUT, P(4), LD, PS(5), OUT, P(5), LD, PS(2), OUT, P(2), LD, PS(3), OUT, P(3)});
  // P002 to P005 show the special bits as the program read them during scan k; the PS cells show
  // them after the scan. PS02 and PS03 alternate as opposites, and PS04 and PS05 swap after the
  // first scan.
  for (int k = 0; k < 3; ++k) {
    ScanWith({});
    EXPECT_EQ(M(P(2)), expected[k].ps02) << k;
    EXPECT_EQ(M(P(3)), expected[k].ps03) << k;
    EXPECT_EQ(M(P(4)), k == 0 ? 1 : 0) << k;
    EXPECT_EQ(M(P(5)), k == 0 ? 0 : 1) << k;
    EXPECT_EQ(M(PS(4)), expected[k].ps04);
    EXPECT_EQ(M(PS(5)), expected[k].ps05);
  }
  EXPECT_EQ(M(PS(0)), 1);
  EXPECT_EQ(M(PS(1)), 0);
}

TEST_F(Executor, RunStartAndEndClearAllButRetained) {
  // FinishRun clears P001 and the timer's remaining time. It keeps R001 (0x5001) and the cell
  // 0x6005 in the M range, which was set after PrepareRun.
  Load({LD, PS(0), OUT, 0x5001, LD, PS(0), OUT, P(1), LD, PS(0), TIM, HT(0), kConst, 5});
  seq.memory.Set(0x6005, 77);
  ScanWith({});
  seq.FinishRun(env);
  EXPECT_EQ(M(P(1)), 0);
  EXPECT_EQ(M(0x5001), 1);
  EXPECT_EQ(M(0x6005), 77);
  EXPECT_EQ(seq.timerRemaining[0], 0u);
}

}  // namespace
}  // namespace tavo
