#include "compiler/CompileRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "model/CRivo5Doc.h"
#include "platform/UserPrompt.h"
#include "text/Messages.h"
#include "text/Sjis.h"
#include "text/TextFile.h"

namespace tavo {
namespace {

constexpr int kMsgCannotOpen = 23400;
constexpr int kMsgCompiled = 23401;
constexpr int kMsgErrorTotal = 23402;
constexpr int kMsgLadderRow = 23403;
constexpr int kMsgErrorPlace = 41471;
constexpr int kMsgNoLabel = 41472;
constexpr char kCrLf[] = "\r\n";

// Listing text in the model's code page.
std::string Listed(int id, const MessageArgs& args) { return Utf8ToSjis(FormatMessage(id, args)); }

std::string ErrorLine(int row, int column, int messageId) {
  return Listed(kMsgErrorPlace, {std::int64_t{row}, std::int64_t{column}, std::string(MessageText(messageId))});
}

bool IsLogicInstruction(std::string_view t) {
  if (t == "EDGE") return true;
  const std::string_view head = t.substr(0, 3);
  return head == "AND" || head == "LD " || head == "OR ";
}

// Fails an error-free block at the cell of its record `index`, as a compile error.
void FailBlockAt(CLadderCompiler& compiler, CRungBlock& block, int id, size_t index) {
  const CellPos at = index < block.sources.size() ? block.sources[index] : CellPos{};
  block.errorId = id;
  block.errorColumn = at.column;
  block.errorRow = at.row - 1;
  ++compiler.errorCount;
}

// The program has one memory cell per edge: the first block whose edges do not fit
// fails at the first edge past the limit, so that no edge ever runs without memory.
void LimitEdges(CLadderCompiler& compiler) {
  size_t edges = 0;
  for (auto& block : compiler.blocks) {
    if (block.errorId != 0) continue;
    for (size_t i = 0; i < block.mnemonics.size(); ++i) {
      const std::int32_t code = block.mnemonics[i].code;
      if (code != kEdge && code != kEdgeNot) continue;
      if (++edges <= kEdgeCells) continue;
      FailBlockAt(compiler, block, kErrTooManyEdges, i);
      return;
    }
  }
}

// Assembles every error-free block. A block with an operand the assembler refuses
// fails with 21003 at the record's cell, and the code it had added is taken back.
void AssembleBlocks(CLadderCompiler& compiler, CCompSeq& program) {
  for (auto& block : compiler.blocks) {
    if (block.errorId != 0) continue;
    const size_t codeSize = program.code.size();
    const size_t labelCount = program.labelNames.size();
    const size_t labelAddressCount = program.labelAddresses.size();
    const size_t jumpCount = program.jumpNames.size();
    const size_t jumpPositionCount = program.jumpPositions.size();
    for (size_t i = 0; i < block.mnemonics.size(); ++i) {
      if (program.Assemble(block.mnemonics[i])) continue;
      program.code.resize(codeSize);
      program.labelNames.resize(labelCount);
      program.labelAddresses.resize(labelAddressCount);
      program.jumpNames.resize(jumpCount);
      program.jumpPositions.resize(jumpPositionCount);
      FailBlockAt(compiler, block, kErrNotHere, i);
      break;
    }
  }
}

// A line comment ends its instruction line. A line break inside it would start a line
// of its own, which a rebuild reads as instructions: it is written as a blank.
std::string CommentSuffix(std::string_view comment) {
  std::string suffix = " ; ";
  for (char c : comment) suffix += (c == '\r' || c == '\n') ? ' ' : c;
  return suffix;
}

struct Listing {
  std::string text;     // what the mnemonic view shows
  std::string seqText;  // what the .seq file holds
  bool writeSeq = false;

  void Line(const std::string& line) {
    text += line;
    text += kCrLf;
    if (writeSeq) {
      seqText += line;
      seqText += kCrLf;
    }
  }

