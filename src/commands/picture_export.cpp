/*
 * Draws the model's disc view or shaded view at a chosen size as PNG, SVG or a printed page, and
 * runs the dialog that asks for name, kind and size. The screen's geometry is scaled to the
 * picture, the workbench paints through it, and the finished bytes are saved only after rendering
 * succeeded. The view's bounds live in the shared model, so each renderer stores the screen's
 * bounds again when it is done. The command-line route builds its own workbench on a scratch
 * folder and ends in the same export function. The exporting functions return an empty string for
 * success, else the message to show.
 */
#include "commands/picture_export.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "commands/command_dispatcher.h"
#include "commands/png_encoder.h"
#include "display/qimage_convert.h"
#include "display/shade.h"
#include "display/shade_render.h"
#include "display/shade_scene.h"
#include "display/view_painter.h"
#include "storage/scratch_folder.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

constexpr double kMetresPerInch = 0.0254;

// The kinds in the order of the type list.
struct PictureType {
  PictureFormat format;
  const char* text;
  // Includes the dot; Accept appends it as it stands to a name that ends in neither .svg nor .png.
  const char* extension;
};
// A row's index is also its list position: OnInitDialog adds the lines in this order and Accept
// indexes the table with the selected row.
constexpr PictureType kTypes[] = {
    {PictureFormat::kPng, WKALV_TR_NOOP("Dialog", "PNG picture of the view"), ".png"},
    {PictureFormat::kSvg, WKALV_TR_NOOP("Dialog", "SVG drawing of the view"), ".svg"},
    {PictureFormat::kShadedPng, WKALV_TR_NOOP("Dialog", "PNG shaded picture"), ".png"},
};

// The largest scale at which everything the window shows fits the picture.
double Factor(const ViewGeometry& screen, int width, int height) {
  // A window without a size would divide by zero, so the picture then keeps the scale 1.
  if (screen.client_width <= 0 || screen.client_height <= 0) return 1.0;
  // The tighter direction decides. An 800 x 600 window in a 1600 x 900 picture gives min(2.0, 1.5)
  // = 1.5, so the window's content takes 1200 x 900 and 400 columns are to spare.
  return std::min(static_cast<double>(width) / screen.client_width,
                  static_cast<double>(height) / screen.client_height);
}

// A scroll bar whose offset from its middle is the screen's, scaled.
ScrollBarState ScaledBar(const ScrollBarState& s, double factor) {
  const int mid = (s.max - s.min) / 2;
  const long offset = std::lround((s.position - mid) * factor);
  ScrollBarState out;
  out.min = 0;
  // The range is made just wide enough for the offset, with one step to spare at either end. Range
  // 0 to 100, position 60, factor 1.5: the offset is 15, max becomes 32 and the position 16 + 15 =
  // 31. An offset of 0 gives max 2 and position 1.
  out.max = static_cast<int>(2 * (std::labs(offset) + 1));
  out.position = static_cast<int>(out.max / 2 + offset);
  return out;
}

// QImage keeps whole dots per metre, so the value is rounded: 96 dpi is 96 / 0.0254 = 3779.5,
// stored as 3780.
void SetDpi(QImage& image, double dpi_x, double dpi_y) {
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi_x / kMetresPerInch)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi_y / kMetresPerInch)));
}

// The length is passed along because picture data holds zero bytes, at which a plain C string
// would end.
std::string Bytes(const QByteArray& a) { return std::string(a.constData(), a.size()); }

}  // namespace

ViewGeometry ScaledView(const ViewGeometry& screen, int width, int height) {
  const double k = Factor(screen, width, height);
  ViewGeometry g = screen;
  g.client_width = width;
  g.client_height = height;
  // The resolution grows by the same factor as the picture, so text sized in points keeps its
  // proportion to the model: 96 dpi at factor 1.5 becomes 144.
  g.dpi_x = screen.dpi_x * k;
  g.dpi_y = screen.dpi_y * k;
  g.horizontal = ScaledBar(screen.horizontal, k);
  g.vertical = ScaledBar(screen.vertical, k);
  return g;
}

