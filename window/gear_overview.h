// The gear overview "Zapfel - Gangübersicht": a second window that the main
// window makes on first use (Ctrl+G, or its result table's context menu). It
// charts the main window's set-up, in the quantity the main window shows, with
// up to kMaxComparedSetups data set files beside it; lists the main set-up's
// shift sequence and a summary of every set-up; and copies, exports and prints
// them. The main window hands it its set-up whenever that changes; it keeps
// nothing between runs.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "core/gear_chart.h"
#include "core/gear_data_set.h"

class QCheckBox;
class QHBoxLayout;
class QImage;
class QLabel;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QScrollArea;
class QSplitter;
class QSpinBox;
class QTableWidget;

namespace zapfel::print {
class PagePrinter;
}

namespace zapfel::window {

class FileDialogService;

class GearOverview : public QWidget {
 public:
  // The window's parts, made and owned by the window, and the model they
  // show: what the tests reach.
  struct Parts {
    QWidget* chartView = nullptr;  // the chart (a ChartView)
    QScrollArea* chartArea = nullptr;
    QLabel* missingLabel = nullptr;
    QTableWidget* sequenceTable = nullptr;
    QTableWidget* summaryTable = nullptr;
    QSpinBox* nearSpin = nullptr;
    QCheckBox* bandBox = nullptr;
    QSpinBox* bandLowSpin = nullptr;
    QSpinBox* bandHighSpin = nullptr;
    // The compared files' names; each item's tool tip is the file's path.
    QListWidget* fileList = nullptr;
    QPushButton* compareButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* closeButton = nullptr;
    const ChartModel* model = nullptr;
  };

  // A window of `owner` (it goes with it). The services are not owned and
  // must outlive the overview.
  GearOverview(QWidget* owner, FileDialogService* dialogs, print::PagePrinter* printer);
  ~GearOverview() override;
  GearOverview(const GearOverview&) = delete;
  GearOverview& operator=(const GearOverview&) = delete;

  // Charts the main window's set-up from now on: its data set and the display
  // mode it shows. Shows the window (the first time beside its owner), raises
  // and activates it.
  void ShowAndActivate(const GearDataSet& data, DisplayMode shown);

  // Charts the main window's changed set-up at once. Never throws.
  void Follow(const GearDataSet& data, DisplayMode shown) noexcept;

  // The buttons' commands. Errors pass on to the caller (the buttons run
  // them through the guarded entry, which shows them over this window).
  void CompareWith();      // "Vergleichen mit…": adds a data set file
  void RemoveCompared();   // "Entfernen": drops the selected file
  void CopyToClipboard();  // "Kopieren": sequence as text and HTML, chart as image
  void SaveAs();           // "Speichern unter…": PNG, SVG, PDF or CSV
  void Print();            // "Drucken…": chart, sequence and summary on one page

  const Parts& TestParts() const { return parts_; }

 private:
  // The main window's set-up as the overview charts it.
  struct MainSetup {
    GearDataSet data;
    DisplayMode shown = DisplayMode::None;
  };
  struct Compared {
    std::string path;
    GearDataSet data;
  };

  void resizeEvent(QResizeEvent* event) override;

  // The window from top to bottom, then what its parts do.
  void BuildParts();
  QHBoxLayout* BuildOptions();
  QLabel* BuildMissingLabel();
  QSplitter* BuildChartAndTables();
  QHBoxLayout* BuildCompareRow();
  QHBoxLayout* BuildCommands();
  void ConnectParts();
  void SetTabOrder();

  // The first showing: beside the owner, then the chart pane's height.
  void PlaceBesideOwner();
  void SplitChartAndTables();
  // Keeps the chart pane as high as the chart needs (see the definition).
  void FitChartPane();
  // Runs a command as one of the program's commands (one at a time): an
  // error is shown over this window.
  void Run(void (GearOverview::*command)());
  // Recomputes the chart from the main set-up, the compared files and the
  // options, and shows it. Never throws.
  void Refresh() noexcept;
  ChartOptions Options(Quantity quantity) const;
  void ShowModel();
  void FillSequence();
  void FillSummary();
  void FillFileList();
  void UpdateButtons();
  // The chart as an image at its export size.
  QImage ChartImage() const;
  // The name an export is proposed under.
  std::string ExportProposal() const;

  FileDialogService* dialogs_;
  print::PagePrinter* printer_;
  Parts parts_;
  MainSetup main_;
  std::vector<Compared> compared_;
  ChartModel model_;
  // The main set-up's file (native bytes), "" for none; its name in the
  // legend.
  std::string mainFile_;
  std::string lastExport_;
  QSplitter* splitter_ = nullptr;
  bool placed_ = false;
  bool sized_ = false;
};

}  // namespace zapfel::window
