#pragma once
// Where a Modbus client finds the shared block's cells: coils are the bit cells by
// their cell index, holding registers the 32-bit cells as two registers each (low
// word first) at twice their cell index, input registers the cycle statistics.
#include <cstdint>
#include <optional>

#include "runtime/CSharedRegisters.h"
#include "runtime/CycleStatistics.h"

namespace tavo::modbus {

inline constexpr std::uint32_t kBlockCells = kSharedBlockSize / 4;

// A run of cells a request may touch: `first` and `count` in the request's own
// addresses, all of them inside one region of the map.
struct MapRegion {
  std::uint32_t first;
  std::uint32_t count;
};

// CB00-CBFF and L000-LFFF, addressed by cell index.
inline constexpr MapRegion kCoilRegions[] = {{kSharedCbCnOffset / 4, 256}, {kSharedLgOffset / 4, 4096}};
// CN00-CNFF and G000-GFFF, two registers per cell.
inline constexpr MapRegion kHoldingRegions[] = {{2 * (kSharedCbCnOffset / 4 + 256), 512},
                                                {2 * (kSharedLgOffset / 4 + 4096), 8192}};

// The statistics as input registers: each a 32-bit unsigned value, low word first.
enum class StatisticsWord : std::uint32_t {
  Scans,
  PeriodMeanUs,
  LatenessP99Us,
  LatenessMaxUs,
  ScanTimeMeanUs,
  ScanTimeMaxUs,
  Overruns,
  Count,
};
inline constexpr std::uint32_t kInputRegisters = 2 * static_cast<std::uint32_t>(StatisticsWord::Count);

// Whether [first, first + count) lies inside one of `regions`.
template <std::size_t N>
constexpr bool InsideOne(const MapRegion (&regions)[N], std::uint32_t first, std::uint32_t count) {
  for (const MapRegion& r : regions)
    if (first >= r.first && count <= r.count && first - r.first <= r.count - count) return true;
  return false;
}

// The statistics' 32-bit values in StatisticsWord order, rounded and held at the
// largest value that fits.
void StatisticsWords(const CycleStatistics& s, std::uint32_t (&words)[static_cast<std::size_t>(StatisticsWord::Count)]);

}  // namespace tavo::modbus
