// The shared block as another program sees it: layout, zeroing, the merge of
// outside writes, and the name's life across holders.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

// One controller per block: a second one would zero the first one's exchange.
TEST_F(SharedBlock, ASecondControllerIsRefusedAndChangesNothing) {
  OtherProgram other(name);
  other.Write(16448, 1);
  other.Write(60000, 5);
  CSharedRegisters second(name);
  EXPECT_FALSE(second.CreateBlock());
  EXPECT_EQ(second.Refusal(), BlockRefusal::OtherController);
  EXPECT_EQ(other.Read(16448), 1);
  EXPECT_EQ(other.Read(60000), 5);
  memory.Set(0x3011, 1);
  second.PublishWhole(memory);  // without a block: nothing
  EXPECT_EQ(other.Read(16384 + 4 * 0x11), 0);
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

TEST_F(SharedBlock, TheHolderRemovesTheNameWhenItLeaves) {
  EXPECT_TRUE(NameExists(name));
  holder.reset();
  EXPECT_FALSE(NameExists(name));
  // A holder that comes afterwards makes a new block.
  CSharedRegisters next(name);
  EXPECT_TRUE(next.CreateBlock());
  EXPECT_TRUE(NameExists(name));
}

// Another user's block, or one others may write, could steer this controller's inputs.
TEST_F(SharedBlock, ABlockOthersCouldWriteIsRefusedAndLeftAsItIs) {
  holder.reset();
  struct {
    const char* what;
    mode_t mode;
    bool otherOwner;
    BlockRefusal expected;
  } cases[] = {
      {"writable by all", 0666, false, BlockRefusal::WritableByOthers},
      {"writable by the group", 0620, false, BlockRefusal::WritableByOthers},
      {"another user's", 0600, true, BlockRefusal::NotOwned},
  };
  for (const auto& c : cases) {
    if (c.otherOwner && geteuid() != 0) {
      std::cout << "skipped '" << c.what << "': only root can give the block to another user\n";
      continue;
    }
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kSharedBlockSize), 0);
    ASSERT_EQ(fchmod(fd, c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    }
    ASSERT_EQ(pwrite(fd, "\x01", 1, 0), 1);
    close(fd);
    CSharedRegisters refused(name);
    EXPECT_FALSE(refused.CreateBlock()) << c.what;
    EXPECT_EQ(refused.Refusal(), c.expected) << c.what;
    OtherProgram other(name);
    ASSERT_TRUE(other.Open());
    EXPECT_EQ(other.Read(0), 1) << c.what << ": left as it was";
    shm_unlink(name.c_str());
  }
}

// A holder that truncates the block would otherwise kill the controller (SIGBUS).
TEST_F(SharedBlock, ATruncatedBlockIsGivenItsSizeBackBeforeItIsTouched) {
  int fd = shm_open(name.c_str(), O_RDWR, 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 0), 0);
  holder->Fetch(memory);
  memory.Set(0x4FFF, 42);
  holder->Publish(memory);
  ASSERT_EQ(ftruncate(fd, 0), 0);
  holder->PublishWhole(memory);
  struct stat st {};
  ASSERT_EQ(fstat(fd, &st), 0);
  close(fd);
  EXPECT_EQ(st.st_size, static_cast<off_t>(kSharedBlockSize));
  OtherProgram other(name);
  ASSERT_TRUE(other.Open());
  EXPECT_EQ(other.Read(32768 + 4 * 0xFFF), 42);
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

// Shared with a group: the block is the group's to read and write, and a block the
// group may write is taken only by a holder told to share with that same group.
TEST_F(SharedBlock, SharedWithAGroupTheGroupMayWriteAndOnlyThatGroup) {
  holder.reset();
  const gid_t mine = getegid();
  auto modeAndGroup = [&] {
    struct stat st {};
    int fd = shm_open(name.c_str(), O_RDONLY, 0);
    EXPECT_GE(fd, 0);
    fstat(fd, &st);
    close(fd);
    return std::pair{st.st_mode & 0777, st.st_gid};
  };
  {
    CSharedRegisters shared(name, mine);
    ASSERT_TRUE(shared.CreateBlock());
    EXPECT_EQ(modeAndGroup(), std::pair(static_cast<mode_t>(0660), mine));
    EXPECT_EQ(shared.Cells().size(), kSharedBlockSize / 4);
  }
  struct {
    const char* what;
    std::optional<gid_t> group;
    bool taken;
  } cases[] = {
      {"owner only", std::nullopt, false},
      {"another group", mine + 1, false},
      {"the block's group", mine, true},
  };
  for (const auto& c : cases) {
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchmod(fd, 0660), 0);
    close(fd);
    CSharedRegisters holder2(name, c.group);
    EXPECT_EQ(holder2.CreateBlock(), c.taken) << c.what;
    EXPECT_EQ(holder2.Refusal(), c.taken ? BlockRefusal::None : BlockRefusal::WritableByOthers) << c.what;
    shm_unlink(name.c_str());
  }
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
