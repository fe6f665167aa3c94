#pragma once
// The executable program of a project together with everything it needs while it
// runs: register memory, timers, counters, edge memory, the block stack, and the
// project's digital I/O board settings.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "instructions/InstructionCodes.h"
#include "runtime/RegisterMap.h"

namespace tavo {

class ArchiveReader;
class ArchiveWriter;
class CMnemonic;
struct ScanEnvironment;

// The register memory is read by the user-interface thread while the scan thread
// writes it. Every cell is an atomic accessed relaxed: whole 32-bit values, plain
// moves on this machine, and no data race in C++ terms.
class RegisterMemory {
 public:
  std::int32_t Get(std::uint32_t address) const { return cells_[address].load(std::memory_order_relaxed); }
  void Set(std::uint32_t address, std::int32_t v) { cells_[address].store(v, std::memory_order_relaxed); }
  void Clear(std::uint32_t first, std::uint32_t count) {
    for (std::uint32_t a = first; a < first + count; ++a) Set(a, 0);
  }

 private:
  std::array<std::atomic<std::int32_t>, kRegisterCount> cells_{};
};

struct BoardGroup {
  std::int32_t direction = 0;
  std::int32_t startContact = 0;
  std::int32_t contactCount = 0;
  std::int32_t registerStart = 0;
  bool operator==(const BoardGroup&) const = default;
};

struct BoardSetting {
  std::string deviceName;
  std::int32_t compiledMark = 0;  // board 1 carries the document's compiled state
  std::array<BoardGroup, 4> groups{};
  bool operator==(const BoardSetting&) const = default;
};

// Value operand tags of the code.
inline constexpr std::uint32_t kRegisterOperandTag = 0x10000;
inline constexpr std::uint32_t kConstantOperandTag = 0x20000;

struct RegisterValue {
  bool found = false;
  std::int32_t bit = 0;
  std::int32_t data = 0;
};

class CCompSeq {
 public:
  RegisterMemory memory;
  std::array<std::int32_t, 256> blockStack{};
  std::array<std::uint32_t, 256> timerRemaining{};
  std::array<std::int32_t, 256> counterValue{};
  std::array<std::int32_t, 256> counterInput{};
  std::array<std::int32_t, kEdgeCells> edgeMemory{};
  std::vector<std::uint32_t> code;
  std::vector<std::string> labelNames;
  std::vector<std::uint32_t> labelAddresses;
  std::vector<std::string> jumpNames;
  std::vector<std::uint32_t> jumpPositions;
  std::int32_t reservedWord = 0;
  std::array<BoardSetting, 8> boardSettings;

  // --- program (Assembler.cpp) ---
  void ClearProgram();
  // Appends the code of one record. An operand its position cannot take is refused:
  // nothing is appended, false is returned and `error` names the operand.
  bool Assemble(const CMnemonic& record, std::string* error = nullptr);
  void ResolveLabels();
  RegisterValue ReadRegister(std::string_view name) const;

  // --- stored form (CCompSeq.cpp) ---
  void Store(ArchiveWriter& ar) const;
  void Load(ArchiveReader& ar);  // throws ArchiveFormatError

  // --- verifier (CodeVerifier.cpp): nullopt when the code may run, else why not ---
  std::optional<std::string> VerifyCode() const;

  // --- retained cells R000..RFFF and M000..MFFF ---
  void ClearRetainedBits();
  void ClearRetainedData();
  std::int32_t GetRetainedBit(std::uint32_t n) const;
  void SetRetainedBit(std::uint32_t n, std::int32_t v);
  std::int32_t GetRetainedData(std::uint32_t n) const;
  void SetRetainedData(std::uint32_t n, std::int32_t v);

  // --- execution (Executor.cpp, ScanThread.cpp) ---
  void PrepareRun(ScanEnvironment& env);
  void Scan(std::uint32_t elapsedMs, ScanEnvironment& env);
  void FinishRun(ScanEnvironment& env);
};

// The value of a constant operand: leading hex digits followed by H/h read as
// hexadecimal, otherwise an optional sign and decimal digits; low 32 bits kept.
std::int32_t ParseConstant(std::string_view text);

}  // namespace tavo
