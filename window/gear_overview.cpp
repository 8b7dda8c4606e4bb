#include "window/gear_overview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <string_view>

#include "chart/chart_files.h"
#include "chart/chart_painter.h"
#include "chart/overview_page.h"
#include "controls/application.h"
#include "controls/control.h"
#include "controls/fonts.h"
#include "core/errors.h"
#include "files/data_set_load.h"
#include "files/path_text.h"
#include "files/whole_file.h"
#include "print/page_printer.h"
#include "window/file_dialogs.h"
#include "window/layout.h"

namespace zapfel::window {

namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// What a screen reader says of the shift sequence when it gets the keyboard.
constexpr const char* kSequenceDescription =
    "Alle Gänge nach ihrem Wert geordnet, mit der Stufe zum nächsten Gang und ihren Merkmalen.";

// The main set-up's name in the legend when it has no file.
constexpr const char* kMainSetupName = "Eingabe";

// The chart, painted by the routine that the files and the page use too, as
// tall as the model needs at the width it is given.
// Tab stops at it, so that a screen reader reads its name and description
// (the chart in words) like any other part of the window.
class ChartView : public QWidget {
 public:
  explicit ChartView(const ChartModel& model) : model_(model) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    return static_cast<int>(std::ceil(chart::ChartHeight(model_, width, font())));
  }
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }
  QSize minimumSizeHint() const override { return {240, 80}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    chart::PaintGearChart(painter, QRectF(rect()), model_, font());
    if (hasFocus()) {
      // Where the keyboard is, as a dotted frame inside the edge.
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
  }
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    update();
  }

 private:
  const ChartModel& model_;
};

// The chart is a picture to assistive tools.
QAccessibleInterface* ChartAccessible(const QString&, QObject* object) {
  if (auto* view = dynamic_cast<ChartView*>(object)) {
    return new QAccessibleWidget(view, QAccessible::Graphic);
  }
  return nullptr;
}

// A table that gets the keyboard tells a screen reader its current cell
// too, not only the table: the rider hears where in it they are (the
// first gear when the overview opens) without moving first.
class CurrentCellOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      auto* table = static_cast<QTableWidget*>(watched);
      QTimer::singleShot(0, table, [table] { AnnounceCurrentCell(table); });
    }
    return false;
  }

 private:
  static void AnnounceCurrentCell(QTableWidget* table) {
    if (!QAccessible::isActive() || !table->hasFocus()) return;
    const QModelIndex current = table->currentIndex();
    if (!current.isValid()) return;
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = view ? view->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    const int child = cell ? view->indexOfChild(cell) : -1;
    if (child < 0) return;
    QAccessibleEvent focus(table, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
  }
};

// A read-only table that a keyboard moves through row by row and Tab leaves.
QTableWidget* MakeTable(QWidget* parent, const QString& name, const QString& description) {
  auto* table = new QTableWidget(parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  table->setAlternatingRowColors(true);
  // Fitted to the texts when the table's shape changes (FitColumns), not on
  // every cell: that would measure every row again for each cell written.
  // The last column is not stretched to the table's width: where the table
  // is narrower than its columns it would be squeezed, cutting off its
  // right-aligned numbers without a scroll bar.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Rows as tall as the text needs.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  table->horizontalHeader()->setHighlightSections(false);
  table->verticalHeader()->setHighlightSections(false);
  table->setAccessibleName(name);
  table->setAccessibleDescription(description);
  table->installEventFilter(new CurrentCellOnFocus(table));
  return table;
}

// Numbers are right-aligned, words left.
bool LooksNumeric(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  }
  return true;
}

// Writes one cell, reusing its item.
void SetCell(QTableWidget* table, int row, int col, const std::string& text) {
  QTableWidgetItem* item = table->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    table->setItem(row, col, item);
  }
  const QString shown = Text(text);
  if (item->text() != shown) item->setText(shown);
  const Qt::Alignment align =
      (LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  if (item->textAlignment() != static_cast<int>(align)) item->setTextAlignment(align);
}

