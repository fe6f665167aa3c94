#pragma once
// Creating a project: what the new-project dialog's OK button does, as a core
// operation for the dialog and for tavo-cli new.
#include <string>

namespace tavo {

class CRivo5Doc;
class IUserPrompt;

struct NewProjectValues {
  std::string name;           // the project name; a folder of that name below the application folder
  int columnChoice = 0;       // 0, 1, 2: 8, 12, 16 ladder columns
  int widthChoice = 0;        // 0, 1, 2: line width 20, 100, 256
  std::string commentSource;  // the comment file to start from; empty: the default one
};

enum class NewProjectOutcome {
  Created,    // the dialog closes with OK
  FocusName,  // a message was shown; the dialog stays open with the focus on the name
  StayOpen,   // the dialog stays open
};

// The list index of a ladder column count or a line width, or -1.
int ColumnChoiceOf(int ladderColumnCount);
int WidthChoiceOf(int mnemonicLineWidth);

// What ApplyNewProjectValues put on disk, so that a new project that fails later
// (definition files, comment file) leaves nothing behind.
struct NewProjectTraces {
  std::string createdFolder;  // the project folder, when this new project made it
  std::string copiedComments;  // the comment file copied into it
  // Removes what was created; a folder that holds anything else stays.
  void Remove() const;
};

// Checks the name, then creates the project folder, sets the document's paths and
// settings, marks it modified and copies the comment file into the folder (never over
// an existing one). A name that is "." or has an empty, "." or ".." part, that is
// absolute, too long for its file, or that leads outside the application folder (a
// symbolic link included) is refused with 23202 before anything is created.
// Messages 23200 to 23203 go through `prompt`.
NewProjectOutcome ApplyNewProjectValues(CRivo5Doc& doc, const NewProjectValues& values, IUserPrompt& prompt,
                                        NewProjectTraces* traces = nullptr);

}  // namespace tavo
