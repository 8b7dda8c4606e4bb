// The printed overview page and the chart file's page, read back by
// poppler, and the one search that fits them to their paper.
#include "chart/overview_page.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>

#include "chart_examples.h"
#include "poppler_tools.h"

namespace zapfel::test {
namespace {

const QString kTitle = QStringLiteral("Zapfel - Gangübersicht");

// The shrink is the largest that fits, to a ten-thousandth, also where the
// height is no steady function of it (a table going into more columns).
TEST(FitShrink, FindsTheLargestShrinkThatFits) {
  const struct {
    const char* name;
    std::function<qreal(qreal)> heightAt;
    qreal room;
    qreal expected;
  } cases[] = {
      {"fits as it is", [](qreal s) { return 500 * s; }, 800, 1},
      {"in proportion", [](qreal s) { return 1000 * s; }, 800, 0.8},
      {"a fixed part that does not shrink", [](qreal s) { return 100 + 1000 * s; }, 800, 0.7},
      {"a step down where a wider layout takes more columns",
       [](qreal s) { return s > 0.5 ? 2000 * s : 1000 * s; }, 800, 0.5},
      {"nothing fits", [](qreal) { return 5000.0; }, 800, chart::kSmallestShrink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qreal shrink = chart::FitShrink(c.heightAt, c.room);
    EXPECT_NEAR(shrink, c.expected, 1e-4);
    if (c.expected > chart::kSmallestShrink) {
      EXPECT_LE(c.heightAt(shrink), c.room) << "the shrink found does not fit";
    }
  }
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
    options.quantity = Quantity::Speed;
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
      chart::PaintOverviewPage(painter, page, model, heading, ChartFont());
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
  const ChartModel model = ComputeGearChart({{Drive({52, 39}, {}), "halb.zpf", "keine Zapfel"},
                                             {Drive({50, 34}, {12, 14, 16}), "alt.zpf"}},
                                            {});
  ASSERT_FALSE(model.setups[0].complete);
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const QRectF page(QPointF(0, 0),
                      writer.pageLayout().paintRectPixels(writer.resolution()).size());
    chart::PaintOverviewPage(painter, page, model, {kTitle, {}, QStringLiteral("16.12.2026")},
                             ChartFont());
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

// The page's flat text, as poppler reads it, for a model.
QString PageText(const ChartModel& model) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    const QRectF page(QPointF(0, 0),
                      writer.pageLayout().paintRectPixels(writer.resolution()).size());
    chart::PaintOverviewPage(painter, page, model, {kTitle, {}, QStringLiteral("16.12.2026")},
                             ChartFont());
  }
  QString failure;
  const auto text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &failure);
  EXPECT_TRUE(text) << failure.toStdString();
  return text ? text->simplified() : QString();
}

// A set-up's note and its hub's warning are printed below the summary, and a
// page without any has no such section.
TEST(PaintOverviewPage, PrintsTheSetupsNotesAndHubWarnings) {
  DriveSetup below = RohloffSetup();
  below.chainrings = {32};
  below.sprockets = {20};
  const ChartModel warned = ComputeGearChart({{Drive({50, 34}, {12, 14, 16}), "rad.zpf", "",
                                               "Das Hauptfenster zeigt nur einen Teil davon."},
                                              {below, "reise.zpf"}},
                                             {});
  const QString text = PageText(warned);
  for (const char* expected :
       {"Hinweise", "rad.zpf: Das Hauptfenster zeigt nur einen Teil davon.",
        "reise.zpf: Nabe „Rohloff Speedhub 500/14“: die kleinste Übersetzung in die Nabe, 32 / 20 "
        "= 1.60, liegt unter der kleinsten erlaubten 1.9 (Rohloff-Handbuch, Fahrer bis 100 kg)."}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
  }
  const ChartModel plain = ComputeGearChart({{RohloffSetup(), "rohloff.zpf"}}, {});
  EXPECT_FALSE(PageText(plain).contains(QStringLiteral("Hinweise")));
}

}  // namespace
}  // namespace zapfel::test
