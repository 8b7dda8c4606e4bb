// The chart's files read back by their own tools: the SVG by an XML reader,
// the PDF by poppler's pdfinfo, pdftotext and pdftoppm.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <optional>
#include <string>

#include "chart/gear_chart_painter.h"
#include "chart_examples.h"
#include "core/table_export.h"

namespace zapfel::test {
namespace {

using chart::ChartFileKind;

QFont Font() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(12);
  return font;
}

const QString kTitle = QStringLiteral("Zapfel - Gangübersicht");

// Runs a tool of the test set; its standard output, or nothing with the
// reason in `failure`.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments,
                               QString* failure) {
  const QString tool = QStandardPaths::findExecutable(program);
  if (tool.isEmpty()) {
    *failure = program + QStringLiteral(" is not installed (poppler-utils)");
    return std::nullopt;
  }
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    *failure =
        program + QStringLiteral(" failed: ") + QString::fromUtf8(process.readAllStandardError());
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

void Save(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// A field of pdfinfo's answer ("Pages", "Title", "Page size").
QString InfoField(const QString& info, const QString& field) {
  for (const QString& line : info.split(QLatin1Char('\n'))) {
    if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
  }
  return {};
}

TEST(ChartFileKindOf, ReadsTheExtensionInAnyCase) {
  const struct {
    std::string path;
    std::optional<ChartFileKind> kind;
  } cases[] = {
      {"bild.png", ChartFileKind::Png},
      {"/home/rad/Bild.PNG", ChartFileKind::Png},
      {"gänge.svg", ChartFileKind::Svg},
      {"a.b/übersicht.Pdf", ChartFileKind::Pdf},
      {"folge.csv", ChartFileKind::Csv},
      {"bild.jpg", std::nullopt},
      {"bild.svgz", std::nullopt},
      {"bild", std::nullopt},
      {"bild.", std::nullopt},
      {"ordner.png/bild", std::nullopt},
      {".png", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(chart::ChartFileKindOf(c.path), c.kind);
  }
}

TEST(ChartSvg, IsSvgWithItsTitleSizeAndTexts) {
  const ChartModel model = HandModel({kRoad, kOld});
  const QSize size(820, 500);
  QXmlStreamReader xml(chart::ChartSvg(model, size, Font(), kTitle));
  QString title, viewBox;
  QStringList texts;
  bool inTitle = false, inText = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("svg"))
        viewBox = xml.attributes().value("viewBox").toString();
      inTitle = xml.name() == QLatin1String("title");
      inText = xml.name() == QLatin1String("text");
    } else if (xml.isEndElement()) {
      inTitle = inText = false;
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      if (inTitle) title += xml.text();
      if (inText) texts << xml.text().toString().trimmed();
    }
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(title, kTitle);
  EXPECT_EQ(viewBox, QStringLiteral("0 0 820 500"));
  // The axis: its title and tick labels; the legend and the row labels.
  for (const char* expected :
       {"Übersetzung", "1", "2", "6", "rennrad.zpf", "alt.zpf", "52", "34", "25", "gekreuzt"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
  }
}

TEST(ChartPdf, IsOneLandscapePageWithTheChart) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
  Save(pdf, chart::ChartPdf(HandModel({kRoad, kTrekking}), Font(), kTitle));
  QString failure;
  const auto info = RunTool(QStringLiteral("pdfinfo"), {pdf}, &failure);
  ASSERT_TRUE(info) << failure.toStdString();
  EXPECT_EQ(InfoField(*info, QStringLiteral("Pages")), QStringLiteral("1"));
  EXPECT_EQ(InfoField(*info, QStringLiteral("Title")), kTitle);
  EXPECT_TRUE(
      InfoField(*info, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts")))
      << InfoField(*info, QStringLiteral("Page size")).toStdString();
  const auto text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &failure);
  ASSERT_TRUE(text) << failure.toStdString();
  for (const char* expected : {"Zapfel - Gangübersicht", "Übersetzung", "trekking.zpf"}) {
    EXPECT_TRUE(text->contains(QString::fromUtf8(expected))) << expected;
  }
  // Rendered, the page shows both set-ups' colours.
  ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))},
                      &failure))
      << failure.toStdString();
  const QImage page(dir.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());
  for (int setup = 0; setup < 2; ++setup) {
    const QColor want = chart::SetupColor(setup);
    int near = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        near += std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                    std::abs(c.blue() - want.blue()) <
                12;
      }
    }
    EXPECT_GT(near, 20) << "set-up " << setup;
  }
}

