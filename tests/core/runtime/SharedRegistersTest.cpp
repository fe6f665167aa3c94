// The shared block as another program sees it: layout, zeroing, the merge of
// outside writes, and the name's life across holders.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/CSharedRegisters.h"

namespace tavo {
namespace {

// Each test has a block of its own, so tests and a running TAVO never meet.
std::string TestBlockName() {
  static int serial = 0;
  return "/tavo_mmf_test_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
}

bool NameExists(const std::string& name) {
  int fd = shm_open(name.c_str(), O_RDONLY, 0);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Another program's view of the block: opened by name, mapped, read and written by byte offset.
class OtherProgram {
 public:
  explicit OtherProgram(const std::string& name, bool create = false) {
    int fd = shm_open(name.c_str(), O_RDWR | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return;
    if (create) ftruncate(fd, static_cast<off_t>(kSharedBlockSize));
    void* p = mmap(nullptr, kSharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED) bytes_ = static_cast<unsigned char*>(p);
  }
  ~OtherProgram() {
    if (bytes_) munmap(bytes_, kSharedBlockSize);
  }
  bool Open() const { return bytes_ != nullptr; }
  std::int32_t Read(std::size_t offset) const {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | LoadByte(offset + static_cast<std::size_t>(b));
    return static_cast<std::int32_t>(v);
  }
  void Write(std::size_t offset, std::int32_t value) {
    std::atomic_ref<std::int32_t>(*reinterpret_cast<std::int32_t*>(bytes_ + offset)).store(value, std::memory_order_relaxed);
  }
  bool AllZero() const {
    for (std::size_t i = 0; i < kSharedBlockSize; i += 4)
      if (Read(i) != 0) return false;
    return true;
  }

 private:
  std::uint32_t LoadByte(std::size_t offset) const {
    return std::atomic_ref<unsigned char>(bytes_[offset]).load(std::memory_order_relaxed);
  }
  unsigned char* bytes_ = nullptr;
};

class SharedBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    holder = std::make_unique<CSharedRegisters>(name);
    ASSERT_TRUE(holder->CreateBlock());
  }
  void TearDown() override {
    holder.reset();
    shm_unlink(name.c_str());
  }

  std::string name = TestBlockName();
  std::unique_ptr<CSharedRegisters> holder;
  RegisterMemory memory;
};

TEST_F(SharedBlock, LayoutMirrorsTheRegistersCellForCell) {
  struct {
    std::uint32_t address;
    std::size_t offset;
    std::int32_t value;
  } cells[] = {{0x1705, 4 * 5, 1},           {0x1803, 1024 + 4 * 3, -7},      {0x3010, 16384 + 4 * 0x10, 1},
               {0x3FFF, 16384 + 4 * 0xFFF, 1}, {0x40FF, 32768 + 4 * 0xFF, 123456}, {0x4FFF, 32768 + 4 * 0xFFF, -1}};
  for (auto& c : cells) memory.Set(c.address, c.value);
  memory.Set(0x1000, 1);  // PK00 is not exchanged
  holder->PublishWhole(memory);
  OtherProgram other(name);
  ASSERT_TRUE(other.Open());
  for (auto& c : cells) EXPECT_EQ(other.Read(c.offset), c.value) << std::hex << c.address;
  for (std::size_t off = 2048; off < 16384; off += 4) ASSERT_EQ(other.Read(off), 0) << off;
  for (std::size_t off = 49152; off < kSharedBlockSize; off += 4) ASSERT_EQ(other.Read(off), 0) << off;

  RegisterMemory back;
  holder->Fetch(back);
  for (auto& c : cells) EXPECT_EQ(back.Get(c.address), c.value) << std::hex << c.address;
  EXPECT_EQ(back.Get(0x1000), 0);
}

TEST_F(SharedBlock, CreateZeroesWhatIsThereAndSharesIt) {
  OtherProgram other(name);
  other.Write(16448, 1);
  other.Write(60000, 5);
  CSharedRegisters second(name);  // a second TAVO starting up
  ASSERT_TRUE(second.CreateBlock());
  EXPECT_TRUE(other.AllZero());
  memory.Set(0x3010, 1);
  second.PublishWhole(memory);
  RegisterMemory seen;
  holder->Fetch(seen);
  EXPECT_EQ(seen.Get(0x3010), 1);
}

TEST_F(SharedBlock, OutsideWriteDuringAScanIsKept) {
  OtherProgram other(name);
  holder->Fetch(memory);
  other.Write(16384 + 4 * 0x10, 1);     // L010 written while the scan runs
  other.Write(32768 + 4 * 0x2, 50);     // G002 written, but the scan writes it too
  memory.Set(0x4002, 7);
  memory.Set(0x4000, 9);                // G000 changed by the scan only
  holder->Publish(memory);
  EXPECT_EQ(other.Read(16384 + 4 * 0x10), 1);
  EXPECT_EQ(other.Read(32768 + 4 * 0x2), 7);
  EXPECT_EQ(other.Read(32768), 9);
  holder->Fetch(memory);
  EXPECT_EQ(memory.Get(0x3010), 1) << "the next scan sees the outside value";
}

TEST_F(SharedBlock, LastHolderRemovesTheName) {
  {
    CSharedRegisters second(name);
    ASSERT_TRUE(second.CreateBlock());
  }
  EXPECT_TRUE(NameExists(name)) << "the first holder still holds it";
  holder.reset();
  EXPECT_FALSE(NameExists(name));
  // A holder that comes afterwards makes a new block.
  CSharedRegisters third(name);
  EXPECT_TRUE(third.CreateBlock());
  EXPECT_TRUE(NameExists(name));
}

TEST_F(SharedBlock, BlockLeftByACrashedOrForeignProcessIsTakenOver) {
  holder.reset();  // removes the name
  {
    // Left behind without any holder's lock, too short, with stale content.
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 100), 0);
    ASSERT_EQ(pwrite(fd, "\x01\x02\x03\x04", 4, 0), 4);
    close(fd);
  }
  CSharedRegisters next(name);
  ASSERT_TRUE(next.CreateBlock());
  OtherProgram other(name);
  ASSERT_TRUE(other.Open());
  EXPECT_TRUE(other.AllZero());
  struct stat st {};
  int fd = shm_open(name.c_str(), O_RDONLY, 0);
  ASSERT_EQ(fstat(fd, &st), 0);
  close(fd);
  EXPECT_EQ(st.st_size, static_cast<off_t>(kSharedBlockSize));
}

TEST(SharedBlockMissing, ExchangeIsSkipped) {
  CSharedRegisters none("/tavo_mmf_never_created_" + std::to_string(getpid()));
  RegisterMemory memory;
  memory.Set(0x3000, 1);
  none.Fetch(memory);
  none.Publish(memory);
  none.PublishWhole(memory);
  EXPECT_FALSE(none.HasBlock());
  EXPECT_EQ(memory.Get(0x3000), 1);
  // A name no block can have (a second slash) fails to create without harm.
  CSharedRegisters bad("/tavo/mmf");
  EXPECT_FALSE(bad.CreateBlock());
}

}  // namespace
}  // namespace tavo
