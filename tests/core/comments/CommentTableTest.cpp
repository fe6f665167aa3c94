/*
 * These tests cover the comment table CCmt and the order of comment names. Comment files hold one
 * name,comment line per entry. Load appends the lines to the table without marking it changed, and
 * Save writes them back in the same form. Lookup and IsNameFree go through a name index that must
 * keep pointing at the first entry of a name after every Add, Remove and SetEntry. Entries are
 * handed out as pointers, and these must stay valid while other entries come and go.
 */
#include <gtest/gtest.h>

#include "comments/CCmt.h"
#include "comments/CommentOrder.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries EntriesOf(const CCmt& t) {
  Entries out;
  // Name and comment pairs are collected in table order.
  for (int i = 0; i < t.GetCount(); ++i) out.emplace_back(t.GetAt(i)->GetName(), t.GetAt(i)->GetComment());
  return out;
}

Entries LoadedFrom(const std::string& bytes) {
  test::TempDir dir;
  CCmt t;
  EXPECT_TRUE(t.Load(dir.Write("CmtPC.cmt", bytes)));
  // Loading from a file leaves the table unchanged.
  EXPECT_EQ(t.changed, 0);
  return EntriesOf(t);
}

TEST(CommentTable, LinesToEntries) {
  struct {
    std::string file;
    Entries entries;
  } cases[] = {
      {"P000,start button\r\n", {{"P000", "start button"}}},
      {"P000,,start\n", {{"P000", "start"}}},              // an empty field is skipped
      {"P000,start,third\n", {{"P000", "start"}}},         // a third field is ignored
      {"P000\n\n \r\n", {{"", ""}}},                     // no comma; blank lines hold nothing
      {",text\n", {{"", ""}}},                             // the text is the first token
      {"R001,\x83\x82\x81\x5B\x83\x5E", {{"R001", "\x83\x82\x81\x5B\x83\x5E"}}},  // last line without an end
      {"", {}},
      {"A, b \r\nB,c\r\r\n", {{"A", " b "}, {"B", "c\r"}}},  // blanks are kept; a lone CR too
  };
  // Commas split a line into tokens and empty tokens are dropped. The first token is the name and
  // the second the comment. A line with one token gives an empty entry.
  for (const auto& c : cases) EXPECT_EQ(LoadedFrom(c.file), c.entries) << c.file;
}

TEST(CommentTable, ALongLineIsReadIn255BytePieces) {
  // The line is 5 + 295 = 300 bytes. The first 255-byte piece holds "P000," and 250 c's, and the
  // 45 left over form a line of their own.
  std::string line = "P000," + std::string(295, 'c');
  Entries e = LoadedFrom(line + "\r\n");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0], (std::pair<std::string, std::string>{"P000", std::string(250, 'c')}));
  EXPECT_EQ(e[1], (std::pair<std::string, std::string>{"", ""}));  // 45 bytes, no comma
}

// The index answers as a walk in file order would: the first entry of a name.
TEST(CommentTable, LookupFindsTheFirstEntryOfANameThroughEveryChange) {
  CCmt t;
  t.LoadText("A,first\nB,bee\nA,second\n");
  EXPECT_EQ(t.Lookup("A"), "first");
  EXPECT_FALSE(t.IsNameFree("B"));
  // Removing the first A lets the later A answer.
  t.Remove(t.GetAt(0));
  EXPECT_EQ(t.Lookup("A"), "second");
  // Index 0 is now B's entry. Renaming it to C drops B from the index and adds C.
  t.SetEntry(t.GetAt(0), "C", "sea");
  EXPECT_EQ(t.Lookup("B"), "");
  EXPECT_TRUE(t.IsNameFree("B"));
  EXPECT_EQ(t.Lookup("C"), "sea");
  EXPECT_EQ(t.changed, 1);
  // A later entry of the same name does not shadow the earlier one.
  t.Add(CCmtStr("A", "third"));
  EXPECT_EQ(t.Lookup("A"), "second");
  // The order is now C, A second, A third. Removing index 1 makes the last A the first.
  t.Remove(t.GetAt(1));
  EXPECT_EQ(t.Lookup("A"), "third");
}

TEST(CommentTable, LoadAppendsAndAMissingFileFails) {
  test::TempDir dir;
  CCmt t;
  EXPECT_FALSE(t.Load(dir.File("missing.cmt")));
  EXPECT_EQ(t.GetCount(), 0);
  std::string path = dir.Write("a.cmt", "A,1\n");
  ASSERT_TRUE(t.Load(path));
  // Loading the same file twice appends a second copy with no duplicate check.
  ASSERT_TRUE(t.Load(path));
  EXPECT_EQ(EntriesOf(t), (Entries{{"A", "1"}, {"A", "1"}}));
}

