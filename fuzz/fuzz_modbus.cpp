// Request frames from arbitrary bytes against the map and a block: nothing outside the
// map may ever change. The first byte chooses read-only and whether the rest is a whole
// frame or a PDU given a matching header (so most inputs get past the header check).
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "modbus/RequestHandler.h"

namespace {

constexpr std::int32_t kOutside = 0x5A5A5A5A;

bool InMap(std::uint32_t cell) { return cell < 512 || (cell >= 4096 && cell < 12288); }

struct Bench {
  Bench() {
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    ctx = modbus_new_tcp("127.0.0.1", 0);
    modbus_set_socket(ctx, ends[0]);
    for (std::uint32_t i = 0; i < tavo::modbus::kBlockCells; ++i) block[i] = InMap(i) ? 0 : kOutside;
  }
  void Drain() {
    std::uint8_t answer[1024];
    while (recv(ends[1], answer, sizeof answer, MSG_DONTWAIT) > 0) {
    }
  }
  int ends[2]{};
  modbus_t* ctx = nullptr;
  std::array<std::int32_t, tavo::modbus::kBlockCells> block{};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Bench bench;
  if (size < 1) return 0;
  const bool readOnly = data[0] & 1;
  const bool whole = data[0] & 2;
  std::vector<std::uint8_t> frame;
  if (whole) {
    frame.assign(data + 1, data + size);
  } else {
    const std::size_t length = size;  // unit id and the PDU
    frame = {0, 1, 0, 0, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), 1};
    frame.insert(frame.end(), data + 1, data + size);
  }
  std::array<std::int32_t, tavo::modbus::kBlockCells> before = bench.block;
  tavo::modbus::RequestHandler handler(bench.block, [] { return tavo::CycleStatistics{}; }, readOnly);
  handler.Handle(bench.ctx, frame);
  bench.Drain();
  for (std::uint32_t i = 0; i < tavo::modbus::kBlockCells; ++i) {
    if (!InMap(i) && bench.block[i] != kOutside) __builtin_trap();
    if (readOnly && bench.block[i] != before[i]) __builtin_trap();
  }
  return 0;
}
