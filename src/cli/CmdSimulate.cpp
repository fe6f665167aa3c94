// tavo-cli simulate: the stored program scan by scan, synchronously, with no shared
// block, no sleeping, recorded system actions and no file written.
#include <charconv>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliPrompt.h"
#include "cli/Commands.h"
#include "cli/ProgramRun.h"
#include "cli/ProjectOpen.h"
#include "platform/SystemActions.h"
#include "runtime/RegisterMap.h"
#include "runtime/ScanEnvironment.h"
#include "text/TextFile.h"

namespace tavo::cli {
namespace {

// One register write from the input file; the value is the 32-bit pattern ParseValue returns.
struct Input {
  std::uint32_t address;
  std::int32_t value;
};
using InputsByScan = std::map<long, std::vector<Input>>;

// Collects the beeps of one scan so that the loop can print them after Scan returns.
class ScanActions final : public ISystemActions {
 public:
  std::vector<BeepKind> beeps;
  void Beep(BeepKind kind) override { beeps.push_back(kind); }
  void RequestShutdown() override {}  // shown as the scan's shutdown line
};

// Strips spaces and tabs at both ends, and a trailing CR, so files with CR LF line ends parse like
// LF ones.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Decimal with an optional sign, or hexadecimal digits ending in H; 32 bits.
std::optional<std::int32_t> ParseValue(std::string_view text) {
  // Hexadecimal: the digits before H are parsed as unsigned base 16, so a sign is refused and more
  // than 32 bits overflows; "FFFFFFFFH" gives the pattern 0xFFFFFFFF, which reads as -1.
  if (!text.empty() && (text.back() == 'H' || text.back() == 'h')) {
    std::string_view digits = text.substr(0, text.size() - 1);
    std::uint32_t v = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, 16);
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return static_cast<std::int32_t>(v);
  }
  // from_chars does not take a leading '+', so it is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  // Both signed and unsigned 32-bit spellings are accepted and reduced to the same pattern:
  // 4294967295 becomes -1, while 4294967296 is refused.
  if (v < INT32_MIN || v > UINT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Lines "K NAME=VALUE"; blank lines are skipped. nullopt after a message on stderr.
std::optional<InputsByScan> ReadInputs(const std::string& path) {
  std::error_code ec;
  const auto bytes = ReadFileBytes(path, &ec);
  if (!bytes) {
    std::cerr << "tavo-cli simulate: cannot read the input file " << path << ": " << ec.message() << "\n";
    return std::nullopt;
  }
  InputsByScan inputs;
  std::string_view text = *bytes;
  // number counts every line from 1, blank ones included, so messages point at the right line.
  for (int number = 1; !text.empty(); ++number) {
    const size_t lf = text.find('\n');
    const std::string_view line = text.substr(0, lf);
    // Without a final LF the last line takes the rest of the text, which ends the loop.
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    std::string_view s = Trim(line);
    if (s.empty()) continue;
    // Each failure names the file, the line number and the trimmed line, then returns nullopt.
    auto fail = [&](const char* why) {
      std::cerr << path << ":" << number << ": " << why << ": " << s << "\n";
      return std::nullopt;
    };
    long scan = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), scan, 10);
    // K must be a decimal from 1, followed by a space or tab: "0 X0=1", "3" and "3X0=1" are all
    // refused.
    if (r.ec != std::errc() || scan < 1 || r.ptr == s.data() + s.size() || (*r.ptr != ' ' && *r.ptr != '\t'))
      return fail("expected 'K NAME=VALUE' with K from 1");
    std::string_view rest = Trim(s.substr(static_cast<size_t>(r.ptr - s.data())));
    size_t eq = rest.find('=');
    if (eq == std::string_view::npos) return fail("expected 'K NAME=VALUE'");
    auto reg = ParseRegisterName(Trim(rest.substr(0, eq)));
    if (!reg) return fail("unknown register name");
    auto value = ParseValue(Trim(rest.substr(eq + 1)));
    if (!value) return fail("the value is neither decimal nor hexadecimal ending in H");
    // Lines with the same K gather in file order and are written in that order, so a later line
    // for the same address wins.
    inputs[scan].push_back({reg->address, *value});
  }
  return inputs;
}

struct TraceName {
  std::string name;
  RegisterRef ref;
};

// Empty items are skipped, so "X0,,D0," yields two names and an empty list yields none; order and
// duplicates are kept.
std::optional<std::vector<TraceName>> ParseTrace(std::string_view list) {
  std::vector<TraceName> names;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view name = Trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    if (name.empty()) continue;
    auto ref = ParseRegisterName(name);
    if (!ref) {
      std::cerr << "tavo-cli simulate: unknown register name in --trace: " << name << "\n";
      return std::nullopt;
    }
    names.push_back({std::string(name), *ref});
  }
  return names;
}

// The value is read by the name as typed; the HT and HC families print bit/data, the others their
// bit or their data by isBit, e.g. "3 X0=1 D0=42".
std::string TraceLine(long scan, const CCompSeq& program, const std::vector<TraceName>& trace) {
  std::string line = std::to_string(scan);
  for (const auto& t : trace) {
    RegisterValue v = program.ReadRegister(t.name);
    line += " " + t.name + "=";
    if (t.ref.family == RegisterFamily::HT || t.ref.family == RegisterFamily::HC)
      line += std::to_string(v.bit) + "/" + std::to_string(v.data);
    else
      line += std::to_string(t.ref.isBit ? v.bit : v.data);
  }
  return line;
}

}  // namespace

// The trace names and the input file are checked before the project opens, so a usage error never
// reads the project.
int RunSimulate(const CommonArgs& common, const SimulateArgs& args) {
  auto trace = ParseTrace(args.trace);
  if (!trace) return kExitUnusable;
  InputsByScan inputs;
  if (!args.inputFile.empty()) {
    auto read = ReadInputs(args.inputFile);
    if (!read) return kExitUnusable;
    inputs = std::move(*read);
  }
  CliPrompt prompt;
  auto doc = OpenProject(common, args.project, prompt);
  if (!doc) return kExitUnusable;
  if (!CheckRunnable(*doc, "simulate", prompt)) return kExitUnusable;

  CCompSeq& program = doc->compiledProgram;
  ScanActions actions;
  // No shared block, the recording actions, and a shutdown request of 0.
  ScanEnvironment env{nullptr, &actions, 0};
  program.PrepareRun(env);
  // The same elapsed time is passed to every scan; nothing sleeps.
  const auto elapsed = static_cast<std::uint32_t>(args.elapsedMs);
  for (long k = 1; k <= args.scans; ++k) {
    // The inputs for scan k go into memory before that scan runs, so that scan already sees them.
    if (auto it = inputs.find(k); it != inputs.end())
      for (const Input& in : it->second) program.memory.Set(in.address, in.value);
    // Cleared for each scan so the sound lines printed belong to scan k alone.
    actions.beeps.clear();
    program.Scan(elapsed, env);
    for (BeepKind b : actions.beeps) std::cout << k << " sound " << static_cast<int>(b) << "\n";
    if (env.shutdownRequest > 0) std::cout << k << " shutdown " << env.shutdownRequest << "\n";
    std::cout << TraceLine(k, program, *trace) << "\n";
  }
  // main's CheckedOutput then checks that the output was written.
  std::cout.flush();
  return 0;
}

}  // namespace tavo::cli
