#include "SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace tavotest {

std::string BlockNameFromEnvironment() {
  const char* test = std::getenv(kTestBlockVariable);
  if (test && std::string_view(test).starts_with(kTestBlockPrefix)) return test;
  return kBlockName;
}

// Open, map the whole block, touch one cell, unmap, close.
template <typename Access>
SharedBlock::Opened SharedBlock::WithCell(std::size_t cell, Access access) const {
  if (cell >= kBlockCells) return Opened::Unmappable;
  const int fd = shm_open(name_.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return Opened::Missing;
  // A block just created has no size yet: touching it would kill us (SIGBUS).
  struct stat st {};
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kBlockSize)) {
    close(fd);
    return Opened::Unmappable;
  }
  void* p = mmap(nullptr, kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    close(fd);
    return Opened::Unmappable;
  }
  // The controller copies the block while we touch it: one whole 32-bit access.
  access(std::atomic_ref<std::int32_t>(static_cast<std::int32_t*>(p)[cell]));
  munmap(p, kBlockSize);
  close(fd);
  return Opened::Mapped;
}

bool SharedBlock::Read(std::size_t cell, std::int32_t& value) const {
  return WithCell(cell, [&](std::atomic_ref<std::int32_t> c) { value = c.load(std::memory_order_relaxed); }) ==
         Opened::Mapped;
}

bool SharedBlock::Write(std::size_t cell, std::int32_t value) const {
  return WithCell(cell, [&](std::atomic_ref<std::int32_t> c) { c.store(value, std::memory_order_relaxed); }) !=
         Opened::Unmappable;
}

}  // namespace tavotest