// Columns as wide as their texts, with room for two more digits, so that
// the values of a changed set-up still fit.
void FitColumns(QTableWidget* table) {
  table->resizeColumnsToContents();
  const int room = table->fontMetrics().horizontalAdvance(QStringLiteral("00"));
  for (int c = 0; c < table->columnCount(); ++c) {
    table->setColumnWidth(c, table->columnWidth(c) + room);
  }
}

// Sets the header labels; true when any changed.
bool SetHeaderLabels(QTableWidget* table, Qt::Orientation orientation, const QStringList& labels) {
  bool changed = false;
  for (int i = 0; i < labels.size(); ++i) {
    QTableWidgetItem* item = orientation == Qt::Horizontal ? table->horizontalHeaderItem(i)
                                                           : table->verticalHeaderItem(i);
    if (!item) {
      item = new QTableWidgetItem;
      if (orientation == Qt::Horizontal) {
        table->setHorizontalHeaderItem(i, item);
      } else {
        table->setVerticalHeaderItem(i, item);
      }
    }
    if (item->text() != labels[i]) {
      item->setText(labels[i]);
      changed = true;
    }
  }
  return changed;
}

QString FileNameText(const std::string& path) {
  return controls::FromFileName(files::FileNameOnly(path));
}

QIcon Swatch(int setup) {
  QPixmap pixmap(12, 12);
  pixmap.fill(chart::SetupColor(setup));
  return QIcon(pixmap);
}

}  // namespace

GearOverview::GearOverview(QWidget* owner, FileDialogService* dialogs, print::PagePrinter* printer,
                           SetupSource source)
    : QWidget(owner, Qt::Window), dialogs_(dialogs), printer_(printer), source_(std::move(source)) {
  setWindowTitle(Text(kOverviewTitle));
  setAccessibleName(Text(kOverviewTitle));
  // The main window's face and size; a window does not take it from its owner.
  setFont(controls::SansSerifFont(controls::kWindowFontPixels));
  BuildParts();
  resize(900, 720);
}

GearOverview::~GearOverview() = default;

