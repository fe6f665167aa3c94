#pragma once
// Reads a mnemonic (.seq) text back into rung groups: the tokenizer, the grammar of
// the three instruction contexts, the counter split and the element path of each block.
// Every error is fatal; only the first is kept, with the line it happened on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "instructions/CMnemonic.h"
#include "compiler/LadderRebuild.h"
#include "text/TextFile.h"

namespace tavo {

class CRegisterTable;
class CInstructionTable;

enum TokenClass : int {
  kTokLd = 1,
  kTokAnd = 2,
  kTokOr = 3,
  kTokEdge = 4,
  kTokOut = 5,
  kTokKeep = 6,
  kTokNot = 7,
  kTokTim = 8,
  kTokCnt = 9,
  kTokBitName = 10,
  kTokIdentifier = 17,
  kTokNumber = 18,
  kTokWordName = 19,
  kTokEndKeyword = 20,
  kTokLabel = 21,
  kTokEndOfFile = 22,
  kTokOther = 23,
};

// Register hints of a name token, from its first letters.
enum RegisterHint : int {
  kHintNone = 0,
  kHintInput = 11,    // I and a hex digit
  kHintOutput = 12,   // O and a hex digit
  kHintHold = 13,     // H and two hex digits
  kHintTimer = 15,    // HT and a hex digit
  kHintCounter = 16,  // HC and a hex digit
};

int RegisterHintOf(std::string_view name);

// One parsed block: its records (with the line each came from) and its element path.
struct ReadBlock {
  std::vector<CMnemonic> mnemonics;
  std::vector<int> lines;
  std::vector<CRungElement> elements;
};

struct MnemonicReadResult {
  std::vector<ReadBlock> blocks;  // the blocks read before any error
  int errorId = 0;                // 0: read without error
  int errorLine = 0;
  bool Ok() const { return errorId == 0; }
};

class MnemonicReader {
 public:
  MnemonicReader(const CRegisterTable& registers, const CInstructionTable& instructions);

  // The file at `path`; 22000 when it cannot be opened.
  MnemonicReadResult ReadMnemonicFile(const std::string& path);
  // The same from the file's bytes (what the path version reads).
  MnemonicReadResult ReadMnemonicText(std::string bytes);

  // Tokenizer access for tests: the next token of the text being read.
  void StartText(std::string bytes);
  int NextToken();
  const std::string& TokenText() const { return tokenText_; }
  int TokenHint() const { return registerHint_; }

 private:
  enum class Fit { kFound, kNone, kError };

  void ReadGroups();
  bool ReadLine();
  void GiveBack() { pos_ = tokenStart_; }
  bool Fail(int id);
  bool Fail(int id, int line);

  Fit InputStart(CMnemonic& rec);
  Fit Continuation(CMnemonic& rec);
  Fit Output(CMnemonic& rec);
  Fit ContactAfter(CMnemonic& rec, int plainCode, int notCode, int errPlain, int errNot, int blockCode);
  Fit CoilAfter(CMnemonic& rec, int plainCode, int notCode, int errPlain, int errNot);
  Fit BoxWithValue(CMnemonic& rec, int code, int hint, int errName, int errValue);
  Fit Function(CMnemonic& rec);

  bool ParseGroup(ReadBlock& group);
  bool ParseInputSequence(ReadBlock& group, bool first);
  void Append(ReadBlock& group, const CMnemonic& rec);
  bool FinishGroup(ReadBlock& group);
  bool AddBlock(ReadBlock block);
  int ClassifyIdentifier();

  const CRegisterTable& registers_;
  const CInstructionTable& instructions_;

  TextPieceReader pieces_{std::string(), kTextPieceBytes};  // the whole file, in fgets pieces
  std::string line_;        // the current line piece, CR and LF removed
  size_t pos_ = 0;          // read position in line_
  size_t tokenStart_ = 0;   // where the last token began
  int lineNumber_ = 0;
  std::string tokenText_;
  bool tokenTooLong_ = false;  // the token had more characters than are kept
  int tokenClass_ = 0;
  int registerHint_ = 0;

  bool endOfFile_ = false;
  bool fatal_ = false;
  bool endMet_ = false;
  bool counterMet_ = false;
  MnemonicReadResult result_;
};

// Splits a counter group (…count condition, reset condition, CNT) into its count block
// (ending in CNT) and its reset block (ending in RESET). Returns 0, 22024 or 22025.
int SplitCounterGroup(const ReadBlock& group, ReadBlock& countBlock, ReadBlock& resetBlock);

}  // namespace tavo