QImage RenderDiscPicture(Workbench& wb, const ViewGeometry& screen, int width, int height) {
  const ViewGeometry g = ScaledView(screen, width, height);
  QImage image(width, height, QImage::Format_RGB32);
  // Labels are sized in points, so the picture's resolution scales them too.
  SetDpi(image, g.dpi_x, g.dpi_y);
  {
    // The inner block ends the painter before the image is returned; a QPainter must not outlive
    // the image it draws on. The dots per metre set above also reach the file, as EncodePng writes
    // them out.
    QPainter painter(&image);
    wb.PaintView(painter, g);
  }
  // The next screen paint shows the window's own bounds again.
  StoreBounds(wb.model(), screen);
  return image;
}

QByteArray RenderSvgPicture(Workbench& wb, const ViewGeometry& screen, int width, int height) {
  const ViewGeometry g = ScaledView(screen, width, height);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(width, height));
  // With the view box equal to the size, one drawing unit is one pixel, so PaintView can use the
  // same coordinates as on an image.
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setResolution(static_cast<int>(std::lround(g.dpi_x)));
  svg.setTitle("WKalv model");
  {
    // The generator writes the document out when painting ends, so this block has to close before
    // `bytes` is complete.
    QPainter painter(&svg);
    wb.PaintView(painter, g);
  }
  StoreBounds(wb.model(), screen);
  return bytes;
}

QImage RenderShadedPicture(Workbench& wb, const ShadeDialog& shade, const ViewGeometry& screen,
                           int width, int height, unsigned threads) {
  DisplayModel& model = wb.model();
  // Leaves before the bounds are touched, so there is nothing to restore.
  if (!model.InUse(1)) return QImage();
  // PrepareShadeScene is given no geometry. The picture's view reaches it through the bounds
  // stored in the model, so this call must come before it.
  StoreBounds(model, ScaledView(screen, width, height));
  auto scene = std::make_unique<ShadeScene>();
  QImage picture;
  // When the scene can't be prepared, `picture` stays null and control still reaches the restoring
  // call below. ExportPicture turns the null image into a message.
  if (PrepareShadeScene(model, shade.settings(), width, height, scene.get())) {
    Image image;
    RenderShaded(*scene, shade.settings(), &image, threads);
    picture = ToQImage(image);
  }
  StoreBounds(model, screen);
  return picture;
}

std::string ExportPicture(Workbench& wb, const ShadeDialog& shade, const ViewGeometry& screen,
                          PictureFormat format, int width, int height,
                          const std::filesystem::path& file) {
  // Accept checks the sizes typed in the dialog, but RenderFileToPicture passes its own straight
  // on, so the limits are kept here as well.
  if (width < 1 || height < 1 || width > kMaxPictureWidth || height > kMaxPictureHeight)
    return Fill(Tr("Message", "A picture is 1 to %1 pixels wide and 1 to %2 pixels high."),
                {std::to_string(kMaxPictureWidth), std::to_string(kMaxPictureHeight)});
  QByteArray bytes;
  switch (format) {
    case PictureFormat::kPng:
      bytes = EncodePng(RenderDiscPicture(wb, screen, width, height), shade.threads);
      break;
    case PictureFormat::kSvg:
      bytes = RenderSvgPicture(wb, screen, width, height);
      break;
    case PictureFormat::kShadedPng: {
      const QImage shaded = RenderShadedPicture(wb, shade, screen, width, height, shade.threads);
      // Tested before encoding: EncodePng would turn a null image into empty bytes, and the user
      // would get the general message below instead of this one.
      if (shaded.isNull()) return Tr("Message", "No Objects to Shade - use Matter command");
      bytes = EncodePng(shaded, shade.threads);
      break;
    }
  }
  // An empty result stops here, so an existing file is not replaced by an empty one.
  if (bytes.isEmpty()) return Tr("Message", "The picture could not be made.");
  return SaveFileContents(file, Bytes(bytes));
}

