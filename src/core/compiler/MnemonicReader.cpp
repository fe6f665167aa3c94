/*
 * Reads mnemonic text into blocks of records, each with the line number of every record, and
 * checks every block by building its element path. A tokenizer reads 255-byte pieces; tokens never
 * span pieces, but a context takes its next token from the following pieces when a piece is used
 * up, so line breaks carry no meaning. Three contexts, input start, continuation and output, parse
 * a group: input sequences followed by outputs. A group holding CNT is split into a count block
 * and a reset block. Reading stops at END, at end of text or at the first error, and only the
 * first error is kept. StartText resets all per-read state.
 */
#include "compiler/MnemonicReader.h"

#include <algorithm>
#include <utility>

#include "runtime/CInstructionTable.h"
#include "runtime/CRegisterTable.h"
#include "text/TextFile.h"
#include "text/Digits.h"

namespace tavo {
namespace {

// Tokens keep their first 12 characters; any more only set tokenTooLong_.
constexpr size_t kTokenKeep = 12;

constexpr int kErrCannotRead = 22000;
constexpr int kErrLd = 22001;
constexpr int kErrLdNot = 22002;
constexpr int kErrAnd = 22003;
constexpr int kErrAndNot = 22004;
constexpr int kErrOr = 22005;
constexpr int kErrOrNot = 22006;
constexpr int kErrOut = 22008;
constexpr int kErrOutNot = 22009;
constexpr int kErrKeep = 22010;
constexpr int kErrKeepNot = 22011;
constexpr int kErrTimName = 22012;
constexpr int kErrTimValue = 22013;
constexpr int kErrCntName = 22014;
constexpr int kErrCntValue = 22015;
constexpr int kErrNoInput = 22017;
constexpr int kErrLabel = 22022;
constexpr int kErrNoReset = 22024;
constexpr int kErrNoCnt = 22025;
constexpr int kErrInstruction = 22026;
constexpr int kErrFuncOperand = 22027;

// ASCII only, so bytes of multi-byte text pass unchanged.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

struct Keyword {
  std::string_view text;
  int tokenClass;
};
// Matching is exact and case-sensitive: "ld" is not a keyword.
constexpr Keyword kKeywords[] = {
    {"LD", kTokLd},   {"AND", kTokAnd}, {"OR", kTokOr},   {"EDGE", kTokEdge}, {"OUT", kTokOut},
    {"KEEP", kTokKeep}, {"NOT", kTokNot}, {"TIM", kTokTim}, {"CNT", kTokCnt},   {"END", kTokEndKeyword},
};

bool IsLoad(const CMnemonic& m) { return m.code == kLd || m.code == kLdNot; }
bool IsBlockJoin(const CMnemonic& m) { return m.code == kAndLd || m.code == kOrLd; }

}  // namespace

// Only the first letter is folded to upper case. "HC0" is a counter, not a hold, because the timer
// and counter test comes first; "HE0" is a hold; "I5" is an input, "O3" an output; a one-character
// name has no hint.
int RegisterHintOf(std::string_view name) {
  if (name.size() < 2) return kHintNone;
  char first = Upper(name[0]);
  if (first == 'H' && name.size() >= 3 && (name[1] == 'T' || name[1] == 'C') && IsHexDigit(name[2]))
    return name[1] == 'T' ? kHintTimer : kHintCounter;
  if (first == 'I' && IsHexDigit(name[1])) return kHintInput;
  if (first == 'O' && IsHexDigit(name[1])) return kHintOutput;
  if (first == 'H' && name.size() >= 3 && IsHexDigit(name[1]) && IsHexDigit(name[2])) return kHintHold;
  return kHintNone;
}

MnemonicReader::MnemonicReader(const CRegisterTable& registers, const CInstructionTable& instructions)
    : registers_(registers), instructions_(instructions) {}

MnemonicReadResult MnemonicReader::ReadMnemonicFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) {
    MnemonicReadResult failed;
    failed.errorId = kErrCannotRead;
    return failed;
  }
  return ReadMnemonicText(std::move(*bytes));
}

// std::exchange hands back the result and leaves an empty one, so the reader can read again.
MnemonicReadResult MnemonicReader::ReadMnemonicText(std::string bytes) {
  StartText(std::move(bytes));
  ReadGroups();
  return std::exchange(result_, MnemonicReadResult{});
}

