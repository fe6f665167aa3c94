// Requests against the map without a network: the answer comes back on the other end
// of a socket pair, and the block's cells outside the map must never change.
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modbus/RequestHandler.h"

namespace tavo::modbus {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Fill pattern for every cell outside the map; finding anything else there shows a stray write.
constexpr std::int32_t kOutside = 0x5A5A5A5A;

// Coils are addressed by cell index, over 0 to 255 and 4096 to 8191. Registers are two per cell at
// twice the cell index, over cells 256 to 511 and 8192 to 12287. For example, cell 259 is
// registers 518 and 519.
bool InMap(std::uint32_t cell) { return cell < 512 || (cell >= 4096 && cell < 12288); }

// A request frame: MBAP header (transaction 1, protocol 0, length, unit 1) and the PDU.
Bytes Frame(std::uint8_t function, std::vector<std::uint16_t> words, Bytes tail = {}) {
  Bytes pdu{function};
  for (std::uint16_t w : words) {
    pdu.push_back(static_cast<std::uint8_t>(w >> 8));
    pdu.push_back(static_cast<std::uint8_t>(w));
  }
  pdu.insert(pdu.end(), tail.begin(), tail.end());
  // The MBAP length counts the unit byte plus the PDU. A read of two words has a 5-byte PDU, so
  // its length is 6.
  const auto length = static_cast<std::uint16_t>(pdu.size() + 1);
  Bytes frame{0, 1, 0, 0, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), 1};
  frame.insert(frame.end(), pdu.begin(), pdu.end());
  return frame;
}

class Handler : public ::testing::Test {
 protected:
  Handler() {
    // The socket pair stands in for a network. The context is given one end, so the handler's
    // answer can be read from the other end, and no TCP connection is made.
    socketpair(AF_UNIX, SOCK_STREAM, 0, ends_);
    ctx_ = modbus_new_tcp("127.0.0.1", 0);
    modbus_set_socket(ctx_, ends_[0]);
    // Cells in the map start at 0, so each test can check that a write landed exactly where
    // intended.
    for (std::uint32_t i = 0; i < kBlockCells; ++i) block[i] = InMap(i) ? 0 : kOutside;
  }
  ~Handler() override {
    modbus_free(ctx_);
    close(ends_[0]);
    close(ends_[1]);
  }
  // The answer's PDU (function code onward); empty when nothing came back.
  Bytes Send(RequestHandler& handler, const Bytes& frame, Outcome expected = Outcome::Answered) {
    EXPECT_EQ(handler.Handle(ctx_, frame), expected);
    std::uint8_t answer[512];
    // MSG_DONTWAIT returns at once when the handler sent nothing, instead of blocking the test.
    const ssize_t n = recv(ends_[1], answer, sizeof answer, MSG_DONTWAIT);
    // Anything shorter than the 7-byte header plus a function code counts as no answer. Otherwise
    // the header is stripped.
    if (n < 8) return {};
    return Bytes(answer + 7, answer + n);
  }
  void ExpectOutsideUntouched() {
    for (std::uint32_t i = 0; i < kBlockCells; ++i)
      ASSERT_TRUE(InMap(i) || block[i] == kOutside) << "cell " << i;
  }

  std::array<std::int32_t, kBlockCells> block{};

 private:
  int ends_[2]{};
  modbus_t* ctx_ = nullptr;
};

TEST_F(Handler, ReadsAndWritesTheCellsTheMapNames) {
  CycleStatistics stats;
  stats.scans = 70000;
  stats.periodMeanMs = 20.0004;
  RequestHandler handler(block, [&] { return stats; }, false);
  block[4096] = 1;
  block[4098] = 5;  // any value but 0 is a coil that is on
  // Cells 4096 to 4098 hold 1, 0 and 5, which read as bits 1, 0, 1, packed lowest first into one
  // byte.
  EXPECT_EQ(Send(handler, Frame(1, {4096, 3})), (Bytes{1, 1, 0b101}));
  block[256 + 3] = 0x12345678;  // CN03: registers 518 (low) and 519 (high)
  // 0x12345678 comes back low word first: 0x5678 then 0x1234, each word big-endian.
  EXPECT_EQ(Send(handler, Frame(3, {518, 2})), (Bytes{3, 4, 0x56, 0x78, 0x12, 0x34}));

  // The single-coil write sets the cell to 1 and echoes the address and value.
  EXPECT_EQ(Send(handler, Frame(5, {255, 0xFF00})), (Bytes{5, 0, 255, 0xFF, 0}));
  EXPECT_EQ(block[255], 1);
  // Two coils from 8190 with bits 01: cell 8190 gets 1 and 8191 gets 0. The answer echoes the
  // start address 0x1FFE and the count 2.
  EXPECT_EQ(Send(handler, Frame(15, {8190, 2}, {1, 0b01})), (Bytes{15, 0x1F, 0xFE, 0, 2}));
  EXPECT_EQ(block[8190], 1);
  EXPECT_EQ(block[8191], 0);

  // G000 is registers 16384-16385; a write of the high half of G000 and the low half
  // of G001 keeps G000's low half and G001's high half.
  block[8192] = 0x11112222;
  block[8193] = 0x33334444;
  EXPECT_FALSE(Send(handler, Frame(16, {16385, 2}, {4, 0xAA, 0xAA, 0xBB, 0xBB})).empty());
  EXPECT_EQ(static_cast<std::uint32_t>(block[8192]), 0xAAAA2222u);
  EXPECT_EQ(static_cast<std::uint32_t>(block[8193]), 0x3333BBBBu);
  // Register 24575 is 2 × 12287 + 1, the high half of the last cell, so only that half becomes
  // 0xFFFF.
  EXPECT_FALSE(Send(handler, Frame(6, {24575, 0xFFFF})).empty());  // the high half of GFFF
  EXPECT_EQ(static_cast<std::uint32_t>(block[12287]), 0xFFFF0000u);

  // Scans, then the mean period in microseconds, each low word first.
  EXPECT_EQ(Send(handler, Frame(4, {0, 4})), (Bytes{4, 8, 0x11, 0x70, 0, 1, 0x4E, 0x20, 0, 0}));
  ExpectOutsideUntouched();
}

