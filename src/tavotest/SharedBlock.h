#pragma once
// TAVO's shared block as tavotest sees it: a name and 65,536 bytes of 32-bit cells.
// The block is opened by name for every single read or write and closed again, so
// tavotest never keeps a controller's block alive and finds a newly started one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace tavotest {

inline constexpr const char* kBlockName = "/tavo_mmf";
// Tests point both programs at a block of their own; only these names are taken.
inline constexpr const char* kTestBlockVariable = "TAVO_TEST_SHARED_BLOCK";
inline constexpr const char* kTestBlockPrefix = "/tavo_mmf_test";
inline constexpr std::size_t kBlockSize = 65536;
inline constexpr std::size_t kBlockCells = kBlockSize / 4;

// kBlockName, or the test block named by kTestBlockVariable.
std::string BlockNameFromEnvironment();

class SharedBlock {
 public:
  explicit SharedBlock(std::string name) : name_(std::move(name)) {}

  // False when the block cannot be opened or mapped.
  bool Read(std::size_t cell, std::int32_t& value) const;
  // True, and nothing written, when there is no block (no controller runs); false
  // when it exists but cannot be mapped.
  bool Write(std::size_t cell, std::int32_t value) const;

  const std::string& Name() const { return name_; }

 private:
  enum class Opened { Mapped, Missing, Unmappable };
  template <typename Access>
  Opened WithCell(std::size_t cell, Access access) const;

  std::string name_;
};

}  // namespace tavotest
