/*
 * Handle decodes a frame and checks it in order: well-formed, function served and allowed, count
 * valid, address inside the map. It then dispatches to Coils, Holding or Statistics. Each of these
 * fills the member buffers bits_ or registers_ from the block, points a local mapping at them with
 * its start set to the request's first address, and lets modbus_reply build the answer. For a
 * write, libmodbus stores the new values into those same buffers, and they are copied into the
 * block afterwards. The buffers are members, so one handler serves one request at a time.
 */
#include "modbus/RequestHandler.h"

#include <atomic>
#include <optional>

namespace tavo::modbus {
namespace {

// The MBAP header before the function code.
constexpr std::size_t kHeader = 7;

// Sets one 16-bit half of a cell, keeping the other half whatever the scan or another
// program writes meanwhile.
void StoreHalf(std::int32_t& cell, bool high, std::uint16_t value) {
  // A compare-exchange loop: if another writer changed the cell, old is refreshed and the merge
  // retried. With cell 0x12345678, a high half of 0xABCD gives 0xABCD5678.
  std::atomic_ref<std::int32_t> ref(cell);
  std::int32_t old = ref.load(std::memory_order_relaxed);
  for (;;) {
    auto bits = static_cast<std::uint32_t>(old);
    bits = high ? (bits & 0x0000FFFFu) | (std::uint32_t{value} << 16) : (bits & 0xFFFF0000u) | value;
    if (ref.compare_exchange_weak(old, static_cast<std::int32_t>(bits), std::memory_order_relaxed)) return;
  }
}

std::uint16_t Word(std::span<const std::uint8_t> frame, std::size_t at) {
  return static_cast<std::uint16_t>(MODBUS_GET_INT16_FROM_INT8(frame.data(), at));
}

// The request's parts after the function code, as far as the frame's own length
// fields agree with its size; nothing when they do not (the frame is malformed).
struct Request {
  int function;
  std::uint32_t first;
  std::uint32_t count;  // 1 for the single writes
  bool write;
};

bool IsWrite(int function) {
  return function == MODBUS_FC_WRITE_SINGLE_COIL || function == MODBUS_FC_WRITE_SINGLE_REGISTER ||
         function == MODBUS_FC_WRITE_MULTIPLE_COILS || function == MODBUS_FC_WRITE_MULTIPLE_REGISTERS;
}

bool IsServed(int function) {
  return IsWrite(function) || function == MODBUS_FC_READ_COILS || function == MODBUS_FC_READ_HOLDING_REGISTERS ||
         function == MODBUS_FC_READ_INPUT_REGISTERS;
}

std::optional<Request> Decode(std::span<const std::uint8_t> frame) {
  if (frame.size() < kHeader + 1 || frame.size() > MODBUS_TCP_MAX_ADU_LENGTH) return std::nullopt;
  // The protocol id must be 0, and the length field must count the bytes after it: a 12-byte frame
  // carries 6.
  if (Word(frame, 2) != 0 || Word(frame, 4) != frame.size() - 6) return std::nullopt;  // protocol, length
  const int function = frame[kHeader];
  const std::size_t pdu = frame.size() - kHeader;
  // An unserved function decodes without address or count, so Handle answers it with an exception
  // instead of closing.
  if (!IsServed(function)) return Request{function, 0, 0, false};
  // The PDU length includes the function code: code, two address bytes and two count or value
  // bytes make 5.
  if (pdu < 5) return std::nullopt;
  const std::uint32_t first = Word(frame, kHeader + 1);
  if (function == MODBUS_FC_WRITE_SINGLE_COIL || function == MODBUS_FC_WRITE_SINGLE_REGISTER)
    return pdu == 5 ? std::optional<Request>(Request{function, first, 1, true}) : std::nullopt;
  const std::uint32_t count = Word(frame, kHeader + 3);
  if (!IsWrite(function)) return pdu == 5 ? std::optional<Request>(Request{function, first, count, false}) : std::nullopt;
  // The byte count must match the data that follows: two registers carry byte count 4, so the PDU
  // is 10 bytes.
  if (pdu < 6 || pdu != 6u + frame[kHeader + 5]) return std::nullopt;
  return Request{function, first, count, true};
}

// The count a function allows and the byte count its values take.
bool CountAllowed(const Request& r, std::span<const std::uint8_t> frame) {
  switch (r.function) {
    case MODBUS_FC_READ_COILS: return r.count >= 1 && r.count <= MODBUS_MAX_READ_BITS;
    case MODBUS_FC_READ_HOLDING_REGISTERS:
    case MODBUS_FC_READ_INPUT_REGISTERS: return r.count >= 1 && r.count <= MODBUS_MAX_READ_REGISTERS;
    case MODBUS_FC_WRITE_MULTIPLE_COILS:
      // Coils pack eight to a byte: 10 coils need (10 + 7) / 8 = 2 bytes.
      return r.count >= 1 && r.count <= MODBUS_MAX_WRITE_BITS && frame[kHeader + 5] == (r.count + 7) / 8;
    case MODBUS_FC_WRITE_MULTIPLE_REGISTERS:
      return r.count >= 1 && r.count <= MODBUS_MAX_WRITE_REGISTERS && frame[kHeader + 5] == 2 * r.count;
    case MODBUS_FC_WRITE_SINGLE_COIL: {
      const std::uint16_t v = Word(frame, kHeader + 3);
      return v == 0xFF00 || v == 0x0000;
    }
    default: return true;
  }
}

// A mapping with no tables and zero sizes; each handler sets only the table its request needs.
modbus_mapping_t EmptyMapping() { return modbus_mapping_t{0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr}; }

}  // namespace

RequestHandler::RequestHandler(std::span<std::int32_t> block, StatisticsSource statistics, bool readOnly,
                               BlockCheck intact)
    : block_(block), statistics_(std::move(statistics)), readOnly_(readOnly), intact_(std::move(intact)) {}

Outcome RequestHandler::Handle(modbus_t* ctx, std::span<const std::uint8_t> frame) {
  const std::optional<Request> r = Decode(frame);
  if (!r) return Outcome::Close;
  // A write to a read-only server is refused as an illegal function, before its count or address
  // is checked.
  if (!IsServed(r->function) || (r->write && readOnly_)) return Refuse(ctx, frame, MODBUS_EXCEPTION_ILLEGAL_FUNCTION);
  if (!CountAllowed(*r, frame)) return Refuse(ctx, frame, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
  switch (r->function) {
    case MODBUS_FC_READ_COILS:
    case MODBUS_FC_WRITE_SINGLE_COIL:
    case MODBUS_FC_WRITE_MULTIPLE_COILS:
      if (!InsideOne(kCoilRegions, r->first, r->count)) break;
      return Coils(ctx, frame, r->function, r->first, r->count);
    case MODBUS_FC_READ_INPUT_REGISTERS:
      // Written so nothing can overflow. With 14 input registers, first 12 with count 2 passes;
      // first 13 with count 2 is refused.
      if (r->first >= kInputRegisters || r->count > kInputRegisters - r->first) break;
      return Statistics(ctx, frame, r->first, r->count);
    // Reaches holding reads and single and multiple register writes.
    default:
      if (!InsideOne(kHoldingRegions, r->first, r->count)) break;
      return Holding(ctx, frame, r->function, r->first, r->count);
  }
  return Refuse(ctx, frame, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
}

Outcome RequestHandler::Refuse(modbus_t* ctx, std::span<const std::uint8_t> frame, unsigned exception) {
  return modbus_reply_exception(ctx, frame.data(), exception) < 0 ? Outcome::Close : Outcome::Answered;
}

Outcome RequestHandler::Reply(modbus_t* ctx, std::span<const std::uint8_t> frame, modbus_mapping_t& mapping) {
  return modbus_reply(ctx, frame.data(), static_cast<int>(frame.size()), &mapping) < 0 ? Outcome::Close
                                                                                        : Outcome::Answered;
}

Outcome RequestHandler::Coils(modbus_t* ctx, std::span<const std::uint8_t> frame, int function, std::uint32_t first,
                              std::uint32_t count) {
  // Checked before any cell is read, so an unusable block answers a server failure.
  if (intact_ && !intact_()) return Refuse(ctx, frame, MODBUS_EXCEPTION_SLAVE_OR_SERVER_FAILURE);
  modbus_mapping_t mapping = EmptyMapping();
  // Start set to first, so libmodbus indexes bits_ from 0 for the request's first address.
  mapping.start_bits = static_cast<int>(first);
  mapping.nb_bits = static_cast<int>(count);
  mapping.tab_bits = bits_;
  // Any nonzero cell reads as an ON coil.
  for (std::uint32_t i = 0; i < count; ++i) bits_[i] = LoadSharedCell(block_[first + i]) != 0 ? 1 : 0;
  const Outcome outcome = Reply(ctx, frame, mapping);
  // Checked above, the write cannot be refused: libmodbus has put its values in the mapping.
  if (function != MODBUS_FC_READ_COILS)
    for (std::uint32_t i = 0; i < count; ++i) StoreSharedCell(block_[first + i], bits_[i] ? 1 : 0);
  return outcome;
}

Outcome RequestHandler::Holding(modbus_t* ctx, std::span<const std::uint8_t> frame, int function, std::uint32_t first,
                                std::uint32_t count) {
  if (intact_ && !intact_()) return Refuse(ctx, frame, MODBUS_EXCEPTION_SLAVE_OR_SERVER_FAILURE);
  modbus_mapping_t mapping = EmptyMapping();
  mapping.start_registers = static_cast<int>(first);
  mapping.nb_registers = static_cast<int>(count);
  mapping.tab_registers = registers_;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t r = first + i;
    const auto cell = static_cast<std::uint32_t>(LoadSharedCell(block_[r / 2]));
    // Register r is a half of cell r / 2: even registers the low half, odd the high. Register 5 is
    // cell 2's high half.
    registers_[i] = static_cast<std::uint16_t>(r % 2 ? cell >> 16 : cell);
  }
  const Outcome outcome = Reply(ctx, frame, mapping);
  if (function == MODBUS_FC_READ_HOLDING_REGISTERS) return outcome;
  // Both halves of a cell go in with one store, so the scan never sees one without the other.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t r = first + i;
    // An even register with its successor in the request fills a whole cell at once; an odd start
    // or a lone last register keeps the cell's other half. For first 3 with count 4: 3 is a half,
    // 4 and 5 a whole cell 2, 6 a half of cell 3.
    if (r % 2 == 0 && i + 1 < count) {
      StoreSharedCell(block_[r / 2], static_cast<std::int32_t>(registers_[i] | std::uint32_t{registers_[i + 1]} << 16));
      ++i;
      continue;
    }
    StoreHalf(block_[r / 2], r % 2 != 0, registers_[i]);
  }
  return outcome;
}

Outcome RequestHandler::Statistics(modbus_t* ctx, std::span<const std::uint8_t> frame, std::uint32_t first,
                                   std::uint32_t count) {
  // Zeroed, so every statistic reads 0 when there is no source.
  std::uint32_t words[static_cast<std::size_t>(StatisticsWord::Count)]{};
  if (statistics_) StatisticsWords(statistics_(), words);
  modbus_mapping_t mapping = EmptyMapping();
  mapping.start_input_registers = static_cast<int>(first);
  mapping.nb_input_registers = static_cast<int>(count);
  mapping.tab_input_registers = registers_;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t r = first + i;
    // Same split as holding registers: word r / 2, low half at even r.
    registers_[i] = static_cast<std::uint16_t>(r % 2 ? words[r / 2] >> 16 : words[r / 2]);
  }
  return Reply(ctx, frame, mapping);
}

}  // namespace tavo::modbus
