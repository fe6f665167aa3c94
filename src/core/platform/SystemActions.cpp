#include "platform/SystemActions.h"

#include <cstdlib>
#include <cstring>

namespace tavo {

// Only the exact value "1" turns the switch on.
bool ShutdownDisabledByEnvironment() {
  const char* v = std::getenv("TAVO_NO_SHUTDOWN");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

}  // namespace tavo
