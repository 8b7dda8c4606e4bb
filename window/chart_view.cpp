#include "window/chart_view.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chart/chart_painter.h"
#include "controls/accessible_factory.h"

namespace zapfel::window {

namespace {

// The chart is a picture to assistive tools.
QAccessibleInterface* ChartAccessible(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<ChartView*>(object)) {
    return new QAccessibleWidget(view, QAccessible::Graphic);
  }
  return nullptr;
}

// The width the view asks for before the overview's layout gives it one (the
// scroll area around it then makes it as wide as its viewport).
constexpr int kPreferredWidth = 640;
// The least the scroll area squeezes the view to; below it the area scrolls,
// for a chart narrower than this has no room between its marks' labels.
constexpr QSize kLeastSize(240, 80);

// Heights kept at once: the width the view asks for and the one it is given,
// with room for a resize on the way.
constexpr std::size_t kKeptHeights = 4;

}  // namespace

ChartView::ChartView(const ChartModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  controls::InstallAccessibleFactoryOnce(ChartAccessible);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::ModelChanged() {
  heights_.clear();
  updateGeometry();
  update();
}

int ChartView::heightForWidth(int width) const {
  const auto kept = std::find_if(heights_.begin(), heights_.end(),
                                 [width](const auto& entry) { return entry.first == width; });
  if (kept != heights_.end()) return kept->second;
  const int height = static_cast<int>(std::ceil(chart::ChartHeight(model_, width, font())));
  if (heights_.size() == kKeptHeights) heights_.erase(heights_.begin());
  heights_.emplace_back(width, height);
  return height;
}

QSize ChartView::sizeHint() const { return {kPreferredWidth, heightForWidth(kPreferredWidth)}; }

QSize ChartView::minimumSizeHint() const { return kLeastSize; }

void ChartView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The scroll area shows a part of a tall chart: only that part is drawn.
  chart::PaintGearChart(painter, QRectF(rect()), model_, font(), QRectF(event->rect()));
  if (hasFocus()) {
    // Where the keyboard is, as a dotted frame inside the edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void ChartView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void ChartView::changeEvent(QEvent* event) {
  // The chart's texts are measured in the view's font.
  if (event->type() == QEvent::FontChange) heights_.clear();
  QWidget::changeEvent(event);
}

}  // namespace zapfel::window
