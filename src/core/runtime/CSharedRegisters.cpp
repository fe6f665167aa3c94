#include "runtime/CSharedRegisters.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

namespace tavo {
namespace {

bool SameObject(int fd, const std::string& name) {
  struct stat mine {};
  if (fstat(fd, &mine) != 0) return false;
  int other = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (other < 0) return false;
  struct stat theirs {};
  bool same = fstat(other, &theirs) == 0 && theirs.st_ino == mine.st_ino && theirs.st_dev == mine.st_dev;
  close(other);
  return same;
}

// A leaving holder keeps its exclusive lock only for the moment it removes the name.
bool TakeSharedLock(int fd) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Only the running user, and the group it was told to share with, may write the block:
// an input anyone else could set would steer this controller.
BlockRefusal CheckOwner(const struct stat& st, std::optional<gid_t> group) {
  if (st.st_uid != geteuid()) return BlockRefusal::NotOwned;
  if ((st.st_mode & S_IWOTH) != 0) return BlockRefusal::WritableByOthers;
  if ((st.st_mode & S_IWGRP) != 0 && (!group || st.st_gid != *group)) return BlockRefusal::WritableByOthers;
  return BlockRefusal::None;
}

// The group's programs read and write the block; nobody else gets in.
bool ShareWithGroup(int fd, std::optional<gid_t> group) {
  if (!group) return true;
  return fchown(fd, static_cast<uid_t>(-1), *group) == 0 && fchmod(fd, 0660) == 0;
}

// The controller's lock: a write lock on the block's first byte, owned by the open
// file and so independent of the holders' flock. It goes with the process.
bool TakeControllerLock(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

struct HeldBlock {
  int fd = -1;
  BlockRefusal refusal = BlockRefusal::Unavailable;
};

HeldBlock Refused(int fd, BlockRefusal why) {
  close(fd);
  return {-1, why};
}

// The block open, ours, controlled by this process, locked shared, still named and
// big enough; otherwise why not.
HeldBlock OpenHeldBlock(const std::string& name, std::optional<gid_t> group) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return {};
    struct stat st {};
    if (fstat(fd, &st) != 0) return Refused(fd, BlockRefusal::Unavailable);
    if (BlockRefusal why = CheckOwner(st, group); why != BlockRefusal::None) return Refused(fd, why);
    if (!TakeControllerLock(fd))
      return Refused(fd, errno == EAGAIN || errno == EACCES ? BlockRefusal::OtherController : BlockRefusal::Unavailable);
    if (!ShareWithGroup(fd, group)) return Refused(fd, BlockRefusal::Unavailable);
    if (!TakeSharedLock(fd)) return Refused(fd, BlockRefusal::Unavailable);
    if (!SameObject(fd, name)) {  // removed by a leaving holder meanwhile: start again
      close(fd);
      continue;
    }
    if (st.st_size != static_cast<off_t>(kSharedBlockSize) && ftruncate(fd, static_cast<off_t>(kSharedBlockSize)) != 0)
      return Refused(fd, BlockRefusal::Unavailable);
    return {fd, BlockRefusal::None};
  }
  return {};
}

}  // namespace

std::string SharedBlockName() {
  const char* test = std::getenv(kTestSharedBlockVariable);
  if (test && std::string_view(test).starts_with(kTestSharedBlockPrefix)) return test;
  return kSharedBlockName;
}

CSharedRegisters::CSharedRegisters(std::string name, std::optional<gid_t> group)
    : name_(std::move(name)), group_(group) {}

CSharedRegisters::~CSharedRegisters() { Release(); }

void CSharedRegisters::Release() {
  if (cells_) munmap(cells_, kSharedBlockSize);
  cells_ = nullptr;
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0 && SameObject(fd_, name_)) shm_unlink(name_.c_str());
  close(fd_);  // releases the lock
  fd_ = -1;
}

bool CSharedRegisters::CreateBlock() {
  Release();
  fetched_ = false;
  const HeldBlock held = OpenHeldBlock(name_, group_);
  refusal_ = held.refusal;
  if (held.fd < 0) return false;
  const int fd = held.fd;
  void* p = mmap(nullptr, kSharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    close(fd);
    refusal_ = BlockRefusal::Unavailable;
    return false;
  }
  fd_ = fd;
  cells_ = static_cast<std::int32_t*>(p);
  mlock(p, kSharedBlockSize);  // best effort: keeps the scan free of page faults
  for (std::size_t i = 0; i < kSharedBlockSize / 4; ++i) StoreSharedCell(cells_[i], 0);
  return true;
}

std::span<std::int32_t> CSharedRegisters::Cells() const {
  if (!cells_) return {};
  return {cells_, kSharedBlockSize / sizeof(std::int32_t)};
}

std::int32_t* CSharedRegisters::Cell(std::size_t byteOffset, std::uint32_t index) const {
  return cells_ + byteOffset / 4 + index;
}

// Touching a page past the end of a truncated block would kill the process (SIGBUS).
// The file is ours alone to write, so only this user can truncate it; the block then
// gets its size back (zeros) before it is touched, or the exchange is skipped.
bool CSharedRegisters::SizeIntact() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return false;
  if (st.st_size >= static_cast<off_t>(kSharedBlockSize)) return true;
  return ftruncate(fd_, static_cast<off_t>(kSharedBlockSize)) == 0;
}

void CSharedRegisters::Fetch(RegisterMemory& memory) {
  if (!cells_ || !SizeIntact()) return;
  for (std::uint32_t i = 0; i < kSharedCbCnCells; ++i) {
    std::int32_t v = LoadSharedCell(*Cell(kSharedCbCnOffset, i));
    seen_[i] = v;
    memory.Set(kSharedCbCnFirst + i, v);
  }
  for (std::uint32_t i = 0; i < kSharedLgCells; ++i) {
    std::int32_t v = LoadSharedCell(*Cell(kSharedLgOffset, i));
    seen_[kSharedCbCnCells + i] = v;
    memory.Set(kSharedLgFirst + i, v);
  }
  fetched_ = true;
}

void CSharedRegisters::Publish(const RegisterMemory& memory) {
  if (!cells_ || !SizeIntact()) return;
  if (!fetched_) {
    PublishWhole(memory);
    return;
  }
  // A register equal to what Fetch saw was left alone by the scan: the block's
  // current value, whoever wrote it, stands.
  for (std::uint32_t i = 0; i < kSharedCbCnCells; ++i) {
    std::int32_t v = memory.Get(kSharedCbCnFirst + i);
    if (v != seen_[i]) StoreSharedCell(*Cell(kSharedCbCnOffset, i), v);
  }
  for (std::uint32_t i = 0; i < kSharedLgCells; ++i) {
    std::int32_t v = memory.Get(kSharedLgFirst + i);
    if (v != seen_[kSharedCbCnCells + i]) StoreSharedCell(*Cell(kSharedLgOffset, i), v);
  }
  fetched_ = false;
}

void CSharedRegisters::PublishWhole(const RegisterMemory& memory) {
  if (!cells_ || !SizeIntact()) return;
  for (std::uint32_t i = 0; i < kSharedCbCnCells; ++i)
    StoreSharedCell(*Cell(kSharedCbCnOffset, i), memory.Get(kSharedCbCnFirst + i));
  for (std::uint32_t i = 0; i < kSharedLgCells; ++i)
    StoreSharedCell(*Cell(kSharedLgOffset, i), memory.Get(kSharedLgFirst + i));
  fetched_ = false;
}

}  // namespace tavo
