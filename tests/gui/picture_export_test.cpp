// Pictures leaving the program: PNG and SVG of the disc view at a chosen
// size, the shaded picture, and the view printed into a PDF.
#include "commands/picture_export.h"

#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QXmlStreamReader>

#include "display/view_painter.h"
#include "e2e_fixture.h"
#include "support/disk_faults.h"

namespace wkalv::test {
namespace {

class PictureExportTest : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    AddAtomsByDoubleClick({8, 1, 6});
    FitAtomsInView();
    program_->ui().Panel().SetCheck(kLabel, 0);  // labels would cover the centres
    program_->ui().RepaintView();
  }

  ViewGeometry Screen() { return program_->display().Geometry(); }

  // Export Picture through its dialog, as a user fills it in.
  void ExportThroughDialog(const QString& name, int type, int width, int height) {
    bool seen = false;
    WhenModal([&](QWidget* w) {
      seen = true;
      // A bare name would go to the Pictures folder; the test keeps to its own.
      ById<QLineEdit>(w, kEpName)
          ->setText(QString::fromStdString((dir_.path() / name.toStdString()).string()));
      ById<QComboBox>(w, kEpType)->setCurrentIndex(type);
      ById<QLineEdit>(w, kEpWidth)->setText(QString::number(width));
      ById<QLineEdit>(w, kEpHeight)->setText(QString::number(height));
      QTest::mouseClick(ById<QPushButton>(w, kDlgOk), Qt::LeftButton);
    });
    Menu(kCmdExportPicture);
    EXPECT_TRUE(seen);
  }
};