// ReadLine reads the first piece here; on empty text endOfFile_ is set at once and the first token
// is end of file.
void MnemonicReader::StartText(std::string bytes) {
  pieces_ = TextPieceReader(std::move(bytes), kTextPieceBytes);
  line_.clear();
  pos_ = tokenStart_ = 0;
  lineNumber_ = 0;
  tokenText_.clear();
  tokenClass_ = registerHint_ = 0;
  endOfFile_ = fatal_ = endMet_ = counterMet_ = false;
  result_ = MnemonicReadResult{};
  ReadLine();
}

// One piece of at most 255 bytes, as a C runtime's fgets hands it out.
bool MnemonicReader::ReadLine() {
  if (!pieces_.Next(line_)) {
    endOfFile_ = true;
    return false;
  }
  // A NUL ends the line as it ends a C string; CR and LF are dropped.
  if (auto nul = line_.find('\0'); nul != std::string::npos) line_.resize(nul);
  std::erase_if(line_, [](char c) { return c == '\r' || c == '\n'; });
  pos_ = tokenStart_ = 0;
  ++lineNumber_;
  return true;
}

int MnemonicReader::NextToken() {
  tokenText_.clear();
  registerHint_ = kHintNone;
  for (;;) {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
    // A ';' ends the piece like its end does: the rest is skipped and the next piece is read.
    if (pos_ < line_.size() && line_[pos_] != ';') break;
    if (endOfFile_ || !ReadLine()) {
      // Once the text is used up, every call returns end of file without reading again.
      pos_ = tokenStart_ = line_.size();
      return tokenClass_ = kTokEndOfFile;
    }
  }
  tokenStart_ = pos_;
  // A token cut to its first characters would be another name or another constant:
  // a longer one fits nowhere, and the context reports it with its line.
  tokenTooLong_ = false;
  auto keep = [this](char c) {
    if (tokenText_.size() < kTokenKeep)
      tokenText_ += c;
    else
      tokenTooLong_ = true;
  };
  char c = line_[pos_];
  // A '*' alone gives an empty label text, which InputStart refuses.
  if (c == '*') {
    ++pos_;
    while (pos_ < line_.size() && (IsAsciiLetter(line_[pos_]) || IsDecimalDigit(line_[pos_]))) keep(line_[pos_++]);
    return tokenClass_ = kTokLabel;  // the label's context refuses it when too long
  }
  // Numbers start with a sign or a decimal digit, go on with hex digits and '-' and may end in H:
  // "0FFH" and "-12" are numbers; a number that is too long is Other.
  if (c == '+' || c == '-' || IsDecimalDigit(c)) {
    keep(line_[pos_++]);
    while (pos_ < line_.size() && (IsHexDigit(line_[pos_]) || line_[pos_] == '-')) keep(line_[pos_++]);
    if (pos_ < line_.size() && (line_[pos_] == 'H' || line_[pos_] == 'h')) keep(line_[pos_++]);
    return tokenClass_ = tokenTooLong_ ? kTokOther : kTokNumber;
  }
  // Identifiers may hold parentheses as well as letters and digits.
  if (IsAsciiLetter(c)) {
    while (pos_ < line_.size() &&
           (IsAsciiLetter(line_[pos_]) || IsDecimalDigit(line_[pos_]) || line_[pos_] == '(' || line_[pos_] == ')'))
      keep(line_[pos_++]);
    return tokenClass_ = tokenTooLong_ ? kTokOther : ClassifyIdentifier();
  }
  // Any other character is a one-character Other token.
  keep(line_[pos_++]);
  return tokenClass_ = kTokOther;
}

// Keywords are checked first, so a register spelled like a keyword never reads as a register;
// registers of width 1 are bit names, those of width 8, 16 or 32 are word names, and anything
// else, including unknown names, is an identifier.
int MnemonicReader::ClassifyIdentifier() {
  for (const auto& k : kKeywords)
    if (k.text == tokenText_) return k.tokenClass;
  registerHint_ = RegisterHintOf(tokenText_);
  RegisterLookup found = registers_.LookupRegister(tokenText_);
  if (!found.found) return kTokIdentifier;
  if (found.width == 1) return kTokBitName;
  if (found.width == 8 || found.width == 16 || found.width == 32) return kTokWordName;
  return kTokIdentifier;
}

