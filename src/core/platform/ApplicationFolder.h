#pragma once
// The application folder: where RegPC.def, FunPC.def and CmtPC.CMT lie and below
// which projects are created.
#include <string>
#include <string_view>

namespace tavo {

// $TAVO_HOME when set and not empty, otherwise the folder of the running program when
// the definition files lie beside it, else an installed program's share/tavo (beside
// its bin/) when they lie there, else the program's folder (where loading them then
// fails with its message). No trailing separator (except for the root itself).
std::string ApplicationFolder();
// The same for a program in `programFolder`.
std::string ApplicationFolderOf(const std::string& programFolder);

// The folder as an absolute path (case and links kept), without a trailing separator.
std::string AbsoluteFolder(const std::string& folder);

// folder + "/" + name, without doubling a separator the folder already ends with.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace tavo
