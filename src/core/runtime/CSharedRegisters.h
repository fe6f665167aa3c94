#pragma once
// The shared block "tavo_mmf": CB, CN, L and G as other programs see them.
//
// The holder keeps one mapping open for its whole life instead of opening the block
// by name for every copy: while any TAVO process holds the block its name is never
// removed (see CreateBlock), so the mapping always is the object the name refers to,
// and a scan pays no system call for the exchange.
#include <sys/types.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "runtime/CCompSeq.h"

namespace tavo {

inline constexpr const char* kSharedBlockName = "/tavo_mmf";
// Tests name a block of their own here, so that a test run never touches the block of
// a controller running on the same machine. Only names starting with
// kTestSharedBlockPrefix are taken.
inline constexpr const char* kTestSharedBlockVariable = "TAVO_TEST_SHARED_BLOCK";
inline constexpr const char* kTestSharedBlockPrefix = "/tavo_mmf_test";

// kSharedBlockName, or the test block named by kTestSharedBlockVariable.
std::string SharedBlockName();

// Why CreateBlock gave no block.
enum class BlockRefusal {
  None,
  Unavailable,      // cannot be created, opened, locked, sized or mapped
  NotOwned,         // another user owns it: they could drive this controller's inputs
  WritableByOthers,  // its mode lets others, or a group not shared with, write it
  OtherController,  // another controller already exchanges through it
};
inline constexpr std::size_t kSharedBlockSize = 65536;

// Other processes and threads write the block at any moment: every cell access is one
// whole, relaxed 32-bit access.
inline std::int32_t LoadSharedCell(std::int32_t& cell) {
  return std::atomic_ref<std::int32_t>(cell).load(std::memory_order_relaxed);
}
inline void StoreSharedCell(std::int32_t& cell, std::int32_t v) {
  std::atomic_ref<std::int32_t>(cell).store(v, std::memory_order_relaxed);
}

// Byte offsets of the two exchanged regions and the registers they mirror.
inline constexpr std::size_t kSharedCbCnOffset = 0;       // CB00..CBFF, CN00..CNFF
inline constexpr std::uint32_t kSharedCbCnFirst = 0x1700;
inline constexpr std::uint32_t kSharedCbCnCells = 512;
inline constexpr std::size_t kSharedLgOffset = 16384;     // L000..LFFF, G000..GFFF
inline constexpr std::uint32_t kSharedLgFirst = 0x3000;
inline constexpr std::uint32_t kSharedLgCells = 8192;

class CSharedRegisters {
 public:
  // `group`: the group whose programs may read and write the block too (mode 0660);
  // none: the owner only.
  explicit CSharedRegisters(std::string name = SharedBlockName(), std::optional<gid_t> group = std::nullopt);
  ~CSharedRegisters();  // the last TAVO holder removes the name
  CSharedRegisters(const CSharedRegisters&) = delete;
  CSharedRegisters& operator=(const CSharedRegisters&) = delete;

  // Creates the block or opens the existing one, and zeroes it. Every holder keeps a
  // shared lock on the block; the holder that leaves last (an exclusive lock
  // succeeds) removes the name. A crashed holder's lock goes with its process, so a
  // block left behind is simply taken over. False: no block, the exchange is skipped;
  // Refusal() says why. Nothing is zeroed unless the block is taken: a block owned by
  // another user or writable by others is refused, and so is a block that another
  // controller holds (one controller per block, kept by a lock of its own). A block
  // writable by the group shared with, and only by it, is taken.
  bool CreateBlock();
  bool HasBlock() const { return cells_ != nullptr; }
  BlockRefusal Refusal() const { return refusal_; }
  const std::string& Name() const { return name_; }

  // Copies the block into the registers and remembers what it saw.
  void Fetch(RegisterMemory& memory);
  // Copies back every register the scan changed since Fetch; a cell the scan left
  // alone keeps what the block holds now, so a write made by another program while
  // the scan ran is not lost. Without a Fetch before, it publishes whole.
  void Publish(const RegisterMemory& memory);
  // Copies every exchanged register into the block (run start and end).
  void PublishWhole(const RegisterMemory& memory);

  // The block's cells for another thread of this process that exchanges as other
  // programs do: whole, relaxed 32-bit accesses; empty without a block.
  std::span<std::int32_t> Cells() const;
  // Whether the block may be touched: a block truncated by its owner is given its
  // size back first (touching past its end would kill the process).
  bool SizeIntact() const;

 private:
  void Release();
  std::int32_t* Cell(std::size_t byteOffset, std::uint32_t index) const;

  std::string name_;
  std::optional<gid_t> group_;
  int fd_ = -1;
  BlockRefusal refusal_ = BlockRefusal::None;
  std::int32_t* cells_ = nullptr;
  bool fetched_ = false;
  std::array<std::int32_t, kSharedCbCnCells + kSharedLgCells> seen_{};
};

}  // namespace tavo
