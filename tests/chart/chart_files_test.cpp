// The chart's files read back by their own tools: the PNG by Qt's reader,
// the SVG by an XML reader, the PDF by poppler's pdfinfo, pdftotext and
// pdftoppm; and the style every exported chart gets.
#include "chart/chart_files.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <string>

#include "chart/chart_painter.h"
#include "chart_examples.h"
#include "core/table_export.h"
#include "poppler_tools.h"

namespace zapfel::test {
namespace {

using chart::ChartFileKind;

// Twelve pixels, not ChartFont's default 13. The expected height in the export test is measured
// with this same font, so both sides must keep using it.
QFont Font() { return ChartFont(12); }

const QString kTitle = QStringLiteral("Zapfel - Gangübersicht");

// A style in the tests' font and title.
chart::ChartStyle Style(const QSize& size = {}) { return {Font(), size, kTitle}; }

// An incomplete set-up is still named: "halb.zpf" has no teeth at all, yet the title ends with it,
// in the order of the model.
TEST(ExportStyle, IsTheExportSizeAndNamesEverySetupInTheTitle) {
  const struct {
    const char* name;
    ChartModel model;
    QString title;
  } cases[] = {
      {"one set-up", HandModel({kRoad}), QStringLiteral("Zapfel - Gangübersicht: rennrad.zpf")},
      {"compared, one incomplete",
       HandModel({kOld, kTrekking, {"halb.zpf", {}, {}, "keine Zapfel"}}),
       QStringLiteral("Zapfel - Gangübersicht: alt.zpf, trekking.zpf, halb.zpf")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const chart::ChartStyle style = chart::ExportStyle(c.model, Font());
    EXPECT_EQ(style.title, c.title);
    EXPECT_EQ(style.font, Font());
    // The cast drops the fraction, so a chart 412.7 high is expected as 412 whole pixels; rounding
    // up in the export would fail here.
    const int height = static_cast<int>(chart::ChartHeight(c.model, chart::kExportWidth, Font()));
    EXPECT_EQ(style.size, QSize(chart::kExportWidth, height));
  }
}

// The PNG holds the image "Kopieren" puts on the clipboard, pixel for pixel.
TEST(ChartFile, PngIsTheChartImage) {
  const ChartModel model = HandModel({kRoad, kTrekking});
  const chart::ChartStyle style = chart::ExportStyle(model, Font());
  const QImage image = chart::ChartImage(model, style);
  ASSERT_FALSE(image.isNull());
  QImage png;
  ASSERT_TRUE(png.loadFromData(chart::ChartFile(ChartFileKind::Png, model, style), "PNG"));
  EXPECT_EQ(png.size(), style.size);
  // QImage finds images of different formats unequal, and the PNG reader picks its own format, so
  // the pixels are brought to RGB32 before the comparison.
  EXPECT_TRUE(png.convertToFormat(QImage::Format_RGB32) == image);
}

// An SVG read by an XML reader: its title, view box and texts.
struct SvgContent {
  QString title, viewBox;
  // One entry for each run of characters inside a text element, trimmed, in document order.
  QStringList texts;
  // Empty when the whole document was well-formed.
  QString error;
};

// Walks the tokens once, with two flags telling whose characters come next. A start element sets
// them by its own name, so characters inside a child of a text element are not collected.
// Malformed or truncated input ends the loop; what was read until then is returned together with
// the error.
SvgContent ReadSvg(const QByteArray& bytes) {
  SvgContent svg;
  QXmlStreamReader xml(bytes);
  bool inTitle = false, inText = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("svg"))
        svg.viewBox = xml.attributes().value("viewBox").toString();
      inTitle = xml.name() == QLatin1String("title");
      inText = xml.name() == QLatin1String("text");
    } else if (xml.isEndElement()) {
      // The end of any element clears both flags, so characters between elements belong to
      // neither.
      inTitle = inText = false;
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      // Appended, since the reader may deliver one text in several pieces.
      if (inTitle) svg.title += xml.text();
      if (inText) svg.texts << xml.text().toString().trimmed();
    }
  }
  if (xml.hasError()) svg.error = xml.errorString();
  return svg;
}

TEST(ChartFile, SvgHasItsTitleSizeAndTexts) {
  const ChartModel model = HandModel({kRoad, kOld});
  const SvgContent svg = ReadSvg(chart::ChartFile(ChartFileKind::Svg, model, Style({820, 500})));
  ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
  EXPECT_EQ(svg.title, kTitle);
  EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 820 500"));
  // The axis: its title and tick labels; the legend and the row labels.
  for (const char* expected :
       {"Übersetzung", "1", "2", "6", "rennrad.zpf", "alt.zpf", "52", "34", "25", "gekreuzt"}) {
    // The list is searched for a whole entry, so "1" is not met by "12" or "15".
    EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(expected))) << expected;
  }
}

