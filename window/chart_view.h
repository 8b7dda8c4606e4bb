// The gear overview's chart as a widget: painted by the routine that the
// chart's files and the printed page use too, as tall as the chart needs at
// the width it is given.
#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "core/gear_chart.h"

namespace zapfel::window {

class ChartView : public QWidget {
 public:
  // Paints `model`, which must outlive the view; after the model changes,
  // ModelChanged() shows it. Tab stops at the view, so that a
  // screen reader reads its name and description (the chart in words, which
  // the overview sets) like any other part of the window; to a screen reader
  // the view is a picture.
  explicit ChartView(const ChartModel& model, QWidget* parent = nullptr);

  // The model has changed: the view measures it anew, asks its layout for
  // the height it needs now and draws it.
  void ModelChanged();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const ChartModel& model_;
  // The heights measured for the model and font as they are, by width, the
  // latest last. Each measure lays the whole chart out with its texts, and
  // the scroll area around the view asks for the height several times after
  // every change of the model.
  mutable std::vector<std::pair<int, int>> heights_;
};

}  // namespace zapfel::window