TEST_F(PictureExportTest, PngHasTheAskedSizeAndTheAtomColoursAtTheirCentres) {
  const int w = 1600, h = 1000;
  const ViewGeometry screen = Screen();
  ExportThroughDialog("model", 0, w, h);
  const QImage picture(QString::fromStdString((dir_.path() / "model.png").string()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(w, h));
  const QTransform map = SetViewMapping(ScaledView(screen, w, h));
  for (int i = 1; i <= 3; ++i) {
    const QPoint c = map.map(QPointF(model().ProjectedX(i), model().ProjectedY(i))).toPoint();
    ASSERT_TRUE(picture.rect().contains(c)) << i;
    EXPECT_EQ(QColor(picture.pixel(c)), AtomColor(model().Atom(i).color)) << i;
  }
  // The same part of the model as the window: at the window's size it is the window.
  const QImage same = RenderDiscPicture(wb(), screen, screen.client_width, screen.client_height);
  EXPECT_EQ(DifferingPixels(same.convertToFormat(QImage::Format_RGB32),
                            ViewImage().convertToFormat(QImage::Format_RGB32)),
            0);
}

TEST_F(PictureExportTest, TheTypedExtensionAndTheFileAgree) {
  struct Case {
    const char* typed;
    int type;  // in the list: PNG, SVG, shaded PNG
    const char* file;
    bool svg;
  } const cases[] = {
      {"a.png", 1, "a.png", false},    // SVG chosen, .png typed: a PNG
      {"b.svg", 0, "b.svg", true},     // PNG chosen, .svg typed: an SVG
      {"c.SVG", 2, "c.SVG", true},     // the shaded picture has no SVG form
      {"d", 1, "d.svg", true},         // no extension: the type's
      {"e.v2", 0, "e.v2.png", false},  // another extension is part of the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ExportThroughDialog(c.typed, c.type, 200, 150);
    const std::string bytes = ReadFile(dir_.path() / c.file);
    ASSERT_FALSE(bytes.empty());
    if (c.svg)
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
    else
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
  }
}

TEST_F(PictureExportTest, APictureOfAnotherShapeThanTheWindowShowsTheWholeModel) {
  const ViewGeometry screen = Screen();
  struct Case {
    int width, height;
  } const cases[] = {{240, 1200}, {1800, 150}, {screen.client_width / 3, screen.client_height}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    ExportThroughDialog("shape", 0, c.width, c.height);
    const QImage picture(QString::fromStdString((dir_.path() / "shape.png").string()));
    ASSERT_EQ(picture.size(), QSize(c.width, c.height));
    const QTransform map = SetViewMapping(ScaledView(screen, c.width, c.height));
    for (int i = 1; i <= 3; ++i) {
      const double x = model().ProjectedX(i), y = model().ProjectedY(i);
      const double r = model().Atom(i).radius_x;
      const QPoint centre = map.map(QPointF(x, y)).toPoint();
      // Every disc whole inside the picture, in its own colour.
      for (const QPointF& edge :
           {QPointF(x - r, y), QPointF(x + r, y), QPointF(x, y - r), QPointF(x, y + r)})
        EXPECT_TRUE(QRectF(picture.rect()).contains(map.map(edge))) << "atom " << i;
      ASSERT_TRUE(picture.rect().contains(centre)) << i;
      EXPECT_EQ(QColor(picture.pixel(centre)), AtomColor(model().Atom(i).color)) << i;
    }
    std::filesystem::remove(dir_.path() / "shape.png");
  }
}

TEST_F(PictureExportTest, SizesAtTheLimitsAreTaken) {
  struct Case {
    int width, height;
  } const cases[] = {{7680, 1}, {1, 4320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    ExportThroughDialog("limit", 0, c.width, c.height);
    const QImage picture(QString::fromStdString((dir_.path() / "limit.png").string()));
    EXPECT_EQ(picture.size(), QSize(c.width, c.height));
    std::filesystem::remove(dir_.path() / "limit.png");
  }
}

TEST_F(PictureExportTest, SvgParsesAndHasOneEllipsePerAtom) {
  ExportThroughDialog("drawing", 1, 800, 600);
  QFile file(QString::fromStdString((dir_.path() / "drawing.svg").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int discs = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && (xml.name() == u"ellipse" || xml.name() == u"circle")) ++discs;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(discs, 3);
}

TEST_F(PictureExportTest, ShadedPictureHasTheSizeAndIsShadedWhereTheAtomsAre) {
  const int w = 1280, h = 720;
  const ViewGeometry screen = Screen();
  ExportThroughDialog("shaded.png", 2, w, h);
  const QImage picture(QString::fromStdString((dir_.path() / "shaded.png").string()));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(w, h));
  const QTransform map = SetViewMapping(ScaledView(screen, w, h));
  const QPoint c = map.map(QPointF(model().ProjectedX(1), model().ProjectedY(1))).toPoint();
  EXPECT_NE(picture.pixel(c), picture.pixel(2, 2));  // a sphere, not the background
  // The screen's own bounds are back for the next paint of the window.
  EXPECT_EQ(
      DifferingPixels(RenderDiscPicture(wb(), screen, screen.client_width, screen.client_height),
                      ViewImage().convertToFormat(QImage::Format_RGB32)),
      0);
}

TEST_F(PictureExportTest, PrintingToPdfMakesOnePage) {
  const std::filesystem::path pdf = dir_.path() / "model.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  ASSERT_EQ(PrintPicture(wb(), Screen(), printer), "");
  const std::string bytes = ReadFile(pdf);
  ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);
  int pages = 0;
  for (size_t at = bytes.find("/Type /Page"); at != std::string::npos;
       at = bytes.find("/Type /Page", at + 1))
    pages += bytes.compare(at, 12, "/Type /Pages") != 0;
  EXPECT_EQ(pages, 1);
}

// The PDF is made whole before it takes the old file's place: on a disk too
// full for it, the old PDF stays as it was, one message says why, and no
// temporary file is left.
TEST_F(PictureExportTest, PrintingOntoAFullDiskKeepsTheOldPdf) {
  const std::filesystem::path folder = dir_.path() / "pdfs";
  std::filesystem::create_directory(folder);
  TinyDisk disk(folder, 1024);
  WKALV_SKIP_UNLESS_READY(disk);
  const std::filesystem::path pdf = folder / "old.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  ASSERT_EQ(PrintPicture(wb(), Screen(), printer), "");
  const std::string old = ReadFile(pdf);
  ASSERT_GT(old.size(), 1000u);
  disk.Fill(0);

  const std::string said = PrintPicture(wb(), Screen(), printer);
  EXPECT_NE(said.find("Could not write old.pdf in the folder " + folder.string() +
                      ": No space left on device."),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("The old.pdf that was there is unchanged."), std::string::npos) << said;
  EXPECT_EQ(ReadFile(pdf), old);
  for (const auto& e : std::filesystem::directory_iterator(folder))
    EXPECT_TRUE(e.path().filename() == "old.pdf" || e.path().filename() == "filler") << e.path();
}

}  // namespace
}  // namespace wkalv::test
