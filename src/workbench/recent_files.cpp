/*
 * Holds the list in memory: it is read from the settings once, at construction, and written back
 * whole after each Add or Remove. Menu texts are built from the current order, so an entry's
 * number can change with either call.
 */
#include "workbench/recent_files.h"

#include <QStringList>
#include <algorithm>
#include <filesystem>

#include "ui/translate.h"

namespace wkalv {
namespace {

constexpr char kKey[] = "recentFiles";

}  // namespace

RecentFiles::RecentFiles(QSettings* settings) : settings_(settings) {
  if (!settings_) return;
  for (const QString& s : settings_->value(kKey).toStringList()) {
    const std::string path = s.toStdString();
    // Of repeated paths the first, which is the newest, stays.
    if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end())
      continue;
    entries_.push_back(path);
    if (static_cast<int>(entries_.size()) == kRecentFilesKept) break;
  }
}

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  // Erasing first keeps each path single: adding b to a, b, c gives b, a, c. Paths are compared as
  // text, so two spellings of one file stay two entries.
  std::erase(entries_, path);
  entries_.insert(entries_.begin(), path);
  if (static_cast<int>(entries_.size()) > kRecentFilesKept) entries_.resize(kRecentFilesKept);
  Store();
}

void RecentFiles::Remove(const std::string& path) {
  std::erase(entries_, path);
  Store();
}

std::string RecentFiles::MenuText(int k) const {
  if (k < 0 || k >= static_cast<int>(entries_.size())) return {};
  const std::filesystem::path p(entries_[k]);
  // A '&' of a name is shown as itself, not taken for the menu's letter.
  const auto shown = [](std::string name) {
    // The step of 2 passes the doubled pair; a step of 1 would find the second '&' and never end.
    // "R&D" becomes "R&&D".
    for (size_t at = name.find('&'); at != std::string::npos; at = name.find('&', at + 2))
      name.insert(at, 1, '&');
    return name;
  };
  const std::string number = std::to_string(k + 1);
  // Entry k counts itself, so sharing needs more than one match.
  const bool shared = std::count_if(entries_.begin(), entries_.end(), [&](const std::string& e) {
                        return std::filesystem::path(e).filename() == p.filename();
                      }) > 1;
  // Two files of one name are told apart by their folders.
  if (shared)
    return Fill(Tr("Menu", "&%1 %2  (%3)"),
                {number, shown(p.filename().string()), shown(p.parent_path().string())});
  return Fill(Tr("Menu", "&%1 %2"), {number, shown(p.filename().string())});
}

void RecentFiles::Store() {
  if (!settings_) return;
  QStringList list;
  for (const std::string& e : entries_) list << QString::fromStdString(e);
  settings_->setValue(kKey, list);
}

}  // namespace wkalv
