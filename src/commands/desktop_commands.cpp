// The dispatcher's ways in from the desktop: the recent-files menu and files
// dropped on the window.
#include <filesystem>

#include "commands/command_dispatcher.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "workbench/workbench.h"

namespace wkalv {

void CommandDispatcher::UseRecentSettings(QSettings* settings) {
  recent_ = std::make_unique<RecentFiles>(settings);
  desktop_.UseSettings(settings);
  // An empty path adds nothing and only hands the stored list to the menu. recent_ has to exist by
  // now, since RememberRecent and OpenRecent both use it without a check.
  RememberRecent({});
}

void CommandDispatcher::RememberRecent(const std::string& path) {
  if (!path.empty()) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // The path is made absolute and tidied as text alone, so /a/b/../c.dat is kept as /a/c.dat;
    // links are not followed. If no absolute path can be had, it is kept as given.
    recent_->Add(ec ? path : absolute.lexically_normal().string());
  }
  if (!hooks.recent_changed) return;
  std::vector<std::string> texts;
  for (int k = 0; k < static_cast<int>(recent_->entries().size()); ++k)
    texts.push_back(recent_->MenuText(k));
  // texts[k] belongs to entries()[k], the same index OpenRecent takes.
  hooks.recent_changed(texts);
}

void CommandDispatcher::OpenRecent(Window from, int k) {
  if (k < 0 || k >= static_cast<int>(recent_->entries().size())) return;
  // A copy, because the name is still needed while its entry is being removed.
  const std::string path = recent_->entries()[k];
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (!std::filesystem::is_regular_file(st)) {
    // Something else by that name (a folder, a pipe) is there, but no file to open.
    const std::string said =
        !std::filesystem::exists(st) ? Fill(Tr("Message",
                                               "%1 is no longer there. It is taken off the list of "
                                               "recent files."),
                                            {path})
        : std::filesystem::is_directory(st)
            ? Fill(Tr("Message",
                      "%1 is a folder now, not a file. It is taken off the list of recent files."),
                   {path})
            : Fill(Tr("Message",
                      "%1 is no longer a file (it is a pipe or a device). It is taken off the list "
                      "of recent files."),
                   {path});
    wb_.ui().MessageBox(from, said, WKALV_TR_NOOP("Message", "Recent Files"),
                        kMbOk | kMbIconExclamation);
    recent_->Remove(path);
    RememberRecent({});
    return;
  }
  // Asked only once the file is known to be there, so a dead entry brings no question about
  // saving.
  if (!files_.AskSaveChanges(from)) return;
  OpenNamed(path);
}

void CommandDispatcher::OpenFiles(Window from, const std::vector<std::filesystem::path>& files) {
  // One drop is one step for Undo, however many files it brings.
  AsOneAction(true, [&] {
    if (files.empty() || !files_.AskSaveChanges(from)) return;
    // The first file replaces the model and the others are added to it. If it fails, nothing is
    // appended; a later file that fails is passed over and the next one still tried.
    if (!OpenNamed(files.front())) return;
    for (size_t i = 1; i < files.size(); ++i) AppendNamed(files[i]);
  });
}

}  // namespace wkalv
