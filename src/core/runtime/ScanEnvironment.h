#pragma once
// What a scan reaches outside its own CCompSeq: the shared block (none in a
// simulation), the machine's sounds and shutdown, and the shutdown request.
#include <cstdint>

namespace tavo {

class CSharedRegisters;
class ISystemActions;

struct ScanEnvironment {
  CSharedRegisters* shared = nullptr;  // null: no exchange with other programs
  ISystemActions* actions = nullptr;   // null: sounds and shutdowns are dropped
  // Set to 0 at the start of every scan, set by SDN; read after a scan.
  std::int32_t shutdownRequest = 0;
};

}  // namespace tavo
