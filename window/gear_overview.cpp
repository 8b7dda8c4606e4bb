#include "window/gear_overview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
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
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "chart/chart_files.h"
#include "chart/chart_painter.h"
#include "chart/overview_page.h"
#include "controls/application.h"
#include "controls/control.h"
#include "controls/controls.h"
#include "controls/fonts.h"
#include "core/cp1252.h"
#include "core/errors.h"
#include "core/german_text.h"
#include "core/quantities.h"
#include "files/path_text.h"
#include "files/whole_file.h"
#include "print/page_printer.h"
#include "window/chart_view.h"
#include "window/file_dialogs.h"
#include "window/overview_tables.h"

namespace zapfel::window {

namespace {

// The overview's fixed texts are UTF-8 literals.
constexpr auto& Text = controls::FromUtf8;

// The first size, before the user changes it: the options, the chart, the
// shift sequence beside the summary, the compared files and the commands,
// each with room for what it shows; the summary of four set-ups with hubs
// and gearboxes whole beside the main set-up's sequence. ShowAndActivate
// makes it smaller on a screen that has less room.
constexpr QSize kFirstSize(1400, 900);

// What a screen reader says of the shift sequence when it gets the keyboard.
constexpr const char* kSequenceDescription =
    "Alle Gänge nach ihrem Wert geordnet, mit der Stufe zum nächsten Gang und ihren Merkmalen.";

// The shift sequence's title, with its Alt letter; with compared set-ups it
// names the set-up it shows ("Schaltfolge: Rennrad.zpf").
constexpr const char* kSequenceTitle = "Schalt&folge";

// A title without its Alt mark, as a screen reader says it.
QString NameOfTitle(QString title) { return title.remove(u'&'); }

// The main set-up's name in the legend when it has no file.
constexpr const char* kMainSetupName = "Eingabe";

// The page's font: its pixels are points on paper (the page printer draws in
// points), and 9 of them fit the chart, a 36-gear sequence and the summary on
// one A4 page.
constexpr int kPageFontPoints = 9;

QString FileNameText(const std::string& path) {
  return controls::FromFileName(files::FileNameOnly(path));
}

// A pane of the splitter: the title above its table, its Alt letter leading
// there.
void AddTitledTable(QSplitter* splitter, QLabel* title, QTableWidget* table) {
  auto* pane = new QWidget(splitter);
  auto* box = new QVBoxLayout(pane);
  box->setContentsMargins(0, 0, 0, 0);
  title->setBuddy(table);
  box->addWidget(title);
  box->addWidget(table);
  splitter->addWidget(pane);
}

QIcon Swatch(int setup) {
  QPixmap pixmap(12, 12);
  pixmap.fill(chart::SetupColor(setup));
  return QIcon(pixmap);
}

}  // namespace

GearOverview::GearOverview(QWidget* owner, FileDialogService* dialogs, print::PagePrinter* printer)
    : QWidget(owner, Qt::Window), dialogs_(dialogs), printer_(printer) {
  setWindowTitle(Text(kOverviewTitle));
  setAccessibleName(Text(kOverviewTitle));
  // The main window's face and size; a window does not take it from its owner.
  setFont(controls::SansSerifFont(controls::kWindowFontPixels));
  parts_.model = &model_;
  BuildParts();
  resize(kFirstSize);
}

GearOverview::~GearOverview() = default;

void GearOverview::BuildParts() {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildOptions());
  layout->addWidget(BuildMissingLabel());
  layout->addWidget(BuildChartAndTables(), 1);
  layout->addLayout(BuildCompareRow());
  layout->addLayout(BuildCommands());
  ConnectParts();
  SetTabOrder();
  FillFileList();
}

