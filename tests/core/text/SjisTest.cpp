#include <gtest/gtest.h>

#include "text/Sjis.h"

namespace tavo {
namespace {

TEST(Sjis, RoundTripsJapaneseAndHalfWidthKana) {
  const std::string utf8 = "保持メモリ設定 ｺﾒﾝﾄ ＭＳ ゴシック ABC";
  std::string sjis = Utf8ToSjis(utf8);
  EXPECT_EQ(sjis.substr(0, 2), "\x95\xdb");  // 保
  EXPECT_EQ(SjisToUtf8(sjis), utf8);
}

TEST(Sjis, InvalidBytesBecomeReplacementCharacters) {
  // A lone lead byte at the end and an invalid trail byte.
  EXPECT_EQ(SjisToUtf8(std::string("A\x81", 2)), "A\xEF\xBF\xBD");
  EXPECT_EQ(SjisToUtf8(std::string("\x81\x20Z", 3)), "\xEF\xBF\xBD Z");
}

TEST(Sjis, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToSjis("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no code page 932 form
  EXPECT_EQ(Utf8ToSjis(std::string("x\xFF" "y", 3)), "x?y");
}

TEST(Sjis, Utf16ToSjis) {
  EXPECT_EQ(SjisToUtf8(Utf16ToSjis(u"接点P000")), "接点P000");
}

}  // namespace
}  // namespace tavo