void GearOverview::BuildParts() {
  auto* layout = new QVBoxLayout(this);

  // The options.
  auto* options = new QHBoxLayout;
  auto* nearLabel = new QLabel(QStringLiteral("Fast do&ppelt bis"), this);
  nearSpin = new QSpinBox(this);
  nearSpin->setRange(0, kMaxNearPercent);
  nearSpin->setValue(kDefaultNearPercent);
  nearSpin->setSuffix(QStringLiteral(" %"));
  nearLabel->setBuddy(nearSpin);
  const QString nearTip = QStringLiteral(
      "Gänge einer Übersetzung, die höchstens so viele Prozent auseinanderliegen, "
      "gelten als fast doppelt und werden umrandet.");
  nearLabel->setToolTip(nearTip);
  nearSpin->setToolTip(nearTip);
  nearSpin->setAccessibleName(QStringLiteral("Fast doppelt bis"));
  nearSpin->setAccessibleDescription(nearTip);
  options->addWidget(nearLabel);
  options->addWidget(nearSpin);
  options->addSpacing(24);

  bandBox = new QCheckBox(QStringLiteral("&Tempoband von"), this);
  bandLowSpin = new QSpinBox(this);
  bandHighSpin = new QSpinBox(this);
  for (QSpinBox* spin : {bandLowSpin, bandHighSpin}) spin->setRange(kMinCadence, kMaxCadence);
  bandLowSpin->setValue(kDefaultBandLowCadence);
  bandHighSpin->setValue(kDefaultBandHighCadence);
  auto* bandTo = new QLabel(QStringLiteral("bis"), this);
  auto* bandUnit = new QLabel(QStringLiteral("/min"), this);
  const QString bandTip = QStringLiteral(
      "Zeigt für jeden Gang das Tempo von der kleinen bis zur großen Trittfrequenz als "
      "Balken. Nur bei Anzeige von Tempo in km/h im Hauptfenster.");
  for (QWidget* w :
       std::initializer_list<QWidget*>{bandBox, bandLowSpin, bandHighSpin, bandTo, bandUnit}) {
    w->setToolTip(bandTip);
  }
  bandBox->setAccessibleDescription(bandTip);
  bandLowSpin->setAccessibleName(QStringLiteral("Tempoband von Trittfrequenz"));
  bandHighSpin->setAccessibleName(QStringLiteral("Tempoband bis Trittfrequenz"));
  options->addWidget(bandBox);
  options->addWidget(bandLowSpin);
  options->addWidget(bandTo);
  options->addWidget(bandHighSpin);
  options->addWidget(bandUnit);
  options->addStretch(1);
  layout->addLayout(options);

  missingLabel = new QLabel(this);
  missingLabel->setWordWrap(true);
  missingLabel->setTextFormat(Qt::PlainText);
  missingLabel->hide();
  layout->addWidget(missingLabel);

  // The chart above, the sequence and the summary below it.
  splitter_ = new QSplitter(Qt::Vertical, this);
  QSplitter* splitter = splitter_;
  splitter->setChildrenCollapsible(false);
  chartArea = new QScrollArea(splitter);
  chartArea->setWidgetResizable(true);
  chartArea->setFrameShape(QFrame::NoFrame);
  chartArea->setFocusPolicy(Qt::NoFocus);
  static const bool chartAccessible = [] {
    QAccessible::installFactory(ChartAccessible);
    return true;
  }();
  (void)chartAccessible;
  chartView = new ChartView(model_);
  chartView->setAccessibleName(QStringLiteral("Diagramm"));
  chartArea->setWidget(chartView);
  splitter->addWidget(chartArea);

  auto* tables = new QWidget(splitter);
  auto* tablesLayout = new QHBoxLayout(tables);
  tablesLayout->setContentsMargins(0, 0, 0, 0);
  auto* sequenceBox = new QVBoxLayout;
  auto* sequenceLabel = new QLabel(QStringLiteral("Schalt&folge"), tables);
  sequenceTable = MakeTable(tables, QStringLiteral("Schaltfolge"), Text(kSequenceDescription));
  sequenceTable->verticalHeader()->hide();
  sequenceLabel->setBuddy(sequenceTable);
  sequenceBox->addWidget(sequenceLabel);
  sequenceBox->addWidget(sequenceTable);
  auto* summaryBox = new QVBoxLayout;
  auto* summaryLabel = new QLabel(QStringLiteral("Zusa&mmenfassung"), tables);
  summaryTable = MakeTable(tables, QStringLiteral("Zusammenfassung"),
                           QStringLiteral("Die Übersetzungen nebeneinander."));
  summaryTable->setSelectionBehavior(QAbstractItemView::SelectItems);
  summaryLabel->setBuddy(summaryTable);
  summaryBox->addWidget(summaryLabel);
  summaryBox->addWidget(summaryTable);
  tablesLayout->addLayout(sequenceBox, 3);
  tablesLayout->addLayout(summaryBox, 2);
  splitter->addWidget(tables);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  layout->addWidget(splitter, 1);

  // The compared files.
  auto* compare = new QHBoxLayout;
  auto* filesBox = new QVBoxLayout;
  auto* filesLabel = new QLabel(QStringLiteral("Ver&glichene Dateien"), this);
  fileList = new QListWidget(this);
  fileList->setAccessibleName(QStringLiteral("Verglichene Dateien"));
  fileList->setMaximumHeight(fileList->fontMetrics().height() * 4 + 12);
  filesLabel->setBuddy(fileList);
  filesBox->addWidget(filesLabel);
  filesBox->addWidget(fileList);
  compare->addLayout(filesBox, 1);
  auto* compareButtons = new QVBoxLayout;
  compareButton = new QPushButton(QStringLiteral("&Vergleichen mit…"), this);
  compareButton->setToolTip(
      QStringLiteral(
          "Fügt einen Datensatz als weitere Übersetzung hinzu (bis zu %1); das Hauptfenster "
          "bleibt unverändert.")
          .arg(kMaxComparedSetups));
  removeButton = new QPushButton(QStringLiteral("&Entfernen"), this);
  removeButton->setToolTip(QStringLiteral("Nimmt die gewählte Datei aus dem Vergleich."));
  compareButtons->addStretch(1);
  compareButtons->addWidget(compareButton);
  compareButtons->addWidget(removeButton);
  compare->addLayout(compareButtons);
  layout->addLayout(compare);

  // The commands.
  auto* buttons = new QHBoxLayout;
  copyButton = new QPushButton(QStringLiteral("&Kopieren"), this);
  copyButton->setToolTip(
      QStringLiteral("Legt die Schaltfolge als Tabelle und das Diagramm als Bild in die "
                     "Zwischenablage."));
  saveButton = new QPushButton(QStringLiteral("&Speichern unter…"), this);
  saveButton->setToolTip(
      QStringLiteral("Speichert das Diagramm als PNG, SVG oder PDF oder die Schaltfolge als CSV."));
  printButton = new QPushButton(QStringLiteral("&Drucken…"), this);
  printButton->setToolTip(
      QStringLiteral("Druckt Diagramm, Schaltfolge und Zusammenfassung auf eine A4-Seite."));
  closeButton = new QPushButton(QStringLiteral("S&chließen"), this);
  buttons->addWidget(copyButton);
  buttons->addWidget(saveButton);
  buttons->addWidget(printButton);
  buttons->addStretch(1);
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);
  for (QPushButton* button :
       {compareButton, removeButton, copyButton, saveButton, printButton, closeButton}) {
    button->setAutoDefault(false);
  }

  // The options take effect at once.
  const auto refresh = [this] { Refresh(); };
  QObject::connect(nearSpin, &QSpinBox::valueChanged, this, refresh);
  QObject::connect(bandLowSpin, &QSpinBox::valueChanged, this, refresh);
  QObject::connect(bandHighSpin, &QSpinBox::valueChanged, this, refresh);
  QObject::connect(bandBox, &QCheckBox::toggled, this, refresh);
  QObject::connect(fileList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });

  QObject::connect(compareButton, &QPushButton::clicked, this,
                   [this] { Run(&GearOverview::CompareWith); });
  QObject::connect(removeButton, &QPushButton::clicked, this,
                   [this] { Run(&GearOverview::RemoveCompared); });
  QObject::connect(copyButton, &QPushButton::clicked, this,
                   [this] { Run(&GearOverview::CopyToClipboard); });
  QObject::connect(saveButton, &QPushButton::clicked, this, [this] { Run(&GearOverview::SaveAs); });
  QObject::connect(printButton, &QPushButton::clicked, this, [this] { Run(&GearOverview::Print); });
  QObject::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  QObject::connect(escape, &QShortcut::activated, this, [this] { close(); });
  // Delete in the list of files drops the selected one.
  auto* remove =
      new QShortcut(QKeySequence::Delete, fileList, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(remove, &QShortcut::activated, this,
                   [this] { Run(&GearOverview::RemoveCompared); });

  setTabOrder(nearSpin, bandBox);
  setTabOrder(bandBox, bandLowSpin);
  setTabOrder(bandLowSpin, bandHighSpin);
  setTabOrder(bandHighSpin, chartView);
  setTabOrder(chartView, sequenceTable);
  setTabOrder(sequenceTable, summaryTable);
  setTabOrder(summaryTable, fileList);
  setTabOrder(fileList, compareButton);
  setTabOrder(compareButton, removeButton);
  setTabOrder(removeButton, copyButton);
  setTabOrder(copyButton, saveButton);
  setTabOrder(saveButton, printButton);
  setTabOrder(printButton, closeButton);
  FillFileList();
}

