/*
 * Checks CRegisterTable, which loads records of pattern, width, access and first and last number.
 * LookupRegister answers with the width and access of the first record that admits a name. Pattern
 * letters must match exactly; ? stands for a hex digit and % for a decimal one, and the number
 * must lie within the record's range. A record of width 0 ends the table, and loading writes one
 * after the last record. A malformed line stops the load with code -2 and message 23001 carrying
 * its line number, keeping the earlier records.
 */
#include <gtest/gtest.h>

#include "runtime/CRegisterTable.h"
#include "support/TestSupport.h"

namespace tavo {
namespace {

CRegisterTable Loaded(const std::string& text) {
  CRegisterTable t;
  LoadResult r = t.LoadRegisterTableText(text);
  EXPECT_EQ(r.code, 0) << r.Message();
  return t;
}

TEST(RegisterTable, LookupOfAFamilyPattern) {
  CRegisterTable t = Loaded("R???,1,R/W,000,FFF\r\n");
  struct {
    const char* name;
    bool found;
  } cases[] = {
      {"R000", true},   {"RFFF", true},  {"R0a5", true},      // either case in the digits
      {"r000", false},                                         // the prefix is case-sensitive
      {"R00", false},   {"R0000", false}, {"R00G", false},     // three digits after one letter
      {"R", false},     {"", false},      {"R000(N001)", true},  // cut at the parenthesis
      {"R00G0", false},
  };
  for (const auto& c : cases) {
    RegisterLookup r = t.LookupRegister(c.name);
    EXPECT_EQ(r.found, c.found) << c.name;
    // A miss reports width 0 and access 0; R/W reads as access 3.
    EXPECT_EQ(r.width, c.found ? 1 : 0) << c.name;
    EXPECT_EQ(r.access, c.found ? 3 : 0) << c.name;
  }
}

TEST(RegisterTable, TwoLetterFamiliesTakeTwoOrThreeDigitsInsideTheRange) {
  // Two-letter families take two or three digits, and it is the number that is checked against 00
  // to FF. So PK01F passes, while PK100 and PN0F fall outside their ranges.
  CRegisterTable t = Loaded("PK??,1,R,00,FF\nPN??,32,R/W,10,1F\n");
  EXPECT_TRUE(t.LookupRegister("PK1F").found);
  EXPECT_TRUE(t.LookupRegister("PK01F").found);
  EXPECT_FALSE(t.LookupRegister("PK100").found);  // beyond FF
  EXPECT_FALSE(t.LookupRegister("PK1").found);
  EXPECT_EQ(t.LookupRegister("PN1A").width, 32);
  EXPECT_FALSE(t.LookupRegister("PN0F").found);  // below the first number
}

TEST(RegisterTable, FirstAdmittingRecordWinsAndAnEmptyDigitRunAdmitsNothing) {
  CRegisterTable t = Loaded("PS00,1,R,N,N\nP???,1,R/W,000,FFF\n");
  RegisterLookup ps00 = t.LookupRegister("PS00");
  EXPECT_TRUE(ps00.found);
  EXPECT_EQ(ps00.access, kRegisterAccessRead);
  EXPECT_FALSE(t.LookupRegister("PS01").found);
  EXPECT_EQ(t.LookupRegister("P123").access, kRegisterAccessReadWrite);
}

TEST(RegisterTable, RecordsAndSeparators) {
  CRegisterTable t = Loaded(
      "; comment\n"
      ",,X???,,16,W,,100,1FF,trailing,fields\n"  // runs of commas count as one
      "CB05,1,R,0A,FF\n"                           // a plain name keeps no number
      "((,1,R,N,N\n");
  // r[0] comes from the line with leading and doubled commas, r[1] is CB05 with numbers 0 and 0,
  // r[2] is "((", and r[3] is the width-0 end record.
  const auto& r = t.Records();
  EXPECT_EQ(r[0].pattern, "X???");
  EXPECT_EQ(r[0].width, 16);
  EXPECT_EQ(r[0].access, kRegisterAccessWrite);
  EXPECT_EQ(r[0].firstNumber, 0x100);
  EXPECT_EQ(r[0].lastNumber, 0x1FF);
  EXPECT_EQ(r[1].firstNumber, 0);
  EXPECT_EQ(r[1].lastNumber, 0);
  EXPECT_EQ(r[3].width, 0);
  EXPECT_TRUE(t.LookupRegister("X1FF").found);
  EXPECT_TRUE(t.LookupRegister("CB05").found);
  EXPECT_TRUE(t.LookupRegister("((").found);  // nothing but "(": looked up whole
}

TEST(RegisterTable, AZeroWidthRecordEndsTheTable) {
  CRegisterTable t = Loaded("PS00,1,R,N,N\nPS01,0,R,N,N\nN???,32,R/W,000,FFF\n");
  EXPECT_TRUE(t.LookupRegister("PS00").found);
  EXPECT_FALSE(t.LookupRegister("N000").found);
  CRegisterTable first = Loaded("N???,0,R/W,000,FFF\nM???,32,R/W,000,FFF\n");
  EXPECT_FALSE(first.LookupRegister("M000").found);
}

TEST(RegisterTable, DecimalFamiliesKeepTheirDecimalRange) {
  // % digits are decimal, so "999" is stored as 999 rather than 0x999, and T1A0 is refused.
  CRegisterTable t = Loaded("T%%%,1,R,000,999\n");
  EXPECT_EQ(t.Records()[0].lastNumber, 999);
  EXPECT_TRUE(t.LookupRegister("T999").found);
  EXPECT_TRUE(t.LookupRegister("T100").found);
  EXPECT_FALSE(t.LookupRegister("T1A0").found);  // decimal digits only
  EXPECT_FALSE(t.LookupRegister("T99").found);
}

TEST(RegisterTable, OnlyCommentsGiveAnEmptyTable) {
  CRegisterTable t = Loaded(";a\n;b\n");
  EXPECT_EQ(t.Records()[0].width, 0);
  EXPECT_FALSE(t.LookupRegister("P000").found);
}

TEST(RegisterTable, MalformedLinesStopWith23001AndTheirNumber) {
  struct {
    std::string text;
    std::int64_t line;
  } cases[] = {
      {"P???,1,R/W,000,FFF\n\n", 2},                          // an empty last line
      {"P???,1,RW,000,FFF\n", 1},                             // access must be exactly R/W
      {"P???,1,R/W,000\n", 1},                                // a field missing
      {";c\nP???,x,R/W,000,FFF\n", 2},                        // width without a digit
      {"P???,1,R/W,G00,FFF\n", 1},                            // first number neither N nor hex
      {"P???,1,R/W,000,-1\n", 1},                             // last number neither N nor hex
      {"P???,1,R/W ,000,FFF\n", 1},                           // blanks belong to the field
      {"ABCDEFGHIJKLMNOP,1,R,N,N\n", 1},                      // pattern of 16 characters
      {"P???,1,R/W,000,1" + std::string(31, '0') + "\n", 1},  // number field of 32 characters
      {"P???,1,R/W,000,1FFFFFFFF\n", 1},                      // number beyond 32 bits
      {"P???,99999999999,R/W,000,FFF\n", 1},                  // width beyond 32 bits
      {";" + std::string(300, 'x') + "\n", 2},                // the rest of a long line is a line
  };
  for (const auto& c : cases) {
    CRegisterTable t;
    LoadResult r = t.LoadRegisterTableText(c.text);
    EXPECT_EQ(r.code, -2) << c.text;
    EXPECT_EQ(r.messageId, 23001) << c.text;
    ASSERT_EQ(r.args.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(r.args[0]), c.line) << c.text;
  }
  CRegisterTable kept;
  LoadResult r = kept.LoadRegisterTableText("R???,1,R/W,000,FFF\nbad\n");
  EXPECT_EQ(r.Message(), "レジスタ定義ファイル 2行目の定義形式が違います");
  EXPECT_TRUE(kept.LookupRegister("R000").found);  // the records before it stay
}

TEST(RegisterTable, TheLine321IsNeverRead) {
  std::string text;
  for (int i = 0; i < 319; ++i) text += ";\n";
  text += "R???,1,R/W,000,FFF\n";
  text += "this line is malformed\n";
  CRegisterTable t;
  EXPECT_EQ(t.LoadRegisterTableText(text).code, 0);
  EXPECT_TRUE(t.LookupRegister("R001").found);
}

TEST(RegisterTable, AFullTableOf320Records) {
  std::string text;
  // 320 records fill the table, and the last one still answers.
  for (int i = 0; i < 320; ++i) text += "X" + std::to_string(i) + ",1,R,N,N\n";
  CRegisterTable t = Loaded(text);
  EXPECT_TRUE(t.LookupRegister("X319").found);
}

TEST(RegisterTable, NamesBeyond31CharactersAreNotFound) {
  CRegisterTable t = Loaded("R???,1,R/W,000,FFF\n");
  // A name of 31 characters is looked up; one of 32 is not found.
  EXPECT_TRUE(t.LookupRegister("R000" + std::string(27, 'x')).found);
  EXPECT_FALSE(t.LookupRegister("R000" + std::string(28, 'x')).found);
}

TEST(RegisterTable, AMissingFileGives23000WithThePathAndAnEmptyTable) {
  test::TempDir dir;
  CRegisterTable t = Loaded("R???,1,R/W,000,FFF\n");
  std::string path = dir.File("RegPC.def");
  LoadResult r = t.LoadRegisterTable(path);
  EXPECT_EQ(r.code, -1);
  EXPECT_EQ(r.Message(), "レジスタ定義ファイル " + path + " がありません");
  EXPECT_FALSE(t.LookupRegister("R000").found);
  // After the failure, loading a file that exists, with CRLF line ends, fills the table again.
  EXPECT_EQ(t.LoadRegisterTable(dir.Write("RegPC.def", "R???,1,R/W,000,FFF\r\n")).code, 0);
  EXPECT_TRUE(t.LookupRegister("R000").found);
}

}  // namespace
}  // namespace tavo