  void Block(const CRungBlock& block, int width) {
    text += Listed(kMsgLadderRow, {std::int64_t{block.firstRow}});
    text += kCrLf;
    if (block.errorId != 0) {
      text += ErrorLine(block.errorRow, block.errorColumn, block.errorId);
      text += kCrLf;
      return;
    }
    std::string pending;
    std::string finished;
    std::string suffix;
    int group = 0;
    size_t commentIndex = 0;
    auto outputLine = [&](const std::string& line) {
      if (commentIndex < block.comments.size()) suffix = CommentSuffix(block.comments[commentIndex++]);
      Line(line + suffix);
    };
    bool afterOutput = false;
    for (const auto& m : block.mnemonics) {
      const std::string text = m.Text();
      // A block compiled from its drawing may start a second rung after an output;
      // the rung starts on a line of its own.
      if (afterOutput && (m.code == kLd || m.code == kLdNot)) {
        outputLine(pending);
        pending.clear();
        group = 0;
      }
      afterOutput = (m.code >= kOut && m.code <= kReset) || m.code == kFunc;
      if (!PackInstruction(text, width, group, pending, finished)) continue;
      if (group >= 2)
        outputLine(finished);
      else if (!finished.empty())
        Line(finished);
    }
    suffix = commentIndex < block.comments.size() ? CommentSuffix(block.comments[commentIndex]) : std::string();
    Line(pending + suffix);
  }
};

// Whether a file can be created in the folder of `path`; the file itself is written
// later, all at once, so that a failed compile never leaves half a file.
bool CanWriteBeside(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  if (std::filesystem::exists(path, ec) && std::filesystem::is_directory(path, ec)) return false;
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

struct ProgramSnapshot {
  std::vector<std::uint32_t> code;
  std::vector<std::string> labelNames;
  std::vector<std::uint32_t> labelAddresses;
  std::vector<std::string> jumpNames;
  std::vector<std::uint32_t> jumpPositions;

  explicit ProgramSnapshot(const CCompSeq& p)
      : code(p.code), labelNames(p.labelNames), labelAddresses(p.labelAddresses), jumpNames(p.jumpNames),
        jumpPositions(p.jumpPositions) {}
  void Restore(CCompSeq& p) const {
    p.code = code;
    p.labelNames = labelNames;
    p.labelAddresses = labelAddresses;
    p.jumpNames = jumpNames;
    p.jumpPositions = jumpPositions;
  }
};

}  // namespace

int DocumentSheet::CellCount() const { return doc_.GetCellCount(); }
const CCell* DocumentSheet::CellAt(int index) const { return doc_.GetCellAt(index); }
const CCell* DocumentSheet::FindCell(int column, int row) const { return doc_.FindCell(column, row); }
const std::string* DocumentSheet::LineComment(int row) const {
  const CLineCom* c = doc_.FindLineComment(row);
  return c ? &c->text : nullptr;
}
int DocumentSheet::OutputColumn() const { return doc_.ladderColumnCount; }

bool PackInstruction(std::string_view text, int width, int& group, std::string& pending, std::string& finished) {
  if (IsLogicInstruction(text)) {
    group = 0;
    if (static_cast<long>(pending.size() + text.size() + 1) < width) {
      if (!pending.empty()) pending += ' ';
      pending += text;
      return false;
    }
    finished = pending;
    pending.assign(1, ' ');  // not = " ": GCC 12 misreads that as an overlapping copy (-Wrestrict)
    pending += text;
    return true;
  }
  ++group;
  finished = pending;
  if (text == "END" || text.starts_with('*')) {
    pending = std::string(text);
  } else {
    pending.assign(1, ' ');
    pending += text;
  }
  return true;
}

int CheckJumps(const ILadderSheet& sheet, const CLadderCompiler& compiler, std::string& listing) {
  int errors = 0;
  for (const CellPos& jump : compiler.jumps) {
    const int column = jump.column;
    const int row = jump.row;
    const CCell* cell = sheet.FindCell(column, row);
    if (cell == nullptr) break;
    if (cell->kind != kFunctionBox || cell->name != "JMP") continue;
    const auto& labels = compiler.labels;
    if (std::find(labels.begin(), labels.end(), cell->operands[0]) != labels.end()) continue;
    listing += ErrorLine(row - 1, column, kMsgNoLabel);
    listing += kCrLf;
    ++errors;
  }
  return errors;
}

std::string MnemonicFilePath(const CRivo5Doc& doc) {
  if (doc.filePath.empty()) return (std::filesystem::path(doc.projectFolder) / (doc.projectName + ".seq")).string();
  return std::filesystem::path(doc.filePath).replace_extension(".seq").string();
}

int RunCompile(CRivo5Doc& doc, IMnemonicSink& sink, IUserPrompt& prompt) {
  // The scan thread reads the code until its run is Stopped.
  if (!doc.IsRunIdle()) {
    prompt.Show(kMsgRunNotStopped, {}, PromptIcon::Exclamation);
    return 0;
  }
  sink.Clear();
  DocumentSheet sheet(doc);
  CLadderCompiler compiler(sheet);
  compiler.CompileLadder();
  const std::string seqPath = MnemonicFilePath(doc);
  if (compiler.errorCount == 0) {
    // A project file named X.seq would be overwritten by its own listing.
    if (!CanWriteBeside(seqPath) || SamePath(seqPath, doc.filePath)) {
      prompt.Show(kMsgCannotOpen, {seqPath}, PromptIcon::Exclamation);
      return 0;
    }
  }
  CCompSeq& program = doc.compiledProgram;
  const ProgramSnapshot before(program);
  program.ClearProgram();
  LimitEdges(compiler);
  AssembleBlocks(compiler, program);
  const bool success = compiler.errorCount == 0;

  Listing listing;
  listing.writeSeq = success;
  for (const auto& block : compiler.blocks) listing.Block(block, doc.mnemonicLineWidth);
  const int jumpErrors = CheckJumps(sheet, compiler, listing.text);
  if (success) {
    if (const std::error_code ec = WriteFileAtomic(seqPath, listing.seqText)) {
      before.Restore(program);
      prompt.Show(kMsgCannotOpen, {seqPath}, PromptIcon::Exclamation);
      return 0;
    }
  }
  if (!success || jumpErrors > 0) {
    const std::int64_t total = std::int64_t{compiler.errorCount} + jumpErrors;
    listing.text += Listed(kMsgErrorTotal, {total});
    listing.text += kCrLf;
    sink.Append(listing.text);
    prompt.Show(kMsgErrorTotal, {total}, PromptIcon::Exclamation);
    doc.compiledState = CompiledState::WithErrors;
    return 2;
  }
  sink.Append(listing.text);
  program.ResolveLabels();
  if (doc.compileRequested) prompt.Show(kMsgCompiled, {}, PromptIcon::Information);
  doc.SetModified(1);
  doc.compiledState = CompiledState::Compiled;
  return 1;
}

}  // namespace tavo