void GearOverview::Run(void (GearOverview::*command)()) {
  controls::Application::Instance().RunUserEvent([this, command] { (this->*command)(); }, this);
}

void GearOverview::ShowAndActivate() {
  Refresh();
  if (!placed_) {
    placed_ = true;
    // Beside the owner where the screen has room, else over it.
    QWidget* owner = parentWidget();
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      const QRect area = screen->availableGeometry();
      QSize size = this->size().boundedTo(area.size() - QSize(16, 48));
      resize(size);
      QPoint at = area.topLeft();
      if (owner) {
        const QRect frame = owner->frameGeometry();
        if (frame.right() + 1 + size.width() <= area.right()) {
          at = QPoint(frame.right() + 1, frame.top());
        } else if (frame.left() - size.width() >= area.left()) {
          at = QPoint(frame.left() - size.width(), frame.top());
        }
      }
      at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
      move(at);
    }
  }
  show();
  if (!sized_) {
    sized_ = true;
    // The chart as tall as it needs, up to about half of the space, the
    // tables below it the rest.
    layout()->activate();
    const int total = splitter_->height();
    const int chart =
        std::min(chartView->heightForWidth(chartArea->viewport()->width()) + 2, total * 11 / 20);
    splitter_->setSizes({chart, std::max(0, total - chart)});
    // The keyboard starts in the shift sequence, where a screen reader
    // reads the gears row by row.
    sequenceTable->setFocus(Qt::ActiveWindowFocusReason);
  }
  raise();
  activateWindow();
}