bool MnemonicReader::Fail(int id) { return Fail(id, lineNumber_); }

// Only the first error is recorded; the false return lets callers write return Fail(...).
bool MnemonicReader::Fail(int id, int line) {
  if (!fatal_) {
    fatal_ = true;
    result_.errorId = id;
    result_.errorLine = line;
  }
  return false;
}

// --- the three contexts ---

MnemonicReader::Fit MnemonicReader::InputStart(CMnemonic& rec) {
  // Accepts LD or LD NOT with a bit name, END, or a label; anything else calls GiveBack and
  // returns kNone for another context.
  rec = CMnemonic{};
  switch (NextToken()) {
    case kTokLd:
      if (NextToken() == kTokBitName) {
        rec.SetCodeOperand(kLd, tokenText_);
        return Fit::kFound;
      }
      // A bad operand after LD is 22001; after LD NOT it is 22002.
      if (tokenClass_ != kTokNot) return Fail(kErrLd), Fit::kError;
      if (NextToken() != kTokBitName) return Fail(kErrLdNot), Fit::kError;
      rec.SetCodeOperand(kLdNot, tokenText_);
      return Fit::kFound;
    case kTokEndKeyword:
      rec.SetCodeClearOperands(kEnd);
      rec.operandCount = 0;
      return Fit::kFound;
    case kTokLabel:
      if (tokenText_.empty() || tokenTooLong_) return Fail(kErrLabel), Fit::kError;
      rec.SetCodeOperand(kLbl, tokenText_);
      return Fit::kFound;
    default:
      GiveBack();
      return Fit::kNone;
  }
}

// A following LD turns AND or OR into the block join AND LD or OR LD, which takes no operand.
MnemonicReader::Fit MnemonicReader::ContactAfter(CMnemonic& rec, int plainCode, int notCode, int errPlain,
                                                  int errNot, int blockCode) {
  NextToken();
  if (tokenClass_ == kTokBitName) {
    rec.SetCodeOperand(plainCode, tokenText_);
    return Fit::kFound;
  }
  if (tokenClass_ == kTokLd) {
    rec.SetCodeClearOperands(blockCode);
    return Fit::kFound;
  }
  if (tokenClass_ != kTokNot) return Fail(errPlain), Fit::kError;
  if (NextToken() != kTokBitName) return Fail(errNot), Fit::kError;
  rec.SetCodeOperand(notCode, tokenText_);
  return Fit::kFound;
}

MnemonicReader::Fit MnemonicReader::Continuation(CMnemonic& rec) {
  rec = CMnemonic{};
  switch (NextToken()) {
    case kTokAnd:
      return ContactAfter(rec, kAnd, kAndNot, kErrAnd, kErrAndNot, kAndLd);
    case kTokOr:
      return ContactAfter(rec, kOr, kOrNot, kErrOr, kErrOrNot, kOrLd);
    case kTokEdge:
      // NOT is optional; when it is absent the token read is given back and a plain EDGE is made.
      if (NextToken() == kTokNot) {
        rec.SetCodeClearOperands(kEdgeNot);
      } else {
        GiveBack();
        rec.SetCodeClearOperands(kEdge);
      }
      return Fit::kFound;
    default:
      GiveBack();
      return Fit::kNone;
  }
}

// The same as ContactAfter without the block join form.
MnemonicReader::Fit MnemonicReader::CoilAfter(CMnemonic& rec, int plainCode, int notCode, int errPlain,
                                               int errNot) {
  NextToken();
  if (tokenClass_ == kTokBitName) {
    rec.SetCodeOperand(plainCode, tokenText_);
    return Fit::kFound;
  }
  if (tokenClass_ != kTokNot) return Fail(errPlain), Fit::kError;
  if (NextToken() != kTokBitName) return Fail(errNot), Fit::kError;
  rec.SetCodeOperand(notCode, tokenText_);
  return Fit::kFound;
}