// A Rohloff hub behind one sprocket, in gear inches: its row names chainring
// and sprocket, its marks are the hub's fourteen gears, in the SVG and in
// the PNG alike.
TEST(ChartFile, RohloffSetupShowsItsHubGears) {
  ChartOptions options;
  options.quantity = Quantity::GearInches;
  const ChartModel model = ComputeGearChart({{RohloffSetup(), "rohloff.zpf"}}, options);
  ASSERT_TRUE(model.AnyComplete()) << model.setups.at(0).missing;
  const chart::ChartStyle style = chart::ExportStyle(model, Font());

  const SvgContent svg = ReadSvg(chart::ChartFile(ChartFileKind::Svg, model, style));
  ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
  for (const char* expected : {"40 × 16", "rohloff.zpf", "Zoll", "20", "100"}) {
    EXPECT_TRUE(svg.texts.contains(QString::fromUtf8(expected))) << expected;
  }
  for (int gear = 1; gear <= 14; ++gear) {
    // Whole entries again: gear 1 needs its own label and cannot borrow the one of gear 14.
    EXPECT_TRUE(svg.texts.contains(QString::number(gear))) << "hub gear " << gear;
  }

  QImage png;
  ASSERT_TRUE(png.loadFromData(chart::ChartFile(ChartFileKind::Png, model, style), "PNG"));
  EXPECT_EQ(png.size(), style.size);
  int marked = 0;
  for (int y = 0; y < png.height(); ++y) {
    // Only the exact colour counts; edge pixels blended with the background do not.
    for (int x = 0; x < png.width(); ++x) marked += png.pixel(x, y) == chart::SetupColor(0).rgb();
  }
  // The bound is 420 pixels, a mean of 30 for each gear. It is a sum, so it cannot tell which mark
  // is absent; the labels checked in the SVG do that.
  EXPECT_GT(marked, 14 * 30) << "fourteen marks in the set-up's colour";
}

TEST(ChartFile, PdfIsOneLandscapePageWithTheChart) {
  // Deletes its directory when it goes out of scope, so it has to outlive the tools and the page
  // image read below.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
  // Style() carries an invalid size, so the page size expected below cannot come from the style.
  Save(pdf, chart::ChartFile(ChartFileKind::Pdf, HandModel({kRoad, kTrekking}), Style()));
  QString failure;
  const auto info = RunTool(QStringLiteral("pdfinfo"), {pdf}, &failure);
  ASSERT_TRUE(info) << failure.toStdString();
  EXPECT_EQ(InfoField(*info, QStringLiteral("Pages")), QStringLiteral("1"));
  EXPECT_EQ(InfoField(*info, QStringLiteral("Title")), kTitle);
  // A4 lying on its side: 297 mm / 25.4 × 72 is about 842 points, 210 mm about 595. Only the start
  // is compared because pdfinfo may add the paper's name.
  EXPECT_TRUE(
      InfoField(*info, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts")))
      << InfoField(*info, QStringLiteral("Page size")).toStdString();
  // The "-" sends the text to standard output instead of a file beside the PDF.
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
  // pdftoppm was given the name without its ending; with -singlefile it adds ".png" and no page
  // number.
  const QImage page(dir.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());
  for (int setup = 0; setup < 2; ++setup) {
    const QColor want = chart::SetupColor(setup);
    int near = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QColor c = page.pixelColor(x, y);
        // The three channel differences are summed before the comparison, leaving room for small
        // shifts in rendering: 3 + 4 + 4 = 11 counts as near, 4 + 4 + 4 = 12 does not.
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
TEST(ChartFile, CsvReadsBackAsTheSequence) {
  ChartOptions options;
  const ChartModel model = ComputeGearChart(FullInputs(), options);
  // Four set-ups go in, but the file is compared with the sequence of the first alone.
  const TableRows expected = SequenceRows(model, model.setups[0]);
  // Four chainrings by nine sprockets make 36 gears, plus one further row. Without this check an
  // empty sequence could match an empty file.
  ASSERT_EQ(expected.size(), 37u);
  const std::string csv = chart::ChartFile(ChartFileKind::Csv, model, Style()).toStdString();
  TableRows read;
  // A record starts with one open field, as a comma only opens the next: two commas give three
  // fields.
  std::vector<std::string> row(1);
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted) {
      // Inside quotes a doubled quote stands for one and the second is skipped, so "a""b" in
      // quotes reads as a"b. Commas and line ends there are plain data.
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
      // Only CR LF ends a record; a lone CR or LF stays in the field and makes the comparison
      // fail.
      read.push_back(row);
      row.assign(1, "");
      ++i;
    } else {
      row.back() += c;
    }
  }
  // The last CR LF leaves a fresh record of one empty field; anything more is an unfinished
  // record.
  EXPECT_EQ(row, std::vector<std::string>(1)) << "the last record is not ended by CR LF";
  EXPECT_EQ(read, expected);
  // Makes sure the sequence really has a gear with both flags, without which the reading above
  // might never have met a quoted comma.
  EXPECT_NE(csv.find("\"fast doppelt, gekreuzt\""), std::string::npos);
}

}  // namespace
}  // namespace zapfel::test