std::string RenderFileToPicture(const std::filesystem::path& in, const std::filesystem::path& out,
                                int width, int height) {
  namespace fs = std::filesystem;
  // A conversion reports in one line: Qt's notes about the session it runs
  // in (no runtime folder, no display) are not for the user.
  struct Quiet {
    // The handler in force is remembered here and put back by the destructor on whichever return
    // is taken. `quiet` is declared before `app`, so it is destroyed after it and also covers what
    // Qt says while the application object goes away.
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
          if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
        });
    ~Quiet() { qInstallMessageHandler(previous); }
  } quiet;
  // Fonts and painting need an application object; without a display the
  // offscreen platform is the one to draw on.
  std::unique_ptr<QGuiApplication> app;
  // An application object that already exists is used as it is, and the environment is then left
  // alone.
  if (!QCoreApplication::instance()) {
    // Has to be set before the constructor below, which is where Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because QGuiApplication holds on to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "wkalv";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
  }
  // Opened only to see that the input can be read, so a wrong path is reported before a scratch
  // folder is made.
  if (!TextReader(in).is_open()) return ReadFailureText(in);
  // Declared before the workbench, so the folder object is destroyed after the objects that work
  // in it.
  const ScratchFolder scratch(kPictureScratchPrefix);
  if (scratch.path().empty()) return scratch.failure();
  const fs::path& folder = scratch.path();

  HeadlessUi ui;
  Workbench wb(ui, folder);
  if (!wb.ResetWorkFiles())
    return ScratchWriteFailureText(folder, wb.data_file().last_write_error());
  Commands commands(wb);
  ViewGeometry view;
  view.client_width = width;
  view.client_height = height;
  CommandDispatcher& dispatcher = commands.dispatcher();
  // The local `view` takes the window's place. The hooks read it and place_view overwrites it, so
  // the export at the end draws with the geometry last placed.
  dispatcher.hooks.view_geometry = [&view] { return view; };
  dispatcher.hooks.place_view = [&view](const ViewGeometry& g) { view = g; };
  commands.shade().view_client_size = [&view] {
    return PixelSize{view.client_width, view.client_height};
  };
  dispatcher.set_fit_after_open(true);
  const bool opened = dispatcher.OpenNamed(in);
  // A file that opens but holds no atoms counts as a failure too. The reasons are tried from the
  // most specific: a failed write to the work files, the last message box the headless UI
  // collected, then a general text.
  if (!opened || !wb.model().InUse(1)) {
    // The input was fine when the copy of it into the work files failed.
    if (wb.data_file().last_write_error() != 0)
      return ScratchWriteFailureText(folder, wb.data_file().last_write_error());
    if (!ui.messages.empty()) return ui.messages.back().text;
    return Fill(Tr("Message", "There are no atoms to draw in %1."), {in.filename().string()});
  }
  const PictureFormat format =
      out.extension() == ".svg" ? PictureFormat::kSvg : PictureFormat::kPng;
  return ExportPicture(wb, commands.shade(), view, format, width, height, out);
}

namespace {

// The disc view on one page, as large as the page allows with the window's
// proportions. False when the device could not be painted on.
bool PaintPage(Workbench& wb, const ViewGeometry& screen, QPagedPaintDevice& device,
               int resolution) {
  QPainter painter;
  // begin() is used instead of the painter's constructor because it tells whether the device could
  // be started. At this point the model's bounds are still untouched.
  if (!painter.begin(&device)) return false;
  const QRect page = device.pageLayout().paintRectPixels(resolution);
  // max(1, ...) guards the division against a window without a size. An 800 x 600 window on a 4800
  // x 7000 page gives min(6, 11.67) = 6, a picture of 4800 x 3600.
  const double k = std::min(static_cast<double>(page.width()) / std::max(1, screen.client_width),
                            static_cast<double>(page.height()) / std::max(1, screen.client_height));
  // The cast cuts fractions off, so rounding can't push the picture over the page's edge; at least
  // one pixel remains.
  const int width = std::max(1, static_cast<int>(screen.client_width * k));
  const int height = std::max(1, static_cast<int>(screen.client_height * k));
  ViewGeometry g = ScaledView(screen, width, height);
  // The page's own resolution sizes the labels; the geometry keeps the scale.
  g.dpi_x = g.dpi_y = screen.dpi_x * k;
  painter.setViewport(0, 0, width, height);
  wb.PaintView(painter, g);
  // The result is kept until the bounds are restored, so a page that fails at its end leaves the
  // model as a good one does.
  const bool ended = painter.end();
  StoreBounds(wb.model(), screen);
  return ended;
}

}  // namespace

