/*
 * Keeps the recent-file list in memory and mirrors it into one settings group. Load reads File1 to
 * File4 and skips empty values; every Add or Remove rewrites all four keys and syncs at once.
 */
#include "app/RecentFileList.h"

namespace tavo::gui {
namespace {

const QString kGroup = QStringLiteral("Recent File List");
QString Key(int i) { return QStringLiteral("File%1").arg(i + 1); }

}  // namespace

void RecentFileList::Load() {
  paths_.clear();
  store_.beginGroup(kGroup);
  for (int i = 0; i < kSize; ++i) {
    const QString path = store_.value(Key(i)).toString();
    if (!path.isEmpty()) paths_.push_back(path);
  }
  store_.endGroup();
}

void RecentFileList::Add(const QString& path) {
  // Removing first keeps each path in the list only once, so adding a listed path moves it to the
  // top.
  paths_.removeAll(path);
  paths_.prepend(path);
  while (paths_.size() > kSize) paths_.removeLast();
  Store();
}

void RecentFileList::Remove(const QString& path) {
  paths_.removeAll(path);
  Store();
}

void RecentFileList::Store() {
  store_.beginGroup(kGroup);
  for (int i = 0; i < kSize; ++i) {
    if (i < paths_.size()) {
      store_.setValue(Key(i), paths_[i]);
    } else {
      // Keys past the list's end are removed, so a shortened list leaves no old entry behind.
      store_.remove(Key(i));
    }
  }
  store_.endGroup();
  store_.sync();
}

}  // namespace tavo::gui