std::vector<std::string> GearOverview::ComparedFiles() const {
  std::vector<std::string> paths;
  for (const Compared& c : compared_) paths.push_back(c.path);
  return paths;
}

ChartOptions GearOverview::Options(Quantity quantity) const {
  ChartOptions options;
  options.quantity = quantity;
  options.nearPercent = nearSpin->value();
  options.speedBand = bandBox->isChecked() && SpeedBandOffered(quantity);
  options.bandLowCadence = bandLowSpin->value();
  options.bandHighCadence = bandHighSpin->value();
  return options;
}

void GearOverview::Refresh() noexcept {
  try {
    const MainSetup main = source_ ? source_() : MainSetup{};
    mainFile_ = main.data.FileName;
    std::vector<ChartInput> inputs;
    inputs.push_back(MainWindowInput(
        main.data, WheelSizeKind::Radius, main.shown,
        mainFile_.empty() ? std::string(kMainSetupName) : FileNameText(mainFile_).toStdString()));
    for (const Compared& c : compared_) {
      inputs.push_back(MainWindowInput(c.data, WheelSizeKind::Radius, main.shown,
                                       FileNameText(c.path).toStdString()));
    }
    model_ = ComputeGearChart(inputs, Options(ChartQuantity(main.shown)));
    ShowModel();
  } catch (...) {
    // Only a lack of memory gets here; the overview keeps what it showed.
  }
}

// The chart pane is never lower than the chart needs, up to a third of the
// screen's height: a smaller window or the splitter take the room from the
// tables, which scroll, rather than hiding the chart's axis.
void GearOverview::FitChartPane() {
  const int need = chartView->heightForWidth(chartArea->viewport()->width());
  const QScreen* shown = screen();
  const int most = shown ? shown->availableGeometry().height() / 3 : 300;
  const int height = std::min(need, most) + 2 * chartArea->frameWidth();
  if (chartArea->minimumHeight() != height) chartArea->setMinimumHeight(height);
}

void GearOverview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitChartPane();
}

void GearOverview::ShowModel() {
  const bool speed = SpeedBandOffered(model_.quantity);
  bandBox->setEnabled(speed);
  bandLowSpin->setEnabled(speed && bandBox->isChecked());
  bandHighSpin->setEnabled(speed && bandBox->isChecked());

  const ChartSetup* main = model_.setups.empty() ? nullptr : &model_.setups.front();
  if (main && !main->complete) {
    missingLabel->setText(QStringLiteral("Unvollständige Eingabe: ") + Text(main->missing));
    missingLabel->show();
  } else {
    missingLabel->hide();
    missingLabel->clear();
  }
  // The empty sequence, where the keyboard starts, tells a screen reader why
  // it is empty.
  const QString sequenceDescription =
      missingLabel->text().isEmpty() ? Text(kSequenceDescription) : missingLabel->text();
  if (sequenceTable->accessibleDescription() != sequenceDescription) {
    sequenceTable->setAccessibleDescription(sequenceDescription);
  }
  FillSequence();
  FillSummary();
  // A screen reader has the chart in words.
  const QString description = Text(ChartDescription(model_));
  if (chartView->accessibleDescription() != description) {
    chartView->setAccessibleDescription(description);
  }
  chartView->updateGeometry();
  chartView->update();
  FitChartPane();
  UpdateButtons();
}