std::string PrintPicture(Workbench& wb, const ViewGeometry& screen, QPrinter& printer) {
  const QString pdf_name = printer.outputFileName();
  // A real printer, or a PDF without a file name, is painted on directly; there is no file to
  // protect.
  if (printer.outputFormat() != QPrinter::PdfFormat || pdf_name.isEmpty()) {
    if (!PaintPage(wb, screen, printer, printer.resolution()))
      return WKALV_TR_NOOP("Message", "The printer could not be started.");
    return {};
  }
  // The printer would write straight into the file and say nothing of a
  // full disk: the PDF is made in memory and saved as every file of ours is,
  // so a failed print leaves the old file as it was.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // The writer takes over the printer's resolution, page layout and document details, so the PDF
    // has the page the user set up.
    pdf.setPdfVersion(printer.pdfVersion());
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle(printer.docName());
    pdf.setCreator(printer.creator());
    // PaintPage has ended its painter by now, which completes the document, so bytes that are
    // still empty mean that nothing was produced.
    if (!PaintPage(wb, screen, pdf, pdf.resolution()) || bytes.isEmpty())
      return Tr("Message", "The PDF could not be made.");
  }
  return SaveFileContents(pdf_name.toStdString(), Bytes(bytes));
}

// ------------------------------------------------------------------ dialog --

const DialogTemplate& ExportPictureTemplate() {
  using K = ControlKind;
  // Built on the first call and shared from then on; both export commands run the dialog from this
  // one template.
  static const DialogTemplate t = [] {
    DialogTemplate d = DialogFrame(kExportPictureTemplate, "EXPORTPICTURE",
                                   WKALV_TR_NOOP("Dialog", "Export Picture"), 20, 20, 200, 94);
    d.controls = {
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "File &Name:"), 6, 6, 60, 8, kFlagLeft},
        {K::kEdit, kEpName, "", 6, 16, 140, 12, kFlagBorder | kFlagAutoHScroll},
        {K::kPushButton, kEpBrowse, WKALV_TR_NOOP("Dialog", "&Browse..."), 152, 52, 42, 14},
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "&Type:"), 6, 33, 60, 8, kFlagLeft},
        {K::kComboBox, kEpType, "", 6, 43, 140, 13},
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "&Width"), 6, 60, 30, 8, kFlagLeft},
        {K::kEdit, kEpWidth, "", 36, 58, 36, 12, kFlagBorder},
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "&Height"), 78, 60, 30, 8, kFlagLeft},
        {K::kEdit, kEpHeight, "", 110, 58, 36, 12, kFlagBorder},
        {K::kPushButton, kEpWindowSize, WKALV_TR_NOOP("Dialog", "Window &Size"), 6, 76, 60, 14},
        {K::kDefPushButton, kDlgOk, WKALV_TR_NOOP("Dialog", "&Save"), 152, 16, 42, 14},
        {K::kPushButton, kDlgCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 152, 34, 42, 14},
    };
    return d;
  }();
  return t;
}

// Changes only the text in the two edits; width_ and height_ stay as they are until Accept.
void ExportPictureDialog::ShowWindowSize(Controls& dlg) {
  dlg.SetText(kEpWidth, std::to_string(window_width));
  dlg.SetText(kEpHeight, std::to_string(window_height));
}

