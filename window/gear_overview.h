// The gear overview "Zapfel - Gangübersicht": a second window that the main
// window makes on first use (Ctrl+G, or its result table's context menu). It
// charts the main window's set-up, in the quantity the main window shows, with
// up to kMaxComparedSetups data set files beside it; lists the main set-up's
// shift sequence and a summary of every set-up; and copies, exports and prints
// them. It follows the main window live and keeps nothing between runs.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "core/gear_chart.h"
#include "core/gear_data_set.h"

class QCheckBox;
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
  // The main window's set-up as the overview charts it: a copy of its data
  // set and the display mode it shows.
  struct MainSetup {
    GearDataSet data;
    DisplayMode shown = DisplayMode::None;
  };
  using SetupSource = std::function<MainSetup()>;

  // A window of `owner` (it goes with it). The services are not owned and
  // must outlive the overview; `source` is asked for the main set-up on
  // every refresh.
  GearOverview(QWidget* owner, FileDialogService* dialogs, print::PagePrinter* printer,
               SetupSource source);
  ~GearOverview() override;
  GearOverview(const GearOverview&) = delete;
  GearOverview& operator=(const GearOverview&) = delete;

  // Refreshes, shows the window (the first time beside its owner), raises
  // and activates it.
  void ShowAndActivate();

  // Recomputes the chart from the main set-up, the compared files and the
  // options, and shows it. Never throws.
  void Refresh() noexcept;

  const ChartModel& Model() const { return model_; }
  // The compared files' paths (native bytes), in the order added.
  std::vector<std::string> ComparedFiles() const;

  // The buttons' commands. Errors pass on to the caller (the buttons run
  // them through the guarded entry, which shows them over this window).
  void CompareWith();      // "Vergleichen mit…": adds a data set file
  void RemoveCompared();   // "Entfernen": drops the selected file
  void CopyToClipboard();  // "Kopieren": sequence as text and HTML, chart as image
  void SaveAs();           // "Speichern unter…": PNG, SVG, PDF or CSV
  void Print();            // "Drucken…": chart, sequence and summary on one page

  // The parts, for the tests; owned by the window.
  QWidget* chartView = nullptr;
  QScrollArea* chartArea = nullptr;
  QLabel* missingLabel = nullptr;
  QTableWidget* sequenceTable = nullptr;
  QTableWidget* summaryTable = nullptr;
  QSpinBox* nearSpin = nullptr;
  QCheckBox* bandBox = nullptr;
  QSpinBox* bandLowSpin = nullptr;
  QSpinBox* bandHighSpin = nullptr;
  QListWidget* fileList = nullptr;
  QPushButton* compareButton = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* copyButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* closeButton = nullptr;

 private:
  struct Compared {
    std::string path;
    GearDataSet data;
  };

  void resizeEvent(QResizeEvent* event) override;

  void BuildParts();
  // Keeps the chart pane as high as the chart needs (see the definition).
  void FitChartPane();
  // Runs a command as one user event: an error is shown over this window.
  void Run(void (GearOverview::*command)());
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
  SetupSource source_;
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
