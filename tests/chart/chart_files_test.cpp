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

}  // namespace
}  // namespace zapfel::test
