/*
 * Checks the reader that hands out text lines in bounded pieces, and the file helpers. These
 * include the atomic write, which must keep mode and ownership and remove only its own leftovers,
 * and the read, with its refusals. WriteFileAtomic gives a false value on success and a true one
 * on failure. ReadFileBytes gives a false value on failure and sets the error code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TestSupport.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

// Calls Next until it reports that nothing is left, keeping each piece in order.
std::vector<std::string> Pieces(const std::string& content, size_t max) {
  TextPieceReader r(content, max);
  std::vector<std::string> out;
  std::string p;
  while (r.Next(p)) out.push_back(p);
  return out;
}

TEST(TextPieceReader, CrLfAndLoneLfEndLinesLoneCrDoesNot) {
  // CR LF and a lone LF each come back as a single LF. The last line has no line end, so it comes
  // back as it stands, with its CR kept.
  EXPECT_EQ(Pieces("a\r\nb\nc\rd", 255), (std::vector<std::string>{"a\n", "b\n", "c\rd"}));
}

TEST(TextPieceReader, LongLinesComeInPiecesOfAtMostN) {
  std::string line(300, 'x');
  // A 300-byte line with a limit of 255 comes back as 255 bytes, then the remaining 45 bytes with
  // the line end.
  auto p = Pieces(line + "\r\nend\r\n", 255);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0], std::string(255, 'x'));
  EXPECT_EQ(p[1], std::string(45, 'x') + "\n");
  EXPECT_EQ(p[2], "end\n");
  // Exactly N bytes before the line end: the line end comes as a piece of its own.
  auto q = Pieces(std::string(99, 'y') + "\n", 99);
  EXPECT_EQ(q, (std::vector<std::string>{std::string(99, 'y'), "\n"}));
}

TEST(TextFile, AtomicWriteReplacesAndFailureKeepsOldFile) {
  test::TempDir dir;
  std::string path = dir.File("a.txt");
  ASSERT_FALSE(WriteFileAtomic(path, "one"));
  ASSERT_FALSE(WriteFileAtomic(path, JoinCrLf({"L1", "L2"})));
  EXPECT_EQ(test::ReadAll(path), "L1\r\nL2\r\n");
  // The write fails when the target's folder does not exist.
  EXPECT_TRUE(WriteFileAtomic(dir.File("missing/b.txt"), "x"));
  std::error_code ec;
  EXPECT_FALSE(ReadFileBytes(dir.File("nope"), &ec));
  EXPECT_EQ(ec.value(), ENOENT);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Refuses a folder, a device that is not a regular file, and a file one byte over
// kMaxInputFileBytes. Each refusal gets its own error code.
TEST(TextFile, ReadingRefusesWhatIsNoFileOrTooLarge) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  const std::string sparse = dir.File("huge");
  std::filesystem::resize_file(dir.Write("huge", ""), kMaxInputFileBytes + 1);  // sparse: no disk used
  struct {
    std::string path;
    std::errc expected;
  } cases[] = {
      {dir.File("folder"), std::errc::is_a_directory},
      {"/dev/zero", std::errc::invalid_argument},
      {sparse, std::errc::file_too_large},
  };
  for (const auto& c : cases) {
    std::error_code ec;
    EXPECT_FALSE(ReadFileBytes(c.path, &ec)) << c.path;
    EXPECT_EQ(ec, std::make_error_code(c.expected)) << c.path;
  }
  // At exactly the limit the read succeeds.
  std::filesystem::resize_file(sparse, kMaxInputFileBytes);
  EXPECT_TRUE(ReadFileBytes(sparse)) << "the limit itself is still read";
}

TEST(TextFile, AtomicWriteKeepsTheModeAndRemovesWhatAKilledSaveLeft) {
  test::TempDir dir;
  const std::string path = dir.Write("p.tav", "old");
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  // A killed save's temporary file: nobody holds its lock.
  const std::string left = dir.Write("p.tav.tmp-AbC123", "half");
  // A leftover named for another file stays; only the target's own temporary files are removed.
  const std::string other = dir.Write("q.tav.tmp-AbC123", "another project's");
  ASSERT_FALSE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(test::ReadAll(path), "new");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(TextFile, AtomicWriteByRootKeepsAnotherUsersOwnership) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  test::TempDir dir;
  const std::string path = dir.Write("p.tav", "old");
  // The file is given to another user before the save, and after the save it must still belong to
  // that user and group.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_FALSE(WriteFileAtomic(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
}

}  // namespace
}  // namespace tavo