// The options in two rows, so that the window can be made narrow: the
// quantity and the near-duplicates' threshold, then the speed band.
QVBoxLayout* GearOverview::BuildOptions() {
  auto* options = new QVBoxLayout;
  auto* first = new QHBoxLayout;
  auto* second = new QHBoxLayout;
  options->addLayout(first);
  options->addLayout(second);
  BuildQuantityChoice(first);
  auto* nearLabel = new QLabel(QStringLiteral("Fast do&ppelt bis"), this);
  QSpinBox* nearSpin = parts_.nearSpin = new QSpinBox(this);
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
  first->addWidget(nearLabel);
  first->addWidget(nearSpin);
  first->addStretch(1);

  QCheckBox* bandBox = parts_.bandBox = new QCheckBox(QStringLiteral("&Tempoband von"), this);
  QSpinBox* bandLowSpin = parts_.bandLowSpin = new QSpinBox(this);
  QSpinBox* bandHighSpin = parts_.bandHighSpin = new QSpinBox(this);
  for (QSpinBox* spin : {bandLowSpin, bandHighSpin}) spin->setRange(kMinCadence, kMaxCadence);
  bandLowSpin->setValue(kDefaultBandLowCadence);
  bandHighSpin->setValue(kDefaultBandHighCadence);
  auto* bandTo = new QLabel(QStringLiteral("bis"), this);
  auto* bandUnit = new QLabel(QStringLiteral("/min"), this);
  const QString bandTip = QStringLiteral(
      "Zeigt für jeden Gang das Tempo von der kleinen bis zur großen Trittfrequenz als "
      "Balken. Nur bei der Größe Tempo in km/h.");
  for (QWidget* part :
       std::initializer_list<QWidget*>{bandBox, bandLowSpin, bandHighSpin, bandTo, bandUnit}) {
    part->setToolTip(bandTip);
  }
  bandBox->setAccessibleDescription(bandTip);
  bandLowSpin->setAccessibleName(QStringLiteral("Tempoband von Trittfrequenz"));
  bandHighSpin->setAccessibleName(QStringLiteral("Tempoband bis Trittfrequenz"));
  second->addWidget(bandBox);
  second->addWidget(bandLowSpin);
  second->addWidget(bandTo);
  second->addWidget(bandHighSpin);
  second->addWidget(bandUnit);
  second->addStretch(1);
  return options;
}

// "Größe": what the chart, the sequence and the summary show.
void GearOverview::BuildQuantityChoice(QHBoxLayout* options) {
  auto* label = new QLabel(QStringLiteral("G&röße"), this);
  QComboBox* box = parts_.quantityBox = controls::MakePickList(this);
  box->addItem(QStringLiteral("wie das Hauptfenster"));
  for (const QuantityEntry& entry : kQuantities) {
    box->addItem(Text(entry.name), static_cast<int>(entry.quantity));
  }
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  label->setBuddy(box);
  const QString tip = controls::FromUtf8(
      "Die Größe, die Diagramm, Schaltfolge und Zusammenfassung zeigen: die des Hauptfensters "
      "oder eine der " +
      GermanCountWord(static_cast<int>(kQuantities.size())) +
      ", auch Zoll (Übersetzung × Raddurchmesser in Zoll) und Gain Ratio "
      "(Radradius ÷ Kurbellänge × Übersetzung).");
  label->setToolTip(tip);
  box->setToolTip(tip);
  box->setAccessibleName(QStringLiteral("Größe"));
  box->setAccessibleDescription(tip);
  options->addWidget(label);
  options->addWidget(box);
  options->addSpacing(24);
}

// What the main set-up lacks, in place of its chart; hidden while it is
// complete.
QLabel* GearOverview::BuildMissingLabel() {
  QLabel* missingLabel = parts_.missingLabel = new QLabel(this);
  missingLabel->setWordWrap(true);
  missingLabel->setTextFormat(Qt::PlainText);
  missingLabel->hide();
  return missingLabel;
}

