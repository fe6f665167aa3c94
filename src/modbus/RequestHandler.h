#pragma once
// One Modbus TCP request against the shared block: the request is checked against the
// map before anything is read or written, libmodbus builds the answer from a mapping
// filled for this request alone, and a write goes into the block cell by cell so the
// run's merge takes it at the next scan.
#include <modbus.h>

#include <cstdint>
#include <functional>
#include <span>

#include "modbus/RegisterMap.h"

namespace tavo::modbus {

// What became of a request.
enum class Outcome {
  Answered,  // with the data or an exception
  Close,     // a malformed frame, or the answer could not be sent: the connection closes
};

class RequestHandler {
 public:
  using StatisticsSource = std::function<CycleStatistics()>;
  using BlockCheck = std::function<bool()>;

  // `block`: kBlockCells cells, shared with the scan thread and other programs.
  // `intact` says whether the block may be touched now (empty: always).
  RequestHandler(std::span<std::int32_t> block, StatisticsSource statistics, bool readOnly, BlockCheck intact = {});

  // `frame`: one whole request as modbus_receive gave it on `ctx`, a TCP context; the
  // answer goes out on ctx's socket.
  Outcome Handle(modbus_t* ctx, std::span<const std::uint8_t> frame);

 private:
  Outcome Refuse(modbus_t* ctx, std::span<const std::uint8_t> frame, unsigned exception);
  Outcome Reply(modbus_t* ctx, std::span<const std::uint8_t> frame, modbus_mapping_t& mapping);
  Outcome Coils(modbus_t* ctx, std::span<const std::uint8_t> frame, int function, std::uint32_t first,
                std::uint32_t count);
  Outcome Holding(modbus_t* ctx, std::span<const std::uint8_t> frame, int function, std::uint32_t first,
                  std::uint32_t count);
  Outcome Statistics(modbus_t* ctx, std::span<const std::uint8_t> frame, std::uint32_t first, std::uint32_t count);

  std::span<std::int32_t> block_;
  StatisticsSource statistics_;
  bool readOnly_;
  BlockCheck intact_;
  // The per-request mapping's storage: as much as one request can address.
  std::uint8_t bits_[MODBUS_MAX_READ_BITS]{};
  std::uint16_t registers_[MODBUS_MAX_READ_REGISTERS]{};
};

}  // namespace tavo::modbus
