#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

std::vector<std::string> Pieces(const std::string& content, size_t max) {
  TextPieceReader r(content, max);
  std::vector<std::string> out;
  std::string p;
  while (r.Next(p)) out.push_back(p);
  return out;
}

TEST(TextPieceReader, CrLfAndLoneLfEndLinesLoneCrDoesNot) {
  EXPECT_EQ(Pieces("a\r\nb\nc\rd", 255), (std::vector<std::string>{"a\n", "b\n", "c\rd"}));
}

TEST(TextPieceReader, LongLinesComeInPiecesOfAtMostN) {
  std::string line(300, 'x');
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
  EXPECT_TRUE(WriteFileAtomic(dir.File("missing/b.txt"), "x"));
  std::error_code ec;
  EXPECT_FALSE(ReadFileBytes(dir.File("nope"), &ec));
  EXPECT_EQ(ec.value(), ENOENT);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
}  // namespace tavo
