/*
 * Opens projects for the commands: the application folder, from --home made absolute or else
 * ApplicationFolder(), is set on the document before OnOpenDocument reads the file.
 */
#include "cli/ProjectOpen.h"

#include "platform/ApplicationFolder.h"

namespace tavo::cli {

std::string HomeFolder(const CommonArgs& common) {
  return common.home.empty() ? ApplicationFolder() : AbsoluteFolder(common.home);
}

std::unique_ptr<CRivo5Doc> OpenProject(const CommonArgs& common, const std::string& path, IUserPrompt& prompt) {
  auto doc = std::make_unique<CRivo5Doc>();
  doc->definitionFolder = HomeFolder(common);
  if (!doc->OnOpenDocument(path, prompt)) return nullptr;
  return doc;
}

}  // namespace tavo::cli