// The CSV of the shift sequence reads back field for field, the flags with
// their comma quoted.
TEST(SequenceCsv, ReadsBackAsTheSequence) {
  ChartOptions options;
  const ChartModel model = ComputeGearChart(FullInputs(), options);
  const TableRows expected = SequenceRows(model, model.setups[0]);
  ASSERT_EQ(expected.size(), 37u);
  const std::string csv = chart::SequenceCsv(model).toStdString();
  TableRows read;
  std::vector<std::string> row(1);
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        row.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        row.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      read.push_back(row);
      row.assign(1, "");
      ++i;
    } else {
      row.back() += c;
    }
  }
  EXPECT_EQ(row, std::vector<std::string>(1)) << "the last record is not ended by CR LF";
  EXPECT_EQ(read, expected);
  EXPECT_NE(csv.find("\"fast doppelt, gekreuzt\""), std::string::npos);
}

// Four set-ups of four chainrings and nine sprockets, the sequence and the
// summary fit one A4 page in print that can be read; with the speed bands'
// lanes too, in smaller print.
TEST(PaintOverviewPage, TheLargestComparisonFitsOneA4Page) {
  const struct {
    const char* name;
    bool speedBand;
    double smallestWord;  // points from a word's top to its bottom
  } cases[] = {
      {"marks only", false, 6.0},
      {"with the speed bands", true, 4.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
    ChartOptions options;
    options.quantity = DisplayMode::Speed;
    options.speedBand = c.speedBand;
    const ChartModel model = ComputeGearChart(FullInputs(), options);
    {
      QPdfWriter writer(pdf);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
      writer.setResolution(600);
      QPainter painter(&writer);
      const chart::PageHeading heading{
          kTitle,
          {QStringLiteral("/home/rad/vierfach-rennrad.zpf"),
           QStringLiteral("vierfach-trekking.zpf"), QStringLiteral("vierfach-gelände.zpf"),
           QStringLiteral("vierfach-alt.zpf")},
          QStringLiteral("16.12.2026")};
      // The painter's origin is the printable part's top left corner.
      const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(600).size());
      chart::PaintOverviewPage(painter, page, model, heading, Font());
    }
    QString failure;
    const auto info = RunTool(QStringLiteral("pdfinfo"), {pdf}, &failure);
    ASSERT_TRUE(info) << failure.toStdString();
    EXPECT_EQ(InfoField(*info, QStringLiteral("Pages")), QStringLiteral("1"));
    // Every word lies inside the printable part of the page.
    const auto boxes = RunTool(QStringLiteral("pdftotext"),
                               {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &failure);
    ASSERT_TRUE(boxes) << failure.toStdString();
    const double mm = 72 / 25.4;
    QXmlStreamReader xml(*boxes);
    QStringList words;
    double smallest = 1e9;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement() || xml.name() != QLatin1String("word")) continue;
      const auto a = xml.attributes();
      const double xMin = a.value("xMin").toDouble(), xMax = a.value("xMax").toDouble();
      const double yMin = a.value("yMin").toDouble(), yMax = a.value("yMax").toDouble();
      const QString word = xml.readElementText();
      words << word;
      EXPECT_GE(xMin, 15 * mm - 1) << word.toStdString();
      EXPECT_LE(xMax, (210 - 15) * mm + 1) << word.toStdString();
      EXPECT_GE(yMin, 15 * mm - 1) << word.toStdString();
      EXPECT_LE(yMax, (297 - 15) * mm + 1) << word.toStdString();
      smallest = std::min(smallest, yMax - yMin);
    }
    EXPECT_GE(smallest, c.smallestWord);
    // The heading, the whole sequence down to its 36th gear and the
    // summary's last row are there.
    for (const char* expected : {"Gangübersicht", "16.12.2026", "vierfach-alt.zpf",
                                 "Schaltfolge:", "36", "Zusammenfassung", "Größte", "Tempo"}) {
      EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected;
    }
  }
}

// A main set-up that cannot be charted leaves the page's sequence saying
// why, while the compared set-up is drawn and summed up.
TEST(PaintOverviewPage, SaysWhyTheMainSetupHasNoSequence) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
  const ChartModel model = ComputeGearChart(
      {{DataSet({52, 39}, {}), "halb.zpf"}, {DataSet({50, 34}, {12, 14, 16}), "alt.zpf"}}, {});
  ASSERT_FALSE(model.setups[0].complete);
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const QRectF page(QPointF(0, 0),
                      writer.pageLayout().paintRectPixels(writer.resolution()).size());
    chart::PaintOverviewPage(painter, page, model, {kTitle, {}, QStringLiteral("16.12.2026")},
                             Font());
  }
  QString failure;
  const auto text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &failure);
  ASSERT_TRUE(text) << failure.toStdString();
  const QString flat = text->simplified();
  for (const char* expected : {"Keine Schaltfolge: keine Zapfel", "Zusammenfassung", "alt.zpf",
                               "halb.zpf – kein Diagramm: keine Zapfel", "Gänge"}) {
    EXPECT_TRUE(flat.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << flat.toStdString();
  }
}

}  // namespace
}  // namespace zapfel::test
