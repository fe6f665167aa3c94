#pragma once
// The four most recent projects, kept where the program has always kept them: the
// settings "Morvel"/"TAVO", group "Recent File List", values File1 to File4.
#include <QSettings>
#include <QStringList>

namespace tavo::gui {

class RecentFileList {
 public:
  static constexpr int kSize = 4;
  explicit RecentFileList(QSettings& store) : store_(store) {}

  void Load();
  const QStringList& Paths() const { return paths_; }
  // Moves the path to the top (adding it when new) and stores the list at once.
  void Add(const QString& path);
  void Remove(const QString& path);

 private:
  void Store();
  QSettings& store_;
  QStringList paths_;
};

}  // namespace tavo::gui