// The object outlives a single run, so the last accepted name and type come back. The size does
// not: it starts from the window's size each time.
void ExportPictureDialog::OnInitDialog(Controls& dlg) {
  dlg.SetText(kEpName, name_);
  dlg.ListReset(kEpType);
  // The list is read back by its row, so its lines may be the user's language.
  for (const PictureType& t : kTypes) dlg.ListAdd(kEpType, Tr("Dialog", t.text));
  dlg.ListSetSelection(kEpType, last_type_);
  ShowWindowSize(dlg);
}

// The members are written only after the last check, so a refused or cancelled dialog leaves the
// earlier answers whole. False keeps the dialog open for a correction.
bool ExportPictureDialog::Accept(Controls& dlg) {
  std::string name = dlg.GetText(kEpName);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  if (name.empty()) {
    ui_.MessageBox(Window::kMain, WKALV_TR_NOOP("Message", "Type a name for the picture file."),
                   WKALV_TR_NOOP("Message", "Export Picture"), kMbOk | kMbIconExclamation);
    return false;
  }
  size_t used = 0;
  const std::string w_text = dlg.GetText(kEpWidth), h_text = dlg.GetText(kEpHeight);
  const long w = ParseLong(w_text, &used);
  // The number must take up the whole text: "640x" has 4 characters of which 3 are used, so it is
  // refused. This is worked out before the next ParseLong call, which overwrites `used`.
  const bool w_ok = used > 0 && used == w_text.size();
  const long h = ParseLong(h_text, &used);
  const bool h_ok = used > 0 && used == h_text.size();
  // The limits are tested on the long values, so the casts to int further down can't lose
  // anything.
  if (!w_ok || !h_ok || w < 1 || h < 1 || w > kMaxPictureWidth || h > kMaxPictureHeight) {
    ui_.MessageBox(Window::kMain,
                   Fill(Tr("Message",
                           "The size is a width of 1 to %1 and a height of 1 to %2 "
                           "pixels."),
                        {std::to_string(kMaxPictureWidth), std::to_string(kMaxPictureHeight)}),
                   WKALV_TR_NOOP("Message", "Export Picture"), kMbOk | kMbIconExclamation);
    return false;
  }
  // A list without a selection reports a negative row, which becomes the first type; the next line
  // caps the row at the table's end.
  const int type = std::max(0, dlg.ListSelection(kEpType));
  const PictureType& t = kTypes[std::min<size_t>(type, std::size(kTypes) - 1)];
  // A typed .svg or .png says what the file is, as File > Export follows its
  // extension: an SVG in a .png opens nowhere. Any other name gets the
  // type's extension.
  std::string ext = std::filesystem::path(name).extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // With SVG chosen, a.png gives a PNG of the disc view. With the shaded kind chosen, a.png stays
  // shaded but a.svg becomes a drawing of the disc view. model.v2 under SVG ends as model.v2.svg.
  PictureFormat format = t.format;
  if (ext == ".svg")
    format = PictureFormat::kSvg;
  else if (ext == ".png")
    format = t.format == PictureFormat::kSvg ? PictureFormat::kPng : t.format;
  else
    name += t.extension;
  name_ = name;
  format_ = format;
  width_ = static_cast<int>(w);
  height_ = static_cast<int>(h);
  // The chosen row is kept, not the format the extension led to: a.svg typed under the first row
  // saves an SVG, yet the first row is offered next time.
  last_type_ = type;
  return true;
}

void ExportPictureDialog::OnCommand(int id, int /*code*/, Controls& dlg) {
  switch (id) {
    case kEpWindowSize:
      ShowWindowSize(dlg);
      break;
    case kEpBrowse:
      // Without a callback the button does nothing, and a cancelled choice leaves the edit as it
      // was.
      if (browse)
        if (const std::optional<std::string> chosen = browse(dlg.GetText(kEpName)))
          dlg.SetText(kEpName, *chosen);
      break;
    case kDlgOk:
      // The commands compare RunModal's result with this 1 before they read the answers.
      if (Accept(dlg)) dlg.EndDialog(1);
      break;
    case kDlgCancel:
      dlg.EndDialog(0);
      break;
    default:
      break;
  }
}

}  // namespace wkalv
