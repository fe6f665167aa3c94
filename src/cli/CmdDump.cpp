// tavo-cli dump: the project file's content as it is in the file (cells and line
// comments in file order), as text or as one JSON object.
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProjectOpen.h"
#include "archive/Archive.h"
#include "model/ProjectFile.h"
#include "runtime/CCompSeq.h"
#include "text/FileErrors.h"
#include "text/Sjis.h"
#include "text/TextFile.h"

namespace tavo::cli {

namespace {

using Json = nlohmann::ordered_json;

// Holds what the file stores, in order: the head, then the compiled program; CompiledState reads
// the first board setting's compiledMark through CompiledStateFromMark.
struct ProjectContent {
  ProjectHead head;
  std::unique_ptr<CCompSeq> program = std::make_unique<CCompSeq>();
  std::int32_t CompiledState() const {
    return static_cast<std::int32_t>(CompiledStateFromMark(program->boardSettings[0].compiledMark));
  }
};

// Every printed string goes through SjisToUtf8, so the output is UTF-8 text.
std::string Text(std::string_view sjis) { return SjisToUtf8(sjis); }

// std::quoted adds double quotes and escapes quotes and backslashes, e.g. the text a"b prints as
// "a\"b".
std::string Quoted(std::string_view sjis) {
  std::ostringstream s;
  s << std::quoted(Text(sjis));
  return s.str();
}

Json CellJson(const CCell& c) {
  // All three operands are listed whatever operandCount says.
  return Json{{"column", c.column},
              {"row", c.row},
              {"kind", c.kind},
              {"name", Text(c.name)},
              {"comment", Text(c.comment)},
              {"operandCount", c.operandCount},
              {"operands", Json::array({Text(c.operands[0]), Text(c.operands[1]), Text(c.operands[2])})}};
}

Json BoardJson(const BoardSetting& b) {
  Json groups = Json::array();
  for (const auto& g : b.groups)
    groups.push_back(Json{{"direction", g.direction},
                          {"startContact", g.startContact},
                          {"contactCount", g.contactCount},
                          {"registerStart", g.registerStart}});
  return Json{{"deviceName", Text(b.deviceName)}, {"compiledMark", b.compiledMark}, {"groups", std::move(groups)}};
}

void PrintJson(const ProjectContent& p) {
  const ProjectHead& h = p.head;
  // ordered_json keeps keys in insertion order, so they appear as written here; dump(2) indents by
  // two spaces.
  Json out{{"ladderColumnCount", h.ladderColumnCount},
           {"mnemonicLineWidth", h.mnemonicLineWidth},
           {"reservedText", Text(h.reservedText)},
           {"creationFolder", Text(h.creationFolder)},
           {"commentFilePath", Text(h.commentFilePath)},
           {"compiledState", p.CompiledState()}};
  Json cells = Json::array();
  for (const auto& c : h.cells) cells.push_back(CellJson(*c));
  out["cells"] = std::move(cells);
  Json comments = Json::array();
  for (const auto& c : h.lineComments) comments.push_back(Json{{"row", c->row}, {"text", Text(c->text)}});
  out["lineComments"] = std::move(comments);
  // The code words go out as a plain array of numbers.
  out["code"] = p.program->code;
  Json boards = Json::array();
  for (const auto& b : p.program->boardSettings) boards.push_back(BoardJson(b));
  out["boardSettings"] = std::move(boards);
  std::cout << out.dump(2) << '\n';
}

void PrintText(const ProjectContent& p) {
  const ProjectHead& h = p.head;
  std::cout << "ladderColumnCount: " << h.ladderColumnCount << '\n'
            << "mnemonicLineWidth: " << h.mnemonicLineWidth << '\n'
            << "reservedText: " << Quoted(h.reservedText) << '\n'
            << "creationFolder: " << Quoted(h.creationFolder) << '\n'
            << "commentFilePath: " << Quoted(h.commentFilePath) << '\n'
            << "compiledState: " << p.CompiledState() << '\n'
            << "cells: " << h.cells.size() << '\n';
  for (const auto& c : h.cells) {
    std::cout << "  " << c->column << ',' << c->row << " kind " << c->kind << " name " << Quoted(c->name)
              << " comment " << Quoted(c->comment) << " operands " << c->operandCount;
    for (const auto& o : c->operands) std::cout << ' ' << Quoted(o);
    std::cout << '\n';
  }
  std::cout << "lineComments: " << h.lineComments.size() << '\n';
  for (const auto& c : h.lineComments) std::cout << "  " << c->row << ' ' << Quoted(c->text) << '\n';
  const auto& code = p.program->code;
  std::cout << "code: " << code.size() << '\n';
  // Eight code words per line after a six-digit zero-padded hex offset, each word eight hex
  // digits; 10 words print a line at 000000 with eight words and one at 000008 with two.
  for (size_t i = 0; i < code.size(); i += 8) {
    std::cout << "  " << std::setw(6) << std::setfill('0') << std::hex << i << ':';
    for (size_t j = i; j < code.size() && j < i + 8; ++j) std::cout << ' ' << std::setw(8) << code[j];
    // std::hex and the '0' fill persist on the stream, so both are reset before board numbers and
    // later counts are printed.
    std::cout << std::dec << std::setfill(' ') << '\n';
  }
  for (size_t i = 0; i < p.program->boardSettings.size(); ++i) {
    const auto& b = p.program->boardSettings[i];
    // Boards are numbered from 1 in the text output.
    std::cout << "board " << i + 1 << ": deviceName " << Quoted(b.deviceName) << " compiledMark " << b.compiledMark;
    for (const auto& g : b.groups)
      std::cout << " [" << g.direction << ' ' << g.startContact << ' ' << g.contactCount << ' ' << g.registerStart
                << ']';
    std::cout << '\n';
  }
}

}  // namespace

int RunDump(const CommonArgs&, const DumpArgs& args) {
  CliPrompt prompt;
  std::error_code ec;
  // The file is read as raw bytes rather than opened as a document, so what is printed is what it
  // stores.
  auto bytes = ReadFileBytes(args.project, &ec);
  if (!bytes) {
    // The message id is derived from the read error and shown with the path.
    prompt.Show(FileErrorMessageId(ec), {args.project}, PromptIcon::Exclamation);
    return kExitUnusable;
  }
  ProjectContent content;
  try {
    ArchiveReader ar(*bytes);
    // The program is read from the same reader right after the head, so the head must be read
    // first.
    content.head = ReadProjectHead(ar);
    content.program->Load(ar);
  } catch (const ArchiveFormatError&) {
    // A malformed file gives one message and the unusable exit code, with nothing printed.
    prompt.Show(kMsgUnexpectedFileFormat, {}, PromptIcon::Exclamation);
    return kExitUnusable;
  }
  // args.json picks one JSON object; otherwise the text layout is printed.
  if (args.json)
    PrintJson(content);
  else
    PrintText(content);
  return 0;
}

}  // namespace tavo::cli