MnemonicReader::Fit MnemonicReader::BoxWithValue(CMnemonic& rec, int code, int hint, int errName,
                                                  int errValue) {
  // The register must be a bit name with the box's hint, HT and a hex digit for TIM and HC and a
  // hex digit for CNT; the value may be a number, a word name or a bit name.
  if (NextToken() != kTokBitName || registerHint_ != hint) return Fail(errName), Fit::kError;
  std::string reg = tokenText_;
  NextToken();
  if (tokenClass_ != kTokNumber && tokenClass_ != kTokWordName && tokenClass_ != kTokBitName)
    return Fail(errValue), Fit::kError;
  rec.SetBox(InstructionName(code), 2, reg, tokenText_, "");
  return Fit::kFound;
}

MnemonicReader::Fit MnemonicReader::Function(CMnemonic& rec) {
  // The instruction's name is the token Output already read.
  const CInstructionDef* def = instructions_.FindInstruction(tokenText_);
  if (!def) return Fail(kErrInstruction), Fit::kError;
  std::string name = tokenText_;
  // Up to three operands are read as plain tokens of any class; CheckArguments decides whether
  // they fit.
  int count = std::clamp(def->argumentCount, 0, 3);
  std::array<std::string, 3> ops;
  for (int i = 0; i < count; ++i) {
    NextToken();
    if (tokenTooLong_) return Fail(kErrFuncOperand), Fit::kError;
    ops[static_cast<size_t>(i)] = tokenText_;
  }
  ArgumentCheck check = instructions_.CheckArguments(*def, ops[0], ops[1], ops[2], registers_);
  if (!check.ok) return Fail(kErrFuncOperand), Fit::kError;
  rec.code = kFunc;
  rec.name = name;
  rec.operandCount = count;
  rec.operands = ops;
  return Fit::kFound;
}

MnemonicReader::Fit MnemonicReader::Output(CMnemonic& rec) {
  rec = CMnemonic{};
  switch (NextToken()) {
    case kTokOut:
      return CoilAfter(rec, kOut, kOutNot, kErrOut, kErrOutNot);
    case kTokKeep:
      return CoilAfter(rec, kKeep, kKeepNot, kErrKeep, kErrKeepNot);
    case kTokTim:
      return BoxWithValue(rec, kTim, kHintTimer, kErrTimName, kErrTimValue);
    case kTokCnt: {
      Fit fit = BoxWithValue(rec, kCnt, kHintCounter, kErrCntName, kErrCntValue);
      if (fit == Fit::kFound) counterMet_ = true;
      return fit;
    }
    case kTokIdentifier:
      return Function(rec);
    case kTokNot:
      // The application instruction NOT shares its name with the keyword; the
      // compiler writes it as an output line, so it must read back as one.
      if (instructions_.FindInstruction(tokenText_)) return Function(rec);
      // When NOT is not an instruction, it ends the group's outputs.
      GiveBack();
      return Fit::kNone;
    default:
      GiveBack();
      return Fit::kNone;
  }
}

// --- groups ---

void MnemonicReader::Append(ReadBlock& group, const CMnemonic& rec) {
  group.mnemonics.push_back(rec);
  // The line recorded is lineNumber_ when the record is appended.
  group.lines.push_back(lineNumber_);
}

// The first sequence may start with LD, END or a label; later ones only with LD, and another start
// found there is given back for the next group. True only when a sequence was appended.
bool MnemonicReader::ParseInputSequence(ReadBlock& group, bool first) {
  CMnemonic rec;
  Fit fit = InputStart(rec);
  if (fit == Fit::kError) return false;
  if (fit == Fit::kNone || (!first && !IsLoad(rec))) {
    if (fit == Fit::kFound) GiveBack();
    return false;
  }
  Append(group, rec);
  // END and a label form a group of one record.
  if (!IsLoad(rec)) return true;  // END or a label: a group of its own
  for (;;) {
    fit = Continuation(rec);
    // The sequence ends at the first record that is not a continuation, true unless that record
    // failed.
    if (fit != Fit::kFound) return fit != Fit::kError;
    Append(group, rec);
  }
}

