// The chart's texts, laid out once and then only drawn: the same pixels as
// QPainter::drawText, the same widths and elisions as QFontMetricsF, on every
// kind of box and at factor 1, 1.5 and 2.
#include "chart/text_lines.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <functional>

#include "chart_examples.h"

namespace zapfel::test {
namespace {

using chart::DrawTextLine;

// A white image of 200 × 40 units at `scale`, with `draw` painting black
// text into it in `font`.
QImage Painted(qreal scale, const QFont& font, const std::function<void(QPainter&)>& draw) {
  // The image has 200 × 40 units times the scale in real pixels, 300 × 60 at factor 1.5. The
  // device pixel ratio set below maps the painter's units onto them, so the cases give their boxes
  // in the same units at each factor.
  QImage image(static_cast<int>(200 * scale), static_cast<int>(40 * scale),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  // A new QImage's pixels are uninitialized; without the fill two paintings of the same text could
  // differ.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // DrawTextLine gets no font as an argument, so the font set here on the painter is the one both
  // ways of drawing must use.
  painter.setFont(font);
  painter.setPen(Qt::black);
  draw(painter);
  return image;
}

QFont Bold(int pixels) {
  QFont font = ChartFont(pixels);
  font.setBold(true);
  return font;
}

TEST(DrawTextLine, PaintsTheVeryPixelsOfDrawText) {
  struct Case {
    const char* what;
    QFont font;
    QString text;
    int flags;
    QRectF box;
  };
  const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
  // Most boxes have fractional edges, so that a text placed at a differently rounded position
  // shows as different pixels, above all at factor 1.5. The narrow boxes are too small for their
  // texts, so the clipping must agree too.
  const Case cases[] = {
      {"a mark's label", ChartFont(11), "52", centred, QRectF(20.37, 3.61, 15.8, 13.2)},
      {"a tick's label", ChartFont(11), "0.5", Qt::AlignHCenter | Qt::AlignTop,
       QRectF(100.5, 10.25, 19.4, 14.0)},
      {"a row's label", Bold(13), "Getriebe 2 · 34 × 28 · Nabe 14",
       Qt::AlignLeft | Qt::AlignVCenter, QRectF(4.2, 12.83, 190.0, 15.0)},
      {"a legend entry", ChartFont(13), "fast doppelt (höchstens 3 % Abstand)",
       Qt::AlignLeft | Qt::AlignVCenter, QRectF(0.5, 0.5, 199.0, 18.7)},
      {"cut by a narrow box", Bold(13), "Getriebe 2 · 34 × 28", Qt::AlignLeft | Qt::AlignVCenter,
       QRectF(10.0, 5.0, 60.3, 12.0)},
      {"centred in a narrow box", ChartFont(11), "1.10–3.40", centred,
       QRectF(30.6, 5.3, 20.0, 9.0)},
      {"empty", ChartFont(11), "", centred, QRectF(3, 3, 20, 12)},
      {"two lines: drawText's own", ChartFont(11), "Nabe\nstufenlos", centred,
       QRectF(3, 3, 80, 30)},
      {"right aligned: drawText's own", ChartFont(11), "12.5", Qt::AlignRight | Qt::AlignVCenter,
       QRectF(3.3, 3, 80, 14)},
  };
  for (const Case& c : cases) {
    for (const qreal scale : {1.0, 1.5, 2.0}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
      const QImage want = Painted(
          scale, c.font, [&](QPainter& painter) { painter.drawText(c.box, c.flags, c.text); });
      // Twice: the first lays the line out, the second draws it as kept.
      const int kept = chart::LaidOutLineCount();
      for (int time = 0; time < 2; ++time) {
        const QImage got = Painted(scale, c.font, [&](QPainter& painter) {
          DrawTextLine(painter, c.box, c.flags, c.text);
        });
        // QImage compares pixel by pixel without any tolerance.
        EXPECT_EQ(got, want) << "time " << time;
      }
      // The two drawings together may add one line at most: if the second laid its text out anew
      // and kept it too, the count would rise by two. It may also stay as it was, so the bound is
      // no equality.
      EXPECT_LE(chart::LaidOutLineCount(), kept + 1);
    }
  }
}

// On a device that records or writes vectors (SVG, PDF, print), drawText
// itself draws.
TEST(DrawTextLine, LeavesOtherDevicesToDrawText) {
  QPicture want, got;
  for (auto [picture, cached] : {std::pair{&want, false}, std::pair{&got, true}}) {
    // The painter ends with each turn of the loop. A picture's data is complete only then, so the
    // comparison stands after the loop.
    QPainter painter(picture);
    painter.setFont(ChartFont(12));
    const QRectF box(2.5, 3.5, 60, 14);
    if (cached) {
      DrawTextLine(painter, box, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("52 × 12"));
    } else {
      painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("52 × 12"));
    }
  }
  // A picture holds the recorded painter commands as bytes, so equal bytes mean that the same
  // drawing calls were made.
  EXPECT_EQ(QByteArray(got.data(), got.size()), QByteArray(want.data(), want.size()));
}

TEST(TextAdvance, MeasuresAndElidesAsTheFontsMetrics) {
  // The second font meets texts already measured in the first one, so widths kept by the text
  // alone, without the font, would fail here.
  for (const QFont& font : {ChartFont(11), Bold(13)}) {
    const QFontMetricsF fm(font);
    for (const QString& text : {QStringLiteral("52"), QStringLiteral("Getriebe 2 · 34 × 28"),
                                QStringLiteral("Reiserad mit Rohloff.zpf – kein Diagramm")}) {
      SCOPED_TRACE(text.toStdString());
      const qreal width = fm.horizontalAdvance(text);
      EXPECT_EQ(chart::TextAdvance(font, text), width);
      EXPECT_EQ(chart::TextAdvance(font, text), width);  // as kept
      // The rooms lie close around the width, where eliding sets in: at the width itself the text
      // must still be treated as the metrics treat it, and a 64th to either side must not tip the
      // result differently. Half the width and 3.0 force real cuts.
      for (const qreal room : {width + 10, width + 1.0 / 16, width + 1.0 / 64, width,
                               width - 1.0 / 64, width - 1, width / 2, 3.0}) {
        EXPECT_EQ(chart::ElidedText(font, text, room), fm.elidedText(text, Qt::ElideRight, room))
            << room;
      }
    }
  }
}

}  // namespace
}  // namespace zapfel::test