// Every refused request is answered with the function code plus 0x80 and an exception code. Code 2
// means the address lies outside the map, 3 means a bad count, byte count or coil value, and 1
// means a function the handler does not serve.
TEST_F(Handler, RefusesWhatTheMapDoesNotHoldAndChangesNothing) {
  struct {
    const char* what;
    Bytes frame;
    std::uint8_t exception;
  } cases[] = {
      {"coil between CB and L", Frame(5, {256, 0xFF00}), 2},
      {"coils across the end of CB", Frame(15, {255, 2}, {1, 3}), 2},
      {"coils past L", Frame(1, {8191, 2}), 2},
      {"register below CN", Frame(6, {511, 1}), 2},
      {"registers between CN and G", Frame(16, {1023, 2}, {4, 1, 1, 1, 1}), 2},
      {"register past G", Frame(3, {24575, 2}), 2},
      {"input past the statistics", Frame(4, {13, 2}), 2},
      {"no coils", Frame(1, {0, 0}), 3},
      {"too many registers", Frame(3, {16384, 126}), 3},
      {"byte count not matching the coils", Frame(15, {0, 9}, {1, 0xFF}), 3},
      {"byte count not matching the registers", Frame(16, {512, 2}, {2, 1, 1}), 3},
      {"coil value neither on nor off", Frame(5, {0, 0x1234}), 3},
      {"discrete inputs", Frame(2, {0, 1}), 1},
      {"report server id", Frame(17, {}), 1},
      {"write and read registers", Frame(23, {512, 1, 512, 1}, {2, 1, 1}), 1},
  };
  // No statistics source is given, since none of these cases may reach the statistics.
  RequestHandler handler(block, {}, false);
  for (const auto& c : cases) {
    const Bytes answer = Send(handler, c.frame);
    ASSERT_EQ(answer.size(), 2u) << c.what;
    EXPECT_EQ(answer[0], c.frame[7] | 0x80) << c.what;
    EXPECT_EQ(answer[1], c.exception) << c.what;
  }
  // Refused requests must leave the mapped cells at 0 as well.
  for (std::uint32_t i = 0; i < kBlockCells; ++i)
    ASSERT_TRUE(!InMap(i) || block[i] == 0) << "cell " << i;
  ExpectOutsideUntouched();
}

TEST_F(Handler, ReadOnlyRefusesEveryWriteAndStillReads) {
  // With read-only set, each write function is refused with exception 1, including writes to cells
  // that would otherwise be writable.
  RequestHandler handler(block, {}, true);
  for (const Bytes& write : {Frame(5, {0, 0xFF00}), Frame(15, {4096, 1}, {1, 1}), Frame(6, {512, 1}),
                             Frame(16, {16384, 1}, {2, 0, 1})})
    EXPECT_EQ(Send(handler, write), (Bytes{static_cast<std::uint8_t>(write[7] | 0x80), 1}));
  block[0] = 1;
  EXPECT_EQ(Send(handler, Frame(1, {0, 1})), (Bytes{1, 1, 1}));
  // The loop starts at 1 because cell 0 was set by the test itself.
  for (std::uint32_t i = 1; i < 12288; ++i)
    ASSERT_TRUE(!InMap(i) || block[i] == 0) << "cell " << i;
}

// These frames are malformed beyond an exception answer: too short, protocol 1, a length field not
// matching, one trailing byte, a read missing its quantity, and a write whose byte count exceeds
// its data. Each makes the handler return Close and send nothing.
TEST_F(Handler, MalformedFramesCloseTheConnectionUnanswered) {
  Bytes wrongProtocol = Frame(1, {0, 1});
  wrongProtocol[3] = 1;
  Bytes wrongLength = Frame(1, {0, 1});
  wrongLength[5] = 9;
  Bytes trailing = Frame(1, {0, 1}, {0});
  // The length is made to match the frame, so only the extra PDU byte is wrong.
  trailing[5] = static_cast<std::uint8_t>(trailing.size() - 6);
  RequestHandler handler(block, {}, false);
  for (const Bytes& frame : {Bytes{0, 1, 0, 0, 0, 1, 1}, wrongProtocol, wrongLength, trailing, Frame(3, {512}),
                             Frame(16, {512, 1}, {2, 1})})
    EXPECT_TRUE(Send(handler, frame, Outcome::Close).empty());
  ExpectOutsideUntouched();
}

}  // namespace
}  // namespace tavo::modbus
