// Whole listings and whole .seq files for small sheets. Each sheet is a fixture
// tests/fixtures/compiler/<name>.ladder (a few "key value" lines, "---", then the rows);
// beside it <name>.listing (the listing in UTF-8 with LF line ends) and, when the
// compile writes one, <name>.seq (the file's exact bytes). TAVO_UPDATE_FIXTURES=1
// rewrites the expected files from what the compile gives, for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LadderText.h"
#include "compiler/CompileRun.h"
#include "model/CRivo5Doc.h"
#include "support/TestSupport.h"
#include "text/Sjis.h"

namespace tavo::test {
namespace {

namespace fs = std::filesystem;

// Settings from a fixture's key lines. A missing key keeps its default: 8 columns, line width 100,
// compile requested, expected state 1, no messages. rows holds everything after the "---" line.
struct Fixture {
  std::string name;
  int columns = 8;
  int width = 100;
  bool requested = true;
  int state = 1;
  std::string messages;  // prompt ids shown, comma-separated
  std::string rows;
};

// Reads "key value" lines up to "---". Unknown keys are ignored, and a non-numeric value for an
// int key makes std::stoi throw. A file with no "---" line gives no rows. name is the file stem,
// so "basic.ladder" gives "basic".
Fixture ReadFixture(const fs::path& path) {
  Fixture f;
  f.name = path.stem().string();
  std::istringstream in(ReadAll(path.string()));
  std::string line;
  while (std::getline(in, line) && line != "---") {
    std::istringstream kv(line);
    std::string key, value;
    kv >> key >> value;
    if (key == "columns") f.columns = std::stoi(value);
    if (key == "width") f.width = std::stoi(value);
    // Only the exact value "1" counts as requested; "true" or "yes" give false.
    if (key == "requested") f.requested = value == "1";
    if (key == "state") f.state = std::stoi(value);
    if (key == "messages") f.messages = value;
  }
  // Each row gets an LF appended, so the rows end with "\n" even when the file's last line has
  // none.
  for (; std::getline(in, line);) f.rows += line + "\n";
  return f;
}

// Drops each CR that comes right before an LF, so "a\r\nb" becomes "a\nb". A lone CR, or a CR at
// the very end, is kept.
std::string Lf(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

// Joins the ids of the prompts shown with commas, for example "23400,23402". With no prompts it
// gives "-", which matches a fixture that has no messages key.
std::string Ids(const RecordingPrompt& p) {
  std::string out;
  for (int id : p.Ids()) out += (out.empty() ? "" : ",") + std::to_string(id);
  return out.empty() ? "-" : out;
}

TEST(CompileListingTest, EverySheetGivesItsListingAndFile) {
  // Only whether the variable is set counts: any value, even "0", switches to update mode.
  const bool update = std::getenv("TAVO_UPDATE_FIXTURES") != nullptr;
  std::vector<fs::path> sheets;
  for (const auto& e : fs::directory_iterator(FixturePath("compiler")))
    if (e.path().extension() == ".ladder") sheets.push_back(e.path());
  // directory_iterator gives no fixed order, so sorting keeps the run order, and the update
  // printout, stable.
  std::sort(sheets.begin(), sheets.end());
  // Stops a missing or misplaced fixture folder from passing with nothing checked.
  ASSERT_GE(sheets.size(), 10u);
  for (const auto& path : sheets) {
    SCOPED_TRACE(path.filename().string());
    const Fixture f = ReadFixture(path);
    TempDir dir;
    CRivo5Doc doc;
    doc.mnemonicLineWidth = f.width;
    FillDocument(doc, ParseLadder(f.rows, f.columns));
    doc.filePath = dir.File(f.name + ".tav");
    doc.projectFolder = dir.Path().string();
    doc.projectName = f.name;
    doc.compileRequested = f.requested;
    RecordingPrompt prompt;
    StringMnemonicSink sink;
    const int state = RunCompile(doc, sink, prompt);
    // The sink holds Shift-JIS with CR LF line ends. Converting it to UTF-8 with LF ends makes it
    // comparable with the stored .listing.
    const std::string listing = Lf(SjisToUtf8(sink.text));
    const fs::path seqOut = dir.File(f.name + ".seq");
    const fs::path listingFile = fs::path(path).replace_extension(".listing");
    const fs::path seqFile = fs::path(path).replace_extension(".seq");
    // Update mode rewrites only the .listing and .seq files. The printed state and message ids
    // have to be copied into the .ladder key lines by hand, and no checks run.
    if (update) {
      std::ofstream(listingFile, std::ios::binary) << listing;
      if (fs::exists(seqOut))
        fs::copy_file(seqOut, seqFile, fs::copy_options::overwrite_existing);
      else
        fs::remove(seqFile);
      std::printf("%s: state %d, messages %s\n", f.name.c_str(), state, Ids(prompt).c_str());
      continue;
    }
    EXPECT_EQ(listing, ReadAll(listingFile.string()));
    // A compile that writes no .seq must have no expected .seq file, and the other way round.
    EXPECT_EQ(fs::exists(seqOut), fs::exists(seqFile));
    if (fs::exists(seqFile)) {
      EXPECT_EQ(ReadAll(seqOut.string()), ReadAll(seqFile.string()));
    }
    EXPECT_EQ(state, f.state);
    // The returned state and the document's compiledState must both equal the fixture's state
    // value.
    EXPECT_EQ(doc.compiledState, static_cast<CompiledState>(f.state));
    EXPECT_EQ(Ids(prompt), f.messages.empty() ? "-" : f.messages);
  }
}

}  // namespace
}  // namespace tavo::test