void GearOverview::FillSequence() {
  TableRows rows;
  if (!model_.setups.empty()) rows = SequenceRows(model_, model_.setups.front());
  // The header stays when there are no rows.
  QStringList headers;
  for (const std::string& field : SequenceHeader(model_)) headers << Text(field);
  const int body = rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
  bool reshaped = false;
  if (sequenceTable->columnCount() != headers.size()) {
    sequenceTable->setColumnCount(static_cast<int>(headers.size()));
    reshaped = true;
  }
  reshaped = SetHeaderLabels(sequenceTable, Qt::Horizontal, headers) || reshaped;
  if (sequenceTable->rowCount() != body) {
    sequenceTable->setRowCount(body);
    reshaped = true;
  }
  for (int r = 0; r < body; ++r) {
    const auto& fields = rows[static_cast<std::size_t>(r) + 1];
    for (int c = 0; c < static_cast<int>(fields.size()) && c < headers.size(); ++c) {
      SetCell(sequenceTable, r, c, fields[static_cast<std::size_t>(c)]);
    }
  }
  if (reshaped) FitColumns(sequenceTable);
}

void GearOverview::FillSummary() {
  const TableRows rows = SummaryRows(model_);
  if (rows.empty()) {
    summaryTable->setRowCount(0);
    summaryTable->setColumnCount(0);
    return;
  }
  const int columns = static_cast<int>(rows.front().size()) - 1;
  const int body = static_cast<int>(rows.size()) - 1;
  if (summaryTable->columnCount() != columns) summaryTable->setColumnCount(columns);
  if (summaryTable->rowCount() != body) summaryTable->setRowCount(body);
  QStringList names, labels;
  for (int c = 0; c < columns; ++c) names << Text(rows.front()[static_cast<std::size_t>(c) + 1]);
  for (int r = 0; r < body; ++r) labels << Text(rows[static_cast<std::size_t>(r) + 1].front());
  SetHeaderLabels(summaryTable, Qt::Horizontal, names);
  SetHeaderLabels(summaryTable, Qt::Vertical, labels);
  for (int c = 0; c < columns; ++c) {
    if (QTableWidgetItem* header = summaryTable->horizontalHeaderItem(c))
      header->setIcon(Swatch(c));
  }
  for (int r = 0; r < body; ++r) {
    const auto& fields = rows[static_cast<std::size_t>(r) + 1];
    for (int c = 0; c < columns; ++c) {
      const std::size_t f = static_cast<std::size_t>(c) + 1;
      const std::string text = f < fields.size() ? fields[f] : std::string();
      SetCell(summaryTable, r, c, text);
      // A screen reader says the row's label with the cell; it gives the
      // set-up's name (the column header) when the column changes.
      const QString spoken =
          text.empty() ? labels[r] : labels[r] + QStringLiteral(": ") + Text(text);
      QTableWidgetItem* item = summaryTable->item(r, c);
      if (item->data(Qt::AccessibleTextRole).toString() != spoken) {
        item->setData(Qt::AccessibleTextRole, spoken);
      }
    }
  }
  // Few cells, whose texts change their width (a reason in place of a
  // gear): fitted each time.
  FitColumns(summaryTable);
}

void GearOverview::FillFileList() {
  fileList->clear();
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    const QString path = controls::FromFileName(compared_[i].path);
    auto* item = new QListWidgetItem(Swatch(static_cast<int>(i) + 1),
                                     FileNameText(compared_[i].path), fileList);
    item->setToolTip(path);
  }
  if (!compared_.empty()) fileList->setCurrentRow(fileList->count() - 1);
  UpdateButtons();
}