TEST(CommentTable, LookupFindsTheFirstAndLeavesTheTableUnchanged) {
  CCmt t;
  t.Add(CCmtStr("P000", "first"));
  t.Add(CCmtStr("P000", "second"));
  t.changed = 0;
  EXPECT_EQ(t.Lookup("P000"), "first");
  // Lookup matches case exactly, unlike CompareCommentNames.
  EXPECT_EQ(t.Lookup("p000"), "");
  EXPECT_EQ(t.changed, 0);
  EXPECT_FALSE(t.IsNameFree("P000"));
  EXPECT_TRUE(t.IsNameFree("P00"));
}

TEST(CommentTable, EntriesKeepTheirAddresses) {
  CCmt t;
  CCmtStr* first = t.Add(CCmtStr("A", "a"));
  EXPECT_EQ(t.changed, 1);
  std::vector<CCmtStr*> others;
  // A thousand adds must not move the entries already handed out.
  for (int i = 0; i < 1000; ++i) others.push_back(t.Add(CCmtStr("N" + std::to_string(i), "x")));
  CCmtStr* last = t.Add(CCmtStr("Z", "z"));
  // Removing 500 of the 1002 entries leaves 502.
  for (int i = 0; i < 1000; i += 2) t.Remove(others[static_cast<size_t>(i)]);
  EXPECT_EQ(first->GetName(), "A");
  EXPECT_EQ(last->GetComment(), "z");
  EXPECT_EQ(t.GetAt(0), first);
  EXPECT_EQ(t.GetAt(1), others[1]);  // later entries moved up
  EXPECT_EQ(t.GetCount(), 502);
  CCmtStr foreign("A", "a");
  // A pointer not in the table, or null, is ignored. An index out of range gives null.
  t.Remove(&foreign);
  t.Remove(nullptr);
  EXPECT_EQ(t.GetCount(), 502);
  EXPECT_EQ(t.GetAt(502), nullptr);
  EXPECT_EQ(t.GetAt(-1), nullptr);
}

TEST(CommentTable, SaveWritesEveryEntryAndReadsBackTheSame) {
  test::TempDir dir;
  CCmt t;
  t.Add(CCmtStr("P000", "\x8A\x4A\x8E\x6E"));  // Shift-JIS
  t.Add(CCmtStr("", ""));
  t.Add(CCmtStr("R001", "x"));
  test::RecordingPrompt prompt;
  // The old file is longer than the new text, and none of its bytes may remain after the save.
  dir.Write("CmtPC.cmt", "old content that is longer than the new one\r\n");
  t.Save(dir.Path().string(), "CmtPC.cmt", prompt);
  EXPECT_TRUE(prompt.shown.empty());
  // Every entry is written as name, comma, comment and CRLF, even when both are empty.
  EXPECT_EQ(test::ReadAll(dir.File("CmtPC.cmt")), "P000,\x8A\x4A\x8E\x6E\r\n,\r\nR001,x\r\n");
  CCmt back;
  ASSERT_TRUE(back.Load(dir.File("CmtPC.cmt")));
  EXPECT_EQ(EntriesOf(back), EntriesOf(t));
  EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(), "CmtPC.cmt");  // no temp left
}

TEST(CommentTable, ASaveThatCannotCreateTheFileSaysSo) {
  test::TempDir dir;
  CCmt t;
  t.Add(CCmtStr("A", "a"));
  test::RecordingPrompt prompt;
  // A folder that does not exist makes the file impossible to create, so one prompt is shown.
  t.Save(dir.File("no such folder"), "CmtPC.cmt", prompt);
  ASSERT_EQ(prompt.Ids(), (std::vector<int>{kMsgCommentFileOpenFailed}));
  EXPECT_EQ(prompt.shown[0].text, "ｺﾒﾝﾄﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました.");
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Exclamation);
}

}  // namespace
}  // namespace tavo

namespace tavo {
namespace {

// Letters compare in upper case. '_' is 0x5F, above 'A' at 0x41, so it sorts after a. A lone lead
// byte 0x82 also sorts above 'A'.
TEST(CommentOrder, LettersCompareInUpperCaseSingleAndFullWidth) {
  const std::string fullA = "\x82\x60";  // Ａ
  const std::string fullSmallA = "\x82\x81";  // ａ
  const std::string fullB = "\x82\x61";  // Ｂ
  struct Case {
    std::string a;
    std::string b;
    int sign;
  };
  const Case cases[] = {
      {"p000", "P000", 0},       {"P000", "P001", -1}, {"P00", "P000", -1},   {"Q", "p", 1},
      {fullSmallA, fullA, 0},    {fullSmallA, fullB, -1}, {"Z", fullA, -1},    {"_", "a", 1},
      {"", "", 0},               {std::string("\x82", 1), "A", 1},
  };
  for (const Case& c : cases) {
    const int r = CompareCommentNames(c.a, c.b);
    // Only the sign of the result is checked.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace tavo
