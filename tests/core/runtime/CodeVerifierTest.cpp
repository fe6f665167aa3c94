#include <gtest/gtest.h>

#include <memory>

#include "runtime/CCompSeq.h"

namespace tavo {
namespace {

using Words = std::vector<std::uint32_t>;

std::optional<std::string> Verify(const Words& code) {
  auto seq = std::make_unique<CCompSeq>();
  seq->code = code;
  return seq->VerifyCode();
}

constexpr std::uint32_t R = 0x10000;  // register value tag
constexpr std::uint32_t K = 0x20000;  // constant value tag

TEST(CodeVerifier, AcceptsWhatTheExecutorCanRun) {
  const Words cases[] = {
      {},
      {0, 20, 0xFFFFFFFF, 46, 7, 8},                       // skipped words and operand-less codes
      {1, 0x17FF, 11, 0x5FFF, 13, 0x30FF},                 // bit addresses in bit families
      {15, 0x11FF, K, 0xFFFFFFFF, 16, 0x1200, R, 0x6FFF},  // timer, counter
      {21, R, 0x1300, K, 5, 0x18FF},                       // ADD with PN, CN
      {26, K, 1, K, 2, 0x5000},                            // a compare may set R000
      {35, 0x2000, K, 40},                                 // ASL
      {43, 1},                                             // an unresolved jump is never taken
      {19, 1, 43, 1},                                      // a backward jump is never taken
      {43, 3, 19, 3},                                      // forward to a label at the end
      {43, 3, 19, 3, 18},                                  // forward to a label before END
      {44, K, 1, 45, R, 0x2000},                           // SDN, BEP
  };
  for (const auto& c : cases) EXPECT_EQ(Verify(c), std::nullopt) << ::testing::PrintToString(c);
}

TEST(CodeVerifier, RejectsWithTheWordIndexAndTheReason) {
  struct {
    Words code;
    const char* reason;
  } cases[] = {
      {{1}, "word 0 (LD): operand words missing"},
      {{7, 21, R, 0x2000, K, 5}, "word 1 (ADD): operand words missing"},
      {{1, 0x7000}, "address 7000h is outside the register memory"},
      {{1, 0x1900}, "address 1900h is not a bit register"},  // the gap between CN and N
      {{11, 0x2000}, "address 2000h is not a bit register"},
      {{15, 0x1000, K, 5}, "word 0 (TIM): timer operand 1000h is not in HT"},
      {{16, 0x1100, K, 5}, "word 0 (CNT): counter operand 1100h is not in HC"},
      {{15, 0x1100, R, 0x5000}, "address 5000h is not a data register"},
      {{25, 0x30000, 1, 0x2000}, "value tag 30000h is neither 10000h nor 20000h"},
      {{25, R, 0x7000, 0x2000}, "address 7000h is outside"},
      {{25, K, 1, 0x5000}, "address 5000h is not a data register"},
      {{34, 0xFFFFFFFF, K, 1}, "outside the register memory"},
      {{26, K, 1, K, 2, 0x2000}, "word 0 (CEQ): address 2000h is not a bit register"},
      {{43, 2}, "word 0 (JMP): jump target 2 is outside the code"},
      {{1, 0, 43, 0xFFFFFFFF}, "word 2 (JMP): jump target 4294967295 is outside the code"},
      // Going on at word 4 would run the constant 1 as LD without its operand.
      {{43, 3, 44, K, 1}, "word 0 (JMP): jump target 3 is not followed by an instruction"},
  };
  for (const auto& c : cases) {
    auto why = Verify(c.code);
    ASSERT_TRUE(why.has_value()) << ::testing::PrintToString(c.code);
    EXPECT_NE(why->find(c.reason), std::string::npos) << *why;
  }
}

// Each EDGE and EDGE NOT has a memory cell of its own; one more would fire every scan.
TEST(CodeVerifier, AcceptsAsManyEdgesAsThereAreEdgeCellsAndNoMore) {
  Words code{1, 0};
  for (size_t k = 0; k < kEdgeCells; ++k) code.push_back(k % 2 == 0 ? 9 : 10);
  code.insert(code.end(), {11, 0x100});
  EXPECT_EQ(Verify(code), std::nullopt);
  code.insert(code.end() - 2, 10);
  const auto why = Verify(code);
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("word 257 (EDGE NOT): more than 255 EDGE instructions"), std::string::npos) << *why;
}

}  // namespace
}  // namespace tavo