// A group is one or more input sequences then one or more outputs, for example LD X0, LD X1, OR
// LD, OUT Y0.
bool MnemonicReader::ParseGroup(ReadBlock& group) {
  if (!ParseInputSequence(group, true)) {
    if (fatal_) return false;
    // End of text before any input ends the read without an error.
    if (tokenClass_ == kTokEndOfFile) return false;  // nothing more to read
    // Something that starts no input sequence is 22017.
    return Fail(kErrNoInput);
  }
  const CMnemonic& head = group.mnemonics.front();
  if (head.code == kEnd) {
    endMet_ = true;
    return true;
  }
  if (head.code == kLbl) return true;
  while (ParseInputSequence(group, false)) {
  }
  if (fatal_) return false;
  int outputs = 0;
  for (;;) {
    CMnemonic rec;
    Fit fit = Output(rec);
    if (fit == Fit::kError) return false;
    if (fit == Fit::kNone) break;
    Append(group, rec);
    ++outputs;
  }
  // Inputs with no output after them are 22026.
  if (outputs == 0) return Fail(kErrInstruction);
  return true;
}

bool MnemonicReader::AddBlock(ReadBlock block) {
  BuildResult built = BuildElements(block.mnemonics, block.elements);
  // failedIndex picks the failing record's own line for the error.
  if (built.errorId != 0) return Fail(built.errorId, block.lines[built.failedIndex]);
  result_.blocks.push_back(std::move(block));
  return true;
}

bool MnemonicReader::FinishGroup(ReadBlock& group) {
  // counterMet_ is set by any CNT read in the group and cleared before the split, so the next
  // group starts without it.
  if (!counterMet_) return AddBlock(std::move(group));
  counterMet_ = false;
  ReadBlock countBlock, resetBlock;
  int error = SplitCounterGroup(group, countBlock, resetBlock);
  if (error != 0) return Fail(error);
  // The count block is added first; when it fails, the reset block is not added.
  return AddBlock(std::move(countBlock)) && AddBlock(std::move(resetBlock));
}

void MnemonicReader::ReadGroups() {
  while (!fatal_ && !endMet_ && !endOfFile_) {
    ReadBlock group;
    if (!ParseGroup(group)) break;
    if (!FinishGroup(group)) break;
  }
}

// The reset condition is the last complete logic value before the CNT: it starts at
// the last LD that lifted the stack from one value to two. Everything before it is
// the count condition, however many input sequences either holds.
int SplitCounterGroup(const ReadBlock& group, ReadBlock& countBlock, ReadBlock& resetBlock) {
  // Example: LD X0, AND X1, LD X2, CNT splits at LD X2, giving LD X0, AND X1, CNT and LD X2,
  // RESET. With LD X0, LD X1, OR LD, LD X2, CNT the split falls at the last LD, index 3.
  const auto& recs = group.mnemonics;
  if (recs.empty() || recs.back().code != kCnt) return kErrNoCnt;
  size_t cnt = recs.size() - 1;
  int depth = 0;
  size_t split = 0;
  bool found = false;
  for (size_t i = 0; i < cnt; ++i) {
    if (IsLoad(recs[i])) {
      // Only an LD taking depth from one to two can start the reset condition; a later one
      // replaces an earlier choice.
      if (depth == 1) {
        split = i;
        found = true;
      }
      ++depth;
    } else if (IsBlockJoin(recs[i])) {
      --depth;
    } else if (recs[i].code >= kOut) {
      // An output before the counter leaves no room for its reset condition.
      found = false;
      // With depth back at zero, the next LD only reaches one, so a split needs a second LD after
      // the output.
      depth = 0;
    }
  }
  // LD X0, CNT has one value and no split: 22024.
  if (!found || depth < 2) return kErrNoReset;
  auto copy = [&](ReadBlock& to, size_t from, size_t end) {
    to.mnemonics.assign(recs.begin() + static_cast<std::ptrdiff_t>(from),
                        recs.begin() + static_cast<std::ptrdiff_t>(end));
    to.lines.assign(group.lines.begin() + static_cast<std::ptrdiff_t>(from),
                    group.lines.begin() + static_cast<std::ptrdiff_t>(end));
  };
  copy(countBlock, 0, split);
  // The CNT record closes the count block, and the RESET record added to the reset block takes the
  // CNT's line.
  countBlock.mnemonics.push_back(recs[cnt]);
  countBlock.lines.push_back(group.lines[cnt]);
  copy(resetBlock, split, cnt);
  CMnemonic reset;
  // The reset block ends in a RESET box with no operands.
  reset.SetBox("RESET", 0, "", "", "");
  resetBlock.mnemonics.push_back(reset);
  resetBlock.lines.push_back(group.lines[cnt]);
  return 0;
}

}  // namespace tavo
