// The dispatcher's picture commands: Export Picture and its checks.
#include <cctype>
#include <filesystem>

#include "commands/command_dispatcher.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "workbench/workbench.h"

namespace wkalv {

namespace {
// The picture types in the desktop's dialog, in the Export Picture list's order.
constexpr const char* kPictureTypeLines[] = {WKALV_TR_NOOP("FileType", "PNG_pictures  *.png"),
                                             WKALV_TR_NOOP("FileType", "SVG_drawings  *.svg")};
}  // namespace

// The hook, when set, supplies the whole geometry and wins. Otherwise only the client size is
// filled in, from the shade dialog's callback, and the other fields keep their defaults.
ViewGeometry CommandDispatcher::ViewNow() const {
  if (hooks.view_geometry) return hooks.view_geometry();
  ViewGeometry g;
  if (shade_.view_client_size) {
    const PixelSize size = shade_.view_client_size();
    g.client_width = size.width;
    g.client_height = size.height;
  }
  return g;
}

// True lets the caller go on to write. A free path passes without a question, anything but a
// regular file is refused, and an existing file is put to the user.
bool CommandDispatcher::MayWritePicture(Window from, const std::filesystem::path& file) {
  Ui& ui = wb_.ui();
  const std::string name = file.filename().string();
  std::error_code ec;
  // symlink_status looks at a link itself, so a link whose target is gone still counts as
  // existing. The next test follows the link, finds no regular file and refuses.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return true;
  if (!std::filesystem::is_regular_file(file, ec)) {
    ui.MessageBox(from, Fill(Tr("Message", "%1 is not a file; the picture was not saved."), {name}),
                  WKALV_TR_NOOP("Message", "Export Picture"), kMbOk | kMbIconExclamation);
    return false;
  }
  // A read-only picture is asked about as Export asks: its folder would let it go.
  const std::string question =
      IsReadOnlyFile(file)
          ? Format(Tr("Message", kReplaceReadOnlyFormat).c_str(), EscapeControls(name).c_str())
          : Fill(Tr("Message", "%1 exists. Replace it?"), {EscapeControls(name)});
  return ui.MessageBox(from, question, WKALV_TR_NOOP("Message", "Export Picture"),
                       kMbYesNo | kMbIconQuestion) == kIdYes;
}

// Called before each run of the dialog, because the callback keeps its own copy of `from` and the
// desktop's dialog has to open over the window that gave the command.
void CommandDispatcher::OfferPictureBrowse(Window from) {
  export_picture_.browse = [this, from](const std::string& offered) -> std::optional<std::string> {
    const auto a = desktop_.Choose(from, FileKind::kPicture, "Export Picture", kPictureTypeLines,
                                   true, std::filesystem::path(offered).filename().string());
    if (!a) return std::nullopt;
    return a->path;
  };
}

// Call it only once the dialog was accepted: besides building the path it remembers it for the
// next picture.
std::filesystem::path CommandDispatcher::PictureFile() {
  // A bare name goes to the pictures' folder, not the hidden work folder.
  std::filesystem::path file = export_picture_.name();
  // A name with a folder in it, such as sub/a.png, is relative too and keeps its subfolder below
  // the start folder.
  if (file.is_relative()) file = desktop_.StartFolder(FileKind::kPicture) / file;
  file = file.lexically_normal();
  desktop_.Remember(FileKind::kPicture, file);
  return file;
}

void CommandDispatcher::ExportPicture(Window from) {
  Ui& ui = wb_.ui();
  if (!wb_.model().InUse(1)) {
    ui.MessageBox(from,
                  WKALV_TR_NOOP("Message", "There is nothing to draw: the model has no atoms."),
                  WKALV_TR_NOOP("Message", "Export Picture"), kMbOk | kMbIconExclamation);
    return;
  }
  // Read once and used twice: it fills the dialog's size and is the view that gets drawn, so both
  // agree.
  const ViewGeometry screen = ViewNow();
  export_picture_.window_width = screen.client_width;
  export_picture_.window_height = screen.client_height;
  OfferPictureBrowse(from);
  // 1 is what the dialog ends with after its fields passed the checks; only then do name, format
  // and size hold this run's answers.
  if (ui.RunModal(export_picture_, ExportPictureTemplate(), from) != 1) return;

  const std::filesystem::path file = PictureFile();
  const std::string name = file.string();
  if (!MayWritePicture(from, file)) return;
  // The wkalv:: is needed: inside this member function the plain name would find the member, not
  // the function that renders.
  const std::string error =
      wkalv::ExportPicture(wb_, shade_, screen, export_picture_.format(), export_picture_.width(),
                           export_picture_.height(), file);
  // Painting the picture moved the view's bounds; the screen takes its own back.
  ui.InvalidateView();
  if (!error.empty()) {
    ui.MessageBox(from, error, WKALV_TR_NOOP("Message", "Export Picture"), kMbOk | kMbIconHand);
    return;
  }
  ui.SetStatusText(Fill(Tr("Message", "Picture saved as %1"), {name}));
}

// Shares the dialog object with ExportPicture, so the name and type accepted in one command are
// offered in the other. The size offered is the formula's own.
void CommandDispatcher::ExportFormula(Window from) {
  Ui& ui = wb_.ui();
  FormulaWindow& formula = wb_.formula();
  constexpr char kCaption[] = WKALV_TR_NOOP("Message", "Export Picture");
  export_picture_.window_width = formula.shown_width();
  export_picture_.window_height = formula.shown_height();
  OfferPictureBrowse(from);
  if (ui.RunModal(export_picture_, ExportPictureTemplate(), from) != 1) return;
  // The type list is shared as well, so the shaded kind can be chosen here. It is turned down
  // before a path is resolved or a replace question asked.
  if (export_picture_.format() == PictureFormat::kShadedPng) {
    ui.MessageBox(from,
                  WKALV_TR_NOOP("Message", "A formula has no shaded picture; choose PNG or SVG."),
                  kCaption, kMbOk | kMbIconExclamation);
    return;
  }
  const std::filesystem::path file = files_.Resolve(export_picture_.name());
  const std::string name = file.filename().string();
  if (!MayWritePicture(from, file)) return;
  // A typed .svg or .png says what the file is, whatever the list shows: an
  // SVG named .png (or the other way) opens nowhere.
  std::string ext = file.extension().string();
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can hold.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The extension is tested first: a.SVG becomes ".svg" and gives an SVG even with PNG chosen. The
  // chosen format decides only when the extension is neither of the two.
  const bool svg =
      ext == ".svg" || (ext != ".png" && export_picture_.format() == PictureFormat::kSvg);
  const FormulaPictureFormat format = svg ? FormulaPictureFormat::kSvg : FormulaPictureFormat::kPng;
  const std::string error =
      formula.Export(format, export_picture_.width(), export_picture_.height(), file);
  if (!error.empty()) {
    ui.MessageBox(from, error, kCaption, kMbOk | kMbIconHand);
    return;
  }
  ui.SetStatusText(Fill(Tr("Message", "Formula saved as %1"), {name}));
}

}  // namespace wkalv
