#pragma once
// The register definition table read from RegPC.def: which names exist, their
// width and access. Editing and compiling ask it through LookupRegister.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/DefinitionLoad.h"
#include "runtime/SystemParameters.h"

namespace tavo {

struct CRegisterDef {
  std::string pattern;  // a name, or a family with "??" (or "%%") where the number stands
  std::int32_t width = 0;
  std::int32_t access = 0;  // 1 R, 2 W, 3 R/W
  std::int32_t firstNumber = 0;
  std::int32_t lastNumber = 0;
};

struct RegisterLookup {
  bool found = false;
  std::int32_t width = 0;
  std::int32_t access = 0;
};

inline constexpr int kRegisterAccessRead = 1;
inline constexpr int kRegisterAccessWrite = 2;
inline constexpr int kRegisterAccessReadWrite = 3;

class CRegisterTable {
 public:
  static constexpr size_t kCapacity = 320;

  LoadResult LoadRegisterTable(const std::string& path);
  // The same from the file's bytes (the path version reads the file and calls it).
  LoadResult LoadRegisterTableText(std::string_view content);
  RegisterLookup LookupRegister(std::string_view name) const;

  const std::array<CRegisterDef, kCapacity>& Records() const { return records_; }

  // The system parameter dialog's values, kept with the table for the open project.
  SystemParameters systemParameters;

 private:
  std::array<CRegisterDef, kCapacity> records_{};
};

}  // namespace tavo
