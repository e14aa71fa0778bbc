// The File menu's list of recent files: the last eight files opened or saved,
// newest first, kept between runs in the program's settings.
#pragma once

#include <QSettings>
#include <string>
#include <vector>

namespace wkalv {

inline constexpr int kRecentFilesKept = 8;

class RecentFiles {
 public:
  // Reads the list from `settings`, which must outlive the object (nullptr:
  // a list for this run only).
  explicit RecentFiles(QSettings* settings);

  // The file moves to the top (or joins there); the ninth falls off.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  const std::vector<std::string>& entries() const { return entries_; }

  // The menu text of entry k: "&1 water.dat" (the folder follows when two
  // entries share a name).
  std::string MenuText(int k) const;

 private:
  void Store();

  QSettings* settings_;
  std::vector<std::string> entries_;
};

}  // namespace wkalv
