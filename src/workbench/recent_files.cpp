#include "workbench/recent_files.h"

#include <QStringList>
#include <algorithm>
#include <filesystem>

namespace wkalv {
namespace {

constexpr char kKey[] = "recentFiles";

}  // namespace

RecentFiles::RecentFiles(QSettings* settings) : settings_(settings) {
  if (!settings_) return;
  for (const QString& s : settings_->value(kKey).toStringList()) {
    const std::string path = s.toStdString();
    if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end())
      continue;
    entries_.push_back(path);
    if (static_cast<int>(entries_.size()) == kRecentFilesKept) break;
  }
}

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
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
  std::string text = "&" + std::to_string(k + 1) + " " + p.filename().string();
  const bool shared = std::count_if(entries_.begin(), entries_.end(), [&](const std::string& e) {
                        return std::filesystem::path(e).filename() == p.filename();
                      }) > 1;
  if (shared) text += "  (" + p.parent_path().string() + ")";
  return text;
}

void RecentFiles::Store() {
  if (!settings_) return;
  QStringList list;
  for (const std::string& e : entries_) list << QString::fromStdString(e);
  settings_->setValue(kKey, list);
}

}  // namespace wkalv