void GearOverview::UpdateButtons() {
  compareButton->setEnabled(compared_.size() < static_cast<std::size_t>(kMaxComparedSetups));
  removeButton->setEnabled(fileList->currentRow() >= 0 && !fileList->selectedItems().isEmpty());
  const bool drawn = model_.AnyComplete();
  copyButton->setEnabled(drawn);
  saveButton->setEnabled(drawn);
  printButton->setEnabled(drawn && printer_ != nullptr);
}

void GearOverview::CompareWith() {
  if (compared_.size() >= static_cast<std::size_t>(kMaxComparedSetups) || !dialogs_) return;
  const std::optional<std::string> path = dialogs_->ExecOpen(this);
  if (!path) return;
  // A file that cannot be read changes nothing; its error is shown as the
  // main window's load shows it.
  GearDataSet data = files::LoadDataSet(*path);
  compared_.push_back({*path, std::move(data)});
  FillFileList();
  Refresh();
}

void GearOverview::RemoveCompared() {
  const int row = fileList->currentRow();
  if (row < 0 || row >= static_cast<int>(compared_.size())) return;
  compared_.erase(compared_.begin() + row);
  FillFileList();
  Refresh();
  if (compared_.empty() && removeButton->hasFocus()) compareButton->setFocus();
}

QImage GearOverview::ChartImage() const {
  return chart::ChartImage(model_, chart::ExportStyle(model_, font()));
}

void GearOverview::CopyToClipboard() {
  if (!model_.AnyComplete()) return;
  const TableRows rows = SequenceRows(model_, model_.setups.front());
  auto* mime = new QMimeData;
  mime->setText(QString::fromStdString(TabSeparated(rows)));
  mime->setHtml(QString::fromStdString(HtmlTable(rows)));
  mime->setImageData(ChartImage());
  QGuiApplication::clipboard()->setMimeData(mime);
}

std::string GearOverview::ExportProposal() const {
  if (!lastExport_.empty()) return lastExport_;
  // The main set-up's file with the extension of the dialog's first kind, in
  // its folder.
  std::string stem = "Gangübersicht";
  std::string folder;
  if (!mainFile_.empty()) {
    const std::string name = files::FileNameOnly(mainFile_);
    folder = mainFile_.substr(0, mainFile_.size() - name.size());
    const std::size_t dot = name.rfind('.');
    stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  }
  return folder + stem + "." + chart::kChartFileTypes[0].suffix;
}

void GearOverview::SaveAs() {
  if (!model_.AnyComplete() || !dialogs_) return;
  const std::optional<std::string> path = dialogs_->ExecExport(this, ExportProposal());
  if (!path) return;
  const std::optional<chart::ChartFileKind> kind = chart::ChartFileKindOf(*path);
  if (!kind) throw Error(chart::UnknownExportKindMessage());
  // The file --diagramm writes: the same style, the same assembler.
  const QByteArray bytes = chart::ChartFile(*kind, model_, chart::ExportStyle(model_, font()));
  if (bytes.isEmpty()) throw Error("Das Bild ließ sich nicht erzeugen");
  lastExport_ = *path;
  files::WriteWholeFile(
      *path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void GearOverview::Print() {
  if (!model_.AnyComplete() || !printer_) return;
  chart::PageHeading heading;
  heading.title = Text(kOverviewTitle);
  for (std::size_t i = 0; i < model_.setups.size(); ++i) {
    const std::string& path = i == 0 ? mainFile_ : compared_[i - 1].path;
    heading.files.push_back(path.empty() ? Text(model_.setups[i].name)
                                         : controls::FromFileName(path));
  }
  heading.date = QLocale(QLocale::German, QLocale::Germany)
                     .toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
  const ChartModel model = model_;
  // The page's font: its pixels are points on paper (the page printer draws in
  // points), and 9 of them fit the chart, a 36-gear sequence and the summary
  // on one A4 page.
  constexpr int kPageFontPoints = 9;
  const QFont font = controls::SansSerifFont(kPageFontPoints);
  printer_->PrintPage(this, heading.title, [&](QPainter& painter, const QRectF& page) {
    chart::PaintOverviewPage(painter, page, model, heading, font);
  });
}

}  // namespace zapfel::window
