/*
 * Checks the message table by id, the printf-style and positional placeholders of the formatter,
 * and the mapping from file error causes to message ids.
 */
#include <gtest/gtest.h>

#include "text/FileErrors.h"
#include "text/Messages.h"

namespace tavo {
namespace {

TEST(Messages, TableHoldsExactTexts) {
  EXPECT_EQ(MessageText(23001), "レジスタ定義ファイル %d行目の定義形式が違います");
  EXPECT_EQ(MessageText(61728), "予期しないﾌｧｲﾙ形式です。");
  EXPECT_EQ(MessageText(23309), "編集が行われたのでコンパイルする必要があります。\r\n\r\nコンパイルを行いますか？");
  // An id with no entry gives an empty text, not an error.
  EXPECT_EQ(MessageText(12345), "");
}

TEST(Messages, FormatsPrintfAndPositionalPlaceholders) {
  struct Case {
    const char* format;
    MessageArgs args;
    const char* expected;
  } cases[] = {
      {"ラダー行番号 = %04d", {std::int64_t{7}}, "ラダー行番号 = 0007"},
      {"%d行、%d列 %s", {std::int64_t{3}, std::int64_t{12}, std::string("ERR")}, "3行、12列 ERR"},
      {"%x", {std::int64_t{-1}}, "ffffffff"},
      {"%4d  %s", {std::int64_t{5}, std::string("P000")}, "   5  P000"},
      {"%1 への変更を保存しますか?", {std::string("A.tav")}, "A.tav への変更を保存しますか?"},
      {"100%% %s", {}, "100% "},
      {"%-6s|", {std::string("ab")}, "ab    |"},
  };
  // The cases cover zero padding, width, left justification, %x of -1 as 32 bits, a literal %% and
  // the positional %1.
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.format;
  // FormatMessage looks up the text by id and then formats it the same way as FormatText.
  EXPECT_EQ(FormatMessage(23402, {std::int64_t{2}}), "2個のエラーがありました");
}

TEST(Messages, FileErrorsMapByCause) {
  EXPECT_EQ(FileErrorMessageId(std::error_code(ENOENT, std::generic_category())), 61858);
  EXPECT_EQ(FileErrorMessageId(std::error_code(EACCES, std::generic_category())), 61861);
  EXPECT_EQ(FileErrorMessageId(std::error_code(ENOSPC, std::generic_category())), 61869);
  EXPECT_EQ(FileErrorMessageId(std::error_code(EXDEV, std::generic_category())), 61857);
}

}  // namespace
}  // namespace tavo