// The chart above, the sequence and the summary below it.
QSplitter* GearOverview::BuildChartAndTables() {
  QSplitter* splitter = splitter_ = new QSplitter(Qt::Vertical, this);
  splitter->setChildrenCollapsible(false);
  QScrollArea* chartArea = parts_.chartArea = new QScrollArea(splitter);
  chartArea->setWidgetResizable(true);
  chartArea->setFrameShape(QFrame::NoFrame);
  chartArea->setFocusPolicy(Qt::NoFocus);
  parts_.chartView = new ChartView(model_);
  parts_.chartView->setAccessibleName(QStringLiteral("Diagramm"));
  chartArea->setWidget(parts_.chartView);
  splitter->addWidget(chartArea);

  // Under the chart its remarks, then the sequence beside the summary.
  auto* tables = new QWidget(splitter);
  auto* belowChart = new QVBoxLayout(tables);
  belowChart->setContentsMargins(0, 0, 0, 0);
  QLabel* remarksLabel = parts_.remarksLabel = new QLabel(tables);
  remarksLabel->setWordWrap(true);
  remarksLabel->setTextFormat(Qt::PlainText);
  remarksLabel->hide();
  belowChart->addWidget(remarksLabel);
  // The sequence beside the summary, which is as wide as its columns while
  // the user leaves the splitter (SplitTables).
  QSplitter* tablesSplitter = tablesSplitter_ = new QSplitter(Qt::Horizontal, tables);
  tablesSplitter->setChildrenCollapsible(false);
  belowChart->addWidget(tablesSplitter, 1);
  QTableWidget* sequenceTable = parts_.sequenceTable =
      MakeTable(tables, NameOfTitle(QString::fromUtf8(kSequenceTitle)), Text(kSequenceDescription));
  sequenceTable->verticalHeader()->hide();
  parts_.sequenceLabel = new QLabel(QString::fromUtf8(kSequenceTitle), tables);
  AddTitledTable(tablesSplitter, parts_.sequenceLabel, sequenceTable);
  QTableWidget* summaryTable = parts_.summaryTable =
      MakeTable(tables, QStringLiteral("Zusammenfassung"),
                QStringLiteral("Die Übersetzungen nebeneinander."));
  summaryTable->setSelectionBehavior(QAbstractItemView::SelectItems);
  AddTitledTable(tablesSplitter, new QLabel(QStringLiteral("Zusa&mmenfassung"), tables),
                 summaryTable);
  tablesSplitter->setStretchFactor(0, 3);
  tablesSplitter->setStretchFactor(1, 2);
  splitter->addWidget(tables);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  return splitter;
}

// The compared set-ups.
QHBoxLayout* GearOverview::BuildCompareRow() {
  auto* compare = new QHBoxLayout;
  auto* filesBox = new QVBoxLayout;
  auto* filesLabel = new QLabel(QStringLiteral("Ver&glichene Antriebe"), this);
  QListWidget* fileList = parts_.fileList = new QListWidget(this);
  fileList->setAccessibleName(QStringLiteral("Verglichene Antriebe"));
  fileList->setMaximumHeight(fileList->fontMetrics().height() * 4 + 12);
  filesLabel->setBuddy(fileList);
  filesBox->addWidget(filesLabel);
  filesBox->addWidget(fileList);
  compare->addLayout(filesBox, 1);
  // Two by two, so that the row is no higher than the list.
  auto* compareButtons = new QGridLayout;
  parts_.compareButton = new QPushButton(QStringLiteral("&Vergleichen mit…"), this);
  parts_.compareButton->setToolTip(
      QStringLiteral(
          "Fügt einen Datensatz als weitere Übersetzung hinzu (bis zu %1); das Hauptfenster "
          "bleibt unverändert.")
          .arg(kMaxComparedSetups));
  parts_.newDriveButton = new QPushButton(QStringLiteral("&Antrieb…"), this);
  parts_.newDriveButton->setToolTip(
      QStringLiteral("Stellt einen Antrieb ohne Datei zusammen, mit bis zu %1 Zapfeln, Nabe und "
                     "Getriebe, und vergleicht ihn.")
          .arg(kMaxSetupSprockets));
  parts_.changeDriveButton = new QPushButton(QStringLiteral("Ä&ndern…"), this);
  parts_.changeDriveButton->setToolTip(
      QStringLiteral("Ändert den gewählten Antrieb im Editor; seine Datei bleibt unverändert, bis "
                     "er dort gespeichert wird."));
  parts_.removeButton = new QPushButton(QStringLiteral("&Entfernen"), this);
  parts_.removeButton->setToolTip(QStringLiteral("Nimmt den gewählten Antrieb aus dem Vergleich."));
  compareButtons->setRowStretch(0, 1);
  compareButtons->addWidget(parts_.compareButton, 1, 0);
  compareButtons->addWidget(parts_.newDriveButton, 1, 1);
  compareButtons->addWidget(parts_.changeDriveButton, 2, 0);
  compareButtons->addWidget(parts_.removeButton, 2, 1);
  compare->addLayout(compareButtons);
  return compare;
}

