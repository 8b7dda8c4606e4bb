// The chart on paper: the printed overview page with its tables, and the
// chart file's PDF page. Both lay out at a width, measure the height that
// takes, and shrink until it fits the page (FitShrink).
#include "chart/overview_page.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>

#include "chart/chart_painter.h"
#include "chart/chart_parts.h"
#include "core/table_export.h"

namespace zapfel::chart {

namespace {

// The width of A4's printable part at 96 dpi: the page is laid out at it.
constexpr qreal kPageWidth = 720;
// The fit's precision: on A4 at 600 dpi half a printer's dot.
constexpr qreal kShrinkPrecision = 1e-4;
// A long sequence goes into up to this many columns side by side, and only
// when each column gets at least kShortestColumn gears: a few rows beside
// each other read worse than one column.
constexpr std::size_t kMostSequenceColumns = 3;
constexpr std::size_t kShortestColumn = 6;

const QColor kStripeColor(0xf2, 0xf2, 0xf2);

// ------------------------------------------------------------ tables

// A table of texts: the first row the header.
struct TableLayout {
  std::vector<std::vector<QString>> cells;
  std::vector<qreal> widths;
  std::vector<bool> right;  // right-aligned columns
  qreal rowHeight = 0;
  qreal Width() const {
    qreal width = 0;
    for (qreal column : widths) width += column;
    return width;
  }
  qreal Height() const { return cells.size() * rowHeight; }
};

// The header of `rows` and its rows from .. to (not included), each column
// as wide as its widest text.
TableLayout TableOf(const TableRows& rows, const std::vector<bool>& right, const Metrics& metrics,
                    std::size_t from = 1, std::size_t to = SIZE_MAX) {
  TableLayout table;
  table.right = right;
  table.rowHeight = metrics.textFm.height() * 1.3;
  if (rows.empty()) return table;
  to = std::min(to, rows.size());
  const auto add = [&](const std::vector<std::string>& row) {
    table.cells.emplace_back();
    for (const std::string& cell : row) table.cells.back().push_back(Text(cell));
  };
  add(rows[0]);
  for (std::size_t r = from; r < to; ++r) add(rows[r]);
  const qreal pad = metrics.em * 0.8;
  for (std::size_t r = 0; r < table.cells.size(); ++r) {
    const QFontMetricsF& fm = r == 0 ? metrics.boldFm : metrics.textFm;
    for (std::size_t c = 0; c < table.cells[r].size(); ++c) {
      if (table.widths.size() <= c) table.widths.push_back(0);
      table.widths[c] = std::max(table.widths[c], fm.horizontalAdvance(table.cells[r][c]) + pad);
    }
  }
  table.right.resize(table.widths.size(), false);
  return table;
}

// Narrows the columns after the first to fit `width` (their texts are then
// cut with an ellipsis).
void FitTable(TableLayout& table, qreal width) {
  if (table.Width() <= width || table.widths.size() < 2) return;
  const qreal rest = std::max(width - table.widths[0], 0.0) / (table.widths.size() - 1);
  for (std::size_t c = 1; c < table.widths.size(); ++c) {
    table.widths[c] = std::min(table.widths[c], rest);
  }
}

void PaintTable(QPainter& painter, const TableLayout& table, QPointF at, const Metrics& metrics,
                const std::vector<QColor>& headerColors = {}) {
  const qreal pad = metrics.em * 0.4;
  for (std::size_t r = 0; r < table.cells.size(); ++r) {
    const qreal y = at.y() + r * table.rowHeight;
    if (r > 0 && r % 2 == 0) {
      painter.fillRect(QRectF(at.x(), y, table.Width(), table.rowHeight), kStripeColor);
    }
    const QFontMetricsF& fm = r == 0 ? metrics.boldFm : metrics.textFm;
    painter.setFont(r == 0 ? metrics.bold : metrics.text);
    qreal x = at.x();
    for (std::size_t c = 0; c < table.cells[r].size() && c < table.widths.size(); ++c) {
      const bool colored = r == 0 && c < headerColors.size() && headerColors[c].isValid();
      painter.setPen(colored ? headerColors[c] : kTextColor);
      const QRectF box(x + pad, y, table.widths[c] - 2 * pad, table.rowHeight);
      const QString text = fm.elidedText(table.cells[r][c], Qt::ElideRight, box.width() + 1);
      painter.drawText(box, (table.right[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       text);
      x += table.widths[c];
    }
    if (r == 0) {
      painter.setPen(QPen(kAxisColor, 1));
      const qreal line = Snap(y + table.rowHeight);
      painter.drawLine(QPointF(at.x(), line), QPointF(at.x() + table.Width(), line));
    }
  }
}

// ------------------------------------------------------------ the page's layout

// A set-up's remarks (its note and its hub warning) as a paragraph headed by
// its name, wrapped to the page.
struct NoteLayout {
  int setup = 0;
  std::vector<QString> lines;
};

struct PageLayout {
  qreal headingHeight = 0;
  qreal chartHeight = 0;
  std::vector<TableLayout> sequence;  // one or more columns side by side
  QString sequenceNote;               // instead of the table
  TableLayout summary;
  std::vector<NoteLayout> notes;
  // The heading's file names, flowing into lines: per line the set-ups'
  // indexes.
  std::vector<std::vector<int>> files;
  qreal height = 0;
};

qreal SectionGap(const Metrics& metrics) { return metrics.em; }
qreal CaptionHeight(const Metrics& metrics) { return metrics.boldFm.height() * 1.3; }
qreal SequenceColumnGap(const Metrics& metrics) { return metrics.em * 2; }
QFont TitleFont(const Metrics& metrics) { return Sized(metrics.text, metrics.em * 1.3, true); }
qreal TitleHeight(const Metrics& metrics) {
  return QFontMetricsF(TitleFont(metrics)).height() * 1.3;
}

qreal FileEntryWidth(const QString& name, const Metrics& metrics) {
  return 2 * metrics.ringRadius + metrics.em * 0.4 + metrics.textFm.horizontalAdvance(name) +
         metrics.em * 1.2;
}

std::vector<std::vector<int>> FileLines(const PageHeading& heading, qreal width,
                                        const Metrics& metrics) {
  std::vector<std::vector<int>> lines;
  qreal x = 0;
  for (std::size_t i = 0; i < heading.files.size(); ++i) {
    const qreal entry = FileEntryWidth(heading.files[i], metrics);
    if (lines.empty() || (x > 0 && x + entry > width)) {
      lines.emplace_back();
      x = 0;
    }
    lines.back().push_back(static_cast<int>(i));
    x += entry;
  }
  return lines;
}

// The main set-up's sequence: in as many columns side by side as the width
// takes (up to kMostSequenceColumns), each with the header and the same
// column widths; else in one column, narrowed to the width.
std::vector<TableLayout> SequenceColumns(const ChartModel& model, qreal width,
                                         const Metrics& metrics) {
  const TableRows rows = SequenceRows(model, model.setups[0]);
  const std::vector<bool> right = {true, false, true, true, false};
  const std::size_t body = rows.size() > 1 ? rows.size() - 1 : 0;
  for (std::size_t parts = kMostSequenceColumns; parts >= 2; --parts) {
    if (body < kShortestColumn * parts) continue;
    const std::size_t per = (body + parts - 1) / parts;
    std::vector<TableLayout> split;
    for (std::size_t k = 0; k < parts; ++k) {
      split.push_back(TableOf(rows, right, metrics, 1 + k * per, 1 + (k + 1) * per));
    }
    for (std::size_t c = 0; c < split[0].widths.size(); ++c) {
      qreal widest = 0;
      for (const TableLayout& table : split) widest = std::max(widest, table.widths[c]);
      for (TableLayout& table : split) table.widths[c] = widest;
    }
    if (parts * split[0].Width() + (parts - 1) * SequenceColumnGap(metrics) <= width) return split;
  }
  std::vector<TableLayout> single{TableOf(rows, right, metrics)};
  FitTable(single[0], width);
  return single;
}

// Where the remarks' lines start: right of the set-up's mark.
qreal NoteIndent(const Metrics& metrics) { return 2 * metrics.ringRadius + metrics.em * 0.4; }

std::vector<NoteLayout> NotesOf(const ChartModel& model, qreal width, const Metrics& metrics) {
  std::vector<NoteLayout> notes;
  for (std::size_t i = 0; i < model.setups.size(); ++i) {
    const ChartSetup& setup = model.setups[i];
    QString text = Text(setup.note);
    if (!setup.warning.empty()) {
      text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + Text(setup.warning);
    }
    if (text.isEmpty()) continue;
    if (!setup.name.empty()) text = Text(setup.name) + QStringLiteral(": ") + text;
    notes.push_back(
        {static_cast<int>(i), Wrapped(text, metrics.textFm, width - NoteIndent(metrics))});
  }
  return notes;
}

qreal NotesHeight(const std::vector<NoteLayout>& notes, const Metrics& metrics) {
  if (notes.empty()) return 0;
  qreal height = SectionGap(metrics) + CaptionHeight(metrics);
  for (const NoteLayout& note : notes) height += note.lines.size() * metrics.textFm.lineSpacing();
  return height;
}

PageLayout LayOutPage(const ChartModel& model, const PageHeading& heading, qreal width,
                      const Metrics& metrics) {
  PageLayout page;
  page.files = FileLines(heading, width, metrics);
  page.headingHeight = TitleHeight(metrics) + page.files.size() * metrics.textFm.lineSpacing() +
                       SectionGap(metrics) * 0.5;
  page.chartHeight = ChartHeight(model, width, metrics.text);
  qreal height = page.headingHeight + page.chartHeight + SectionGap(metrics);
  if (!model.setups.empty() && model.setups[0].complete) {
    page.sequence = SequenceColumns(model, width, metrics);
    height += CaptionHeight(metrics) + page.sequence[0].Height() + SectionGap(metrics);
  } else if (!model.setups.empty()) {
    page.sequenceNote = QStringLiteral("Keine Schaltfolge: ") + Text(model.setups[0].missing);
    height += CaptionHeight(metrics) + metrics.textFm.lineSpacing() + SectionGap(metrics);
  }
  std::vector<bool> right(model.setups.size() + 1, true);
  right[0] = false;
  page.summary = TableOf(SummaryRows(model), right, metrics);
  FitTable(page.summary, width);
  if (!page.summary.cells.empty()) height += CaptionHeight(metrics) + page.summary.Height();
  page.notes = NotesOf(model, width, metrics);
  height += NotesHeight(page.notes, metrics);
  page.height = height;
  return page;
}

// ------------------------------------------------------------ painting the page

// The heading: title and date, then the files in their set-ups' colours.
// Gives its bottom.
qreal PaintHeading(QPainter& painter, qreal width, const PageHeading& heading,
                   const PageLayout& page, const Metrics& metrics) {
  const qreal titleHeight = TitleHeight(metrics);
  painter.setFont(TitleFont(metrics));
  painter.setPen(kTextColor);
  painter.drawText(QRectF(0, 0, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   heading.title);
  painter.setFont(metrics.text);
  painter.drawText(QRectF(0, 0, width, titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                   heading.date);
  qreal y = titleHeight;
  const qreal line = metrics.textFm.lineSpacing();
  for (const std::vector<int>& files : page.files) {
    qreal x = 0;
    for (const int setup : files) {
      const QString& name = heading.files[setup];
      DrawMark(painter, metrics, setup, QPointF(x + metrics.ringRadius, y + line / 2),
               SetupColor(setup), false, false);
      painter.setFont(metrics.text);
      painter.setPen(kTextColor);
      const qreal left = x + 2 * metrics.ringRadius + metrics.em * 0.4;
      painter.drawText(QRectF(left, y, width - left, line), Qt::AlignLeft | Qt::AlignVCenter,
                       metrics.textFm.elidedText(name, Qt::ElideMiddle, width - left));
      x += FileEntryWidth(name, metrics);
    }
    y += line;
  }
  return page.headingHeight;
}

// A section's caption at `y`; gives the bottom.
qreal PaintCaption(QPainter& painter, qreal width, qreal y, const QString& text,
                   const Metrics& metrics) {
  painter.setFont(metrics.bold);
  painter.setPen(kTextColor);
  painter.drawText(QRectF(0, y, width, CaptionHeight(metrics)), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
  return y + CaptionHeight(metrics);
}

// The main set-up's sequence from `y`, or why it has none; gives the bottom.
qreal PaintSequence(QPainter& painter, qreal width, qreal y, const ChartModel& model,
                    const PageLayout& page, const Metrics& metrics) {
  if (page.sequence.empty() && page.sequenceNote.isEmpty()) return y;
  const QString name = model.setups.empty() ? QString() : Text(model.setups[0].name);
  y = PaintCaption(
      painter, width, y,
      name.isEmpty() ? QStringLiteral("Schaltfolge") : QStringLiteral("Schaltfolge: ") + name,
      metrics);
  if (page.sequence.empty()) {
    painter.setFont(metrics.text);
    painter.drawText(QRectF(0, y, width, metrics.textFm.lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter, page.sequenceNote);
    return y + metrics.textFm.lineSpacing() + SectionGap(metrics);
  }
  qreal x = 0;
  for (const TableLayout& column : page.sequence) {
    PaintTable(painter, column, QPointF(x, y), metrics);
    x += column.Width() + SequenceColumnGap(metrics);
  }
  return y + page.sequence[0].Height() + SectionGap(metrics);
}

// The summary from `y`, each set-up's column headed in its colour; gives the
// bottom.
qreal PaintSummary(QPainter& painter, qreal width, qreal y, const ChartModel& model,
                   const PageLayout& page, const Metrics& metrics) {
  if (page.summary.cells.empty()) return y;
  y = PaintCaption(painter, width, y, QStringLiteral("Zusammenfassung"), metrics);
  std::vector<QColor> colors(model.setups.size() + 1);
  for (std::size_t i = 0; i < model.setups.size(); ++i) {
    colors[i + 1] = SetupColor(static_cast<int>(i));
  }
  PaintTable(painter, page.summary, QPointF(0, y), metrics, colors);
  return y + page.summary.Height();
}

// The set-ups' remarks from `y`, each headed by its set-up's mark.
void PaintNotes(QPainter& painter, qreal width, qreal y, const PageLayout& page,
                const Metrics& metrics) {
  if (page.notes.empty()) return;
  y = PaintCaption(painter, width, y + SectionGap(metrics), QStringLiteral("Hinweise"), metrics);
  const qreal line = metrics.textFm.lineSpacing();
  for (const NoteLayout& note : page.notes) {
    DrawMark(painter, metrics, note.setup, QPointF(metrics.ringRadius, y + line / 2),
             SetupColor(note.setup), false, false);
    painter.setFont(metrics.text);
    painter.setPen(kTextColor);
    for (const QString& text : note.lines) {
      painter.drawText(QRectF(NoteIndent(metrics), y, width - NoteIndent(metrics), line),
                       Qt::AlignLeft | Qt::AlignVCenter, text);
      y += line;
    }
  }
}

void PaintPageAt(QPainter& painter, qreal width, const ChartModel& model,
                 const PageHeading& heading, const PageLayout& page, const Metrics& metrics) {
  qreal y = PaintHeading(painter, width, heading, page, metrics);
  PaintGearChart(painter, QRectF(0, y, width, page.chartHeight), model, metrics.text);
  y += page.chartHeight + SectionGap(metrics);
  y = PaintSequence(painter, width, y, model, page, metrics);
  y = PaintSummary(painter, width, y, model, page, metrics);
  PaintNotes(painter, width, y, page, metrics);
}

}  // namespace

qreal FitShrink(const std::function<qreal(qreal shrink)>& heightAt, qreal room) {
  if (heightAt(1) <= room) return 1;
  qreal fits = kSmallestShrink, fails = 1;
  while (fails - fits > kShrinkPrecision) {
    const qreal middle = (fits + fails) / 2;
    (heightAt(middle) <= room ? fits : fails) = middle;
  }
  return fits;
}

void PaintOverviewPage(QPainter& painter, const QRectF& page, const ChartModel& model,
                       const PageHeading& heading, const QFont& font) {
  if (page.width() <= 0 || page.height() <= 0) return;
  const Sheet sheet(painter, page);
  const qreal toPage = page.width() / kPageWidth;
  const Metrics metrics(font);
  const qreal shrink = FitShrink(
      [&](qreal s) { return LayOutPage(model, heading, kPageWidth / s, metrics).height * s; },
      page.height() / toPage);
  const qreal width = kPageWidth / shrink;
  painter.scale(toPage * shrink, toPage * shrink);
  PaintPageAt(painter, width, model, heading, LayOutPage(model, heading, width, metrics), metrics);
}

void PaintChartPage(QPainter& painter, const QRectF& page, const ChartModel& model,
                    const QString& title, const QFont& font) {
  if (page.width() <= 0 || page.height() <= 0) return;
  const Sheet sheet(painter, page);
  const Metrics metrics(font);
  const qreal titleHeight = TitleHeight(metrics) + metrics.em * 0.5;
  painter.setFont(TitleFont(metrics));
  painter.setPen(kTextColor);
  painter.drawText(QRectF(0, 0, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignTop, title);
  const qreal room = page.height() - titleHeight;
  const qreal shrink =
      FitShrink([&](qreal s) { return ChartHeight(model, page.width() / s, font) * s; }, room);
  painter.translate(0, titleHeight);
  painter.scale(shrink, shrink);
  const qreal chartWidth = page.width() / shrink;
  const qreal chartHeight = std::max(ChartHeight(model, chartWidth, font), room / shrink);
  PaintGearChart(painter, QRectF(0, 0, chartWidth, chartHeight), model, font);
}

}  // namespace zapfel::chart
