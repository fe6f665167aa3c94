#pragma once
// Opening a project for a tavo-cli command, as TAVO opens it.
#include <memory>
#include <string>

#include "cli/Commands.h"
#include "model/CRivo5Doc.h"

namespace tavo::cli {

// Exit status of a command that cannot use its input.
inline constexpr int kExitUnusable = 2;

// --home, or the application folder.
std::string HomeFolder(const CommonArgs& common);

// The opened project, or nullptr when it cannot be opened (the message is on stderr
// through `prompt`); the command then ends with kExitUnusable.
std::unique_ptr<CRivo5Doc> OpenProject(const CommonArgs& common, const std::string& path, IUserPrompt& prompt);

}  // namespace tavo::cli