// The commands.
QHBoxLayout* GearOverview::BuildCommands() {
  auto* buttons = new QHBoxLayout;
  parts_.copyButton = new QPushButton(QStringLiteral("&Kopieren"), this);
  parts_.copyButton->setToolTip(
      QStringLiteral("Legt die Schaltfolge als Tabelle und das Diagramm als Bild in die "
                     "Zwischenablage."));
  parts_.saveButton = new QPushButton(QStringLiteral("&Speichern unter…"), this);
  parts_.saveButton->setToolTip(
      QStringLiteral("Speichert das Diagramm als PNG, SVG oder PDF oder die Schaltfolge als CSV."));
  parts_.printButton = new QPushButton(QStringLiteral("&Drucken…"), this);
  parts_.printButton->setToolTip(
      QStringLiteral("Druckt Diagramm, Schaltfolge und Zusammenfassung auf eine A4-Seite."));
  parts_.closeButton = new QPushButton(QStringLiteral("S&chließen"), this);
  buttons->addWidget(parts_.copyButton);
  buttons->addWidget(parts_.saveButton);
  buttons->addWidget(parts_.printButton);
  buttons->addStretch(1);
  buttons->addWidget(parts_.closeButton);
  for (QPushButton* button :
       {parts_.compareButton, parts_.newDriveButton, parts_.changeDriveButton, parts_.removeButton,
        parts_.copyButton, parts_.saveButton, parts_.printButton, parts_.closeButton}) {
    button->setAutoDefault(false);
  }
  return buttons;
}

// The options take effect at once; the buttons, Escape and Delete in the
// list of files run their commands.
void GearOverview::ConnectParts() {
  const auto refresh = [this] { Refresh(); };
  QObject::connect(parts_.quantityBox, &QComboBox::currentIndexChanged, this, refresh);
  QObject::connect(parts_.nearSpin, &QSpinBox::valueChanged, this, refresh);
  QObject::connect(parts_.bandLowSpin, &QSpinBox::valueChanged, this, refresh);
  QObject::connect(parts_.bandHighSpin, &QSpinBox::valueChanged, this, refresh);
  QObject::connect(parts_.bandBox, &QCheckBox::toggled, this, refresh);
  QObject::connect(parts_.fileList, &QListWidget::itemSelectionChanged, this, [this] {
    UpdateButtons();
    FillSequence();
  });
  for (QSplitter* splitter : {splitter_, tablesSplitter_}) {
    QObject::connect(splitter, &QSplitter::splitterMoved, this, [this] { splitByUser_ = true; });
  }

  const std::pair<QPushButton*, void (GearOverview::*)()> commands[] = {
      {parts_.compareButton, &GearOverview::CompareWith},
      {parts_.newDriveButton, &GearOverview::NewDrive},
      {parts_.changeDriveButton, &GearOverview::ChangeDrive},
      {parts_.removeButton, &GearOverview::RemoveCompared},
      {parts_.copyButton, &GearOverview::CopyToClipboard},
      {parts_.saveButton, &GearOverview::SaveAs},
      {parts_.printButton, &GearOverview::Print},
  };
  for (const auto& [button, command] : commands) {
    QObject::connect(button, &QPushButton::clicked, this, [this, command] { Run(command); });
  }
  QObject::connect(parts_.closeButton, &QPushButton::clicked, this, [this] { close(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  QObject::connect(escape, &QShortcut::activated, this, [this] { close(); });
  auto* remove =
      new QShortcut(QKeySequence::Delete, parts_.fileList, nullptr, nullptr, Qt::WidgetShortcut);
  QObject::connect(remove, &QShortcut::activated, this,
                   [this] { Run(&GearOverview::RemoveCompared); });
}

// Tab goes through the window from the top left to the bottom right.
void GearOverview::SetTabOrder() {
  QWidget* const order[] = {
      parts_.quantityBox,  parts_.nearSpin,      parts_.bandBox,        parts_.bandLowSpin,
      parts_.bandHighSpin, parts_.chartView,     parts_.sequenceTable,  parts_.summaryTable,
      parts_.fileList,     parts_.compareButton, parts_.newDriveButton, parts_.changeDriveButton,
      parts_.removeButton, parts_.copyButton,    parts_.saveButton,     parts_.printButton,
      parts_.closeButton,
  };
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void GearOverview::Run(void (GearOverview::*command)()) {
  controls::Application::Instance().RunCommand([this, command] { (this->*command)(); }, this);
}

void GearOverview::ShowAndActivate(const MainSetup& main) {
  main_ = main;
  Refresh();
  ShowPlaced();
  raise();
  activateWindow();
}

void GearOverview::ShowPlaced() {
  if (!placed_) {
    placed_ = true;
    PlaceBesideOwner();
  }
  show();
  if (!sized_) {
    sized_ = true;
    SplitChartAndTables();
    // The keyboard starts in the shift sequence, where a screen reader
    // reads the gears row by row.
    parts_.sequenceTable->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void GearOverview::Follow(const MainSetup& main) noexcept {
  try {
    main_ = main;
  } catch (...) {
    return;  // only a lack of memory gets here; the overview keeps what it showed
  }
  Refresh();
}

// Beside the owner where the screen has room, else over it; no larger than
// the screen's free area.
void GearOverview::PlaceBesideOwner() {
  QWidget* owner = parentWidget();
  QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = this->size().boundedTo(area.size() - QSize(16, 48));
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

// The chart as tall as it needs, up to about half of the space, the tables
// below it the rest; but the tables as high as the summary needs, as long as
// the chart keeps its least height (FitChartPane). The chart scrolls; the
// summary, a few rows, shows whole. Then the summary as wide as its columns.
// Each time the set-ups change, until the user moves a splitter.
void GearOverview::SplitChartAndTables() {
  layout()->activate();
  const QList<int> now = splitter_->sizes();
  const int total = now.size() == 2 ? now[0] + now[1] : splitter_->height();
  const int need = parts_.chartView->heightForWidth(parts_.chartArea->viewport()->width()) + 2;
  const int chart = std::max(std::min({need, total * 11 / 20, total - TablesHeightNeeded()}),
                             parts_.chartArea->minimumHeight());
  const QList<int> sizes{chart, std::max(0, total - chart)};
  if (sizes != now) splitter_->setSizes(sizes);
  SplitTables();
}

// The remarks, the tables' titles and the whole summary.
int GearOverview::TablesHeightNeeded() const {
  const int spacing = parts_.summaryTable->parentWidget()->layout()->spacing();
  int need =
      parts_.sequenceLabel->sizeHint().height() + spacing + HeightOfAllRows(parts_.summaryTable);
  const QLabel* remarks = parts_.remarksLabel;
  if (!remarks->isHidden()) {
    need += remarks->heightForWidth(remarks->parentWidget()->width()) +
            remarks->parentWidget()->layout()->spacing();
  }
  return need;
}

// The summary as wide as its columns, the sequence the rest; but the
// sequence keeps a third where it needs that much.
void GearOverview::SplitTables() {
  const QList<int> now = tablesSplitter_->sizes();
  if (now.size() != 2) return;
  const int total = now[0] + now[1];
  const int sequence = std::min(WidthOfAllColumns(parts_.sequenceTable), total / 3);
  const int summary = std::min(WidthOfAllColumns(parts_.summaryTable), total - sequence);
  const QList<int> sizes{total - summary, summary};
  if (sizes != now) tablesSplitter_->setSizes(sizes);
}

ChartOptions GearOverview::Options(Quantity quantity) const {
  ChartOptions options;
  options.quantity = quantity;
  options.nearPercent = parts_.nearSpin->value();
  options.speedBand = parts_.bandBox->isChecked() && SpeedBandOffered(quantity);
  options.bandLowCadence = parts_.bandLowSpin->value();
  options.bandHighCadence = parts_.bandHighSpin->value();
  return options;
}

std::optional<Quantity> GearOverview::ChosenQuantity() const {
  const QVariant chosen = parts_.quantityBox->currentData();
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<Quantity>(chosen.toInt());
}

void GearOverview::Refresh() noexcept {
  try {
    mainFile_ = main_.data.FileName;
    const std::optional<Quantity> chosen = ChosenQuantity();
    const Quantity quantity = chosen ? *chosen : ChartQuantity(main_.shown);
    // What the main set-up lacks, as the main window names it for the
    // quantity (for gear inches and gain ratio what development needs).
    std::vector<ChartInput> inputs;
    inputs.push_back(MainWindowInput(
        main_.data, main_.typed, chosen ? QuantityInfo(*chosen).displayMode : main_.shown,
        mainFile_.empty() ? std::string(kMainSetupName) : FileNameText(mainFile_).toStdString()));
    for (std::size_t i = 0; i < compared_.size(); ++i) {
      const Compared& compared = compared_[i];
      if (compared.windowHeld && !compared.changed) {
        inputs.push_back(WindowHeldInput(compared.setup, quantity, ComparedName(i)));
      } else {
        inputs.push_back({compared.setup, ComparedName(i), {}, compared.note});
      }
    }
    model_ = ComputeGearChart(inputs, Options(quantity));
    // A name follows the main window's file (see ComparedName).
    for (int i = 0; i < parts_.fileList->count() && i + 1 < static_cast<int>(inputs.size()); ++i) {
      const QString name = Text(inputs[static_cast<std::size_t>(i) + 1].name);
      if (parts_.fileList->item(i)->text() != name) parts_.fileList->item(i)->setText(name);
    }
    ShowModel();
  } catch (...) {
    // Only a lack of memory gets here; the overview keeps what it showed.
  }
}

// The chart pane is never lower than the chart needs, up to a third of the
// screen's height: a smaller window or the splitter take the room from the
// tables, which scroll, rather than hiding the chart's axis.
void GearOverview::FitChartPane() {
  QScrollArea* chartArea = parts_.chartArea;
  const int need = parts_.chartView->heightForWidth(chartArea->viewport()->width());
  const QScreen* shown = screen();
  const int most = shown ? shown->availableGeometry().height() / 3 : 300;
  const int height = std::min(need, most) + 2 * chartArea->frameWidth();
  if (chartArea->minimumHeight() != height) chartArea->setMinimumHeight(height);
}

void GearOverview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitChartPane();
  if (sized_ && !splitByUser_) SplitChartAndTables();
}

void GearOverview::ShowModel() {
  const bool speed = SpeedBandOffered(model_.quantity);
  parts_.bandBox->setEnabled(speed);
  parts_.bandLowSpin->setEnabled(speed && parts_.bandBox->isChecked());
  parts_.bandHighSpin->setEnabled(speed && parts_.bandBox->isChecked());

  QLabel* missingLabel = parts_.missingLabel;
  const ChartSetup* main = model_.setups.empty() ? nullptr : &model_.setups.front();
  if (main && !main->complete) {
    missingLabel->setText(QStringLiteral("Unvollständige Eingabe: ") + Text(main->missing));
    missingLabel->show();
  } else {
    missingLabel->hide();
    missingLabel->clear();
  }
  ShowRemarks();
  FillSequence();
  FillSummary();
  // A screen reader has the chart in words.
  const QString description = Text(ChartDescription(model_));
  if (parts_.chartView->accessibleDescription() != description) {
    parts_.chartView->setAccessibleDescription(description);
  }
  static_cast<ChartView*>(parts_.chartView)->ModelChanged();
  FitChartPane();
  UpdateButtons();
  if (std::exchange(resplit_, false) && sized_ && !splitByUser_) SplitChartAndTables();
}

// A file's name; a set-up made in the editor by its own name, or numbered.
std::string GearOverview::ComparedName(std::size_t index) const {
  const Compared& compared = compared_[index];
  if (compared.path.empty()) {
    if (!compared.setup.name.empty()) return Cp1252ToUtf8(compared.setup.name);
    return "Antrieb " + std::to_string(index + 1);
  }
  const std::string name = FileNameText(compared.path).toStdString();
  if (compared.changed) return name + " (geändert)";
  // The main window's own file, of which it holds only part, stands here
  // whole.
  return compared.path == main_.data.FileName ? name + " (ganze Datei)" : name;
}

// Each set-up's note and hub warning, a line each, under its name.
void GearOverview::ShowRemarks() {
  QStringList lines;
  for (const ChartSetup& setup : model_.setups) {
    QString text = Text(setup.note);
    if (!setup.warning.empty()) {
      text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + Text(setup.warning);
    }
    if (!text.isEmpty()) lines << Text(setup.name) + QStringLiteral(": ") + text;
  }
  QLabel* remarksLabel = parts_.remarksLabel;
  const QString text = lines.join(QLatin1Char('\n'));
  if (remarksLabel->text() != text) {
    remarksLabel->setText(text);
    resplit_ = true;
  }
  remarksLabel->setVisible(!text.isEmpty());
}

std::size_t GearOverview::ShownSetup() const {
  const QList<QListWidgetItem*> selected = parts_.fileList->selectedItems();
  const int row = selected.isEmpty() ? -1 : parts_.fileList->row(selected.front());
  const std::size_t setup = static_cast<std::size_t>(row) + 1;
  return row >= 0 && setup < model_.setups.size() ? setup : 0;
}

// The title names the set-up whose sequence is shown, also to a screen
// reader, once there is more than one; an empty sequence, where the keyboard
// starts, tells a screen reader why it is empty.
void GearOverview::ShowSequenceTitle(std::size_t shown) {
  QString title = QString::fromUtf8(kSequenceTitle);
  QString description = Text(kSequenceDescription);
  if (shown < model_.setups.size()) {
    const ChartSetup& setup = model_.setups[shown];
    if (model_.setups.size() > 1) title += QStringLiteral(": ") + Text(setup.name);
    if (!setup.complete) {
      description = shown == 0 ? parts_.missingLabel->text() : Text(setup.missing);
    }
  }
  QTableWidget* table = parts_.sequenceTable;
  if (parts_.sequenceLabel->text() != title) {
    parts_.sequenceLabel->setText(title);
    table->setAccessibleName(NameOfTitle(title));
  }
  if (table->accessibleDescription() != description) table->setAccessibleDescription(description);
}

void GearOverview::FillSequence() {
  QTableWidget* table = parts_.sequenceTable;
  const std::size_t shown = ShownSetup();
  ShowSequenceTitle(shown);
  TableRows rows;
  if (shown < model_.setups.size()) rows = SequenceRows(model_, model_.setups[shown]);
  // A compared set-up's sequence stays as it is while the main window's
  // changes.
  if (rows == shownSequence_ && !rows.empty()) return;
  // The header stays when there are no rows.
  QStringList headers;
  for (const std::string& field : SequenceHeader(model_)) headers << Text(field);
  const int body = rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
  bool reshaped = false;
  if (table->columnCount() != headers.size()) {
    table->setColumnCount(static_cast<int>(headers.size()));
    reshaped = true;
  }
  reshaped = SetHeaderLabels(table, Qt::Horizontal, headers) || reshaped;
  if (table->rowCount() != body) {
    table->setRowCount(body);
    reshaped = true;
  }
  for (int r = 0; r < body; ++r) {
    const auto& fields = rows[static_cast<std::size_t>(r) + 1];
    for (int c = 0; c < static_cast<int>(fields.size()) && c < headers.size(); ++c) {
      SetCell(table, r, c, fields[static_cast<std::size_t>(c)]);
    }
  }
  if (reshaped && FitColumns(table)) resplit_ = true;
  shownSequence_ = std::move(rows);
}

void GearOverview::FillSummary() {
  QTableWidget* table = parts_.summaryTable;
  const TableRows rows = SummaryRows(model_);
  if (rows.empty()) {
    table->setRowCount(0);
    table->setColumnCount(0);
    return;
  }
  const int columns = static_cast<int>(rows.front().size()) - 1;
  const int body = static_cast<int>(rows.size()) - 1;
  const bool reshaped = table->columnCount() != columns || table->rowCount() != body;
  if (table->columnCount() != columns) table->setColumnCount(columns);
  if (table->rowCount() != body) table->setRowCount(body);
  QStringList names, labels;
  for (int c = 0; c < columns; ++c) names << Text(rows.front()[static_cast<std::size_t>(c) + 1]);
  for (int r = 0; r < body; ++r) labels << Text(rows[static_cast<std::size_t>(r) + 1].front());
  const bool named = SetHeaderLabels(table, Qt::Horizontal, names);
  const bool labelled = SetHeaderLabels(table, Qt::Vertical, labels);
  std::vector<bool> rewritten(static_cast<std::size_t>(columns), reshaped || named || labelled);
  // Each column's swatch is its set-up's colour, which only its place gives:
  // set once, as a new icon is a changed header and redraws the whole table.
  for (int c = 0; c < columns; ++c) {
    QTableWidgetItem* header = table->horizontalHeaderItem(c);
    if (header && header->icon().isNull()) header->setIcon(Swatch(c));
  }
  for (int r = 0; r < body; ++r) {
    const auto& fields = rows[static_cast<std::size_t>(r) + 1];
    for (int c = 0; c < columns; ++c) {
      const std::size_t field = static_cast<std::size_t>(c) + 1;
      const std::string text = field < fields.size() ? fields[field] : std::string();
      if (SetCell(table, r, c, text)) rewritten[static_cast<std::size_t>(c)] = true;
      // A screen reader says the row's label with the cell; it gives the
      // set-up's name (the column header) when the column changes.
      const QString spoken =
          text.empty() ? labels[r] : labels[r] + QStringLiteral(": ") + Text(text);
      QTableWidgetItem* item = table->item(r, c);
      if (item->data(Qt::AccessibleTextRole).toString() != spoken) {
        item->setData(Qt::AccessibleTextRole, spoken);
      }
    }
  }
  // Few cells, whose texts change their width (a reason in place of a
  // gear): each column fitted when its texts change.
  bool widened = false;
  for (int c = 0; c < columns; ++c) {
    if (rewritten[static_cast<std::size_t>(c)]) widened = FitColumn(table, c) || widened;
  }
  if (widened || reshaped) resplit_ = true;
}

void GearOverview::FillFileList() {
  QListWidget* fileList = parts_.fileList;
  fileList->clear();
  for (std::size_t i = 0; i < compared_.size(); ++i) {
    const Compared& compared = compared_[i];
    auto* item =
        new QListWidgetItem(Swatch(static_cast<int>(i) + 1), Text(ComparedName(i)), fileList);
    QString tip = compared.path.empty() ? QStringLiteral("Im Editor zusammengestellt, ohne Datei")
                                        : controls::FromFileName(compared.path);
    if (compared.changed && !compared.path.empty()) {
      tip += QStringLiteral(" (im Editor geändert, nicht gespeichert)");
    }
    item->setToolTip(tip);
  }
  if (!compared_.empty()) fileList->setCurrentRow(fileList->count() - 1);
  UpdateButtons();
}

void GearOverview::UpdateButtons() {
  const bool room = compared_.size() < static_cast<std::size_t>(kMaxComparedSetups);
  parts_.compareButton->setEnabled(room);
  parts_.newDriveButton->setEnabled(room);
  const bool selected =
      parts_.fileList->currentRow() >= 0 && !parts_.fileList->selectedItems().isEmpty();
  parts_.changeDriveButton->setEnabled(selected);
  parts_.removeButton->setEnabled(selected);
  const bool drawn = model_.AnyComplete();
  parts_.copyButton->setEnabled(drawn);
  parts_.saveButton->setEnabled(drawn);
  parts_.printButton->setEnabled(drawn && printer_ != nullptr);
}

QImage GearOverview::ChartImage() const {
  return chart::ChartImage(model_, chart::ExportStyle(model_, font()));
}

void GearOverview::CopyToClipboard() {
  if (!model_.AnyComplete()) return;
  // The sequence shown.
  const TableRows rows = SequenceRows(model_, model_.setups[ShownSetup()]);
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
    // A file's whole path; a set-up changed since it was read or saved is not
    // that file's.
    const std::string path = i == 0                     ? mainFile_
                             : compared_[i - 1].changed ? std::string()
                                                        : compared_[i - 1].path;
    heading.files.push_back(path.empty() ? Text(model_.setups[i].name)
                                         : controls::FromFileName(path));
  }
  heading.date = QLocale(QLocale::German, QLocale::Germany)
                     .toString(QDate::currentDate(), QStringLiteral("d. MMMM yyyy"));
  const ChartModel model = model_;
  const QFont font = controls::SansSerifFont(kPageFontPoints);
  printer_->PrintPage(this, heading.title, [&](QPainter& painter, const QRectF& page) {
    chart::PaintOverviewPage(painter, page, model, heading, font);
  });
}

}  // namespace zapfel::window
