// The gear overview "Zapfel - Gangübersicht": a second window that the main
// window makes on first use (Ctrl+G, or its result table's context menu). It
// charts the main window's set-up, in the quantity the main window shows or
// one chosen here, with up to kMaxComparedSetups compared set-ups beside it:
// data set files read whole (every sprocket, hub and gearbox), or set-ups made
// or changed in the set-up editor; lists the main set-up's shift sequence and
// a summary of every set-up; and copies, exports and prints them. The main
// window hands it its set-up whenever that changes; it keeps nothing between
// runs.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/gear_chart.h"
#include "core/gear_data_set.h"

class QCheckBox;
class QComboBox;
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
class QVBoxLayout;

namespace zapfel::print {
class PagePrinter;
}

namespace zapfel::files {
struct LoadedSetup;
}

namespace zapfel::window {

class FileDialogService;

class GearOverview : public QWidget {
 public:
  // The window's parts, made and owned by the window, and the model they
  // show: what the tests reach.
  struct Parts {
    // "Größe": "wie das Hauptfenster", then the quantities in kQuantities'
    // order.
    QComboBox* quantityBox = nullptr;
    QWidget* chartView = nullptr;  // the chart (a ChartView)
    QScrollArea* chartArea = nullptr;
    QLabel* missingLabel = nullptr;
    // The set-ups' notes and hub warnings, under the chart; hidden when none.
    QLabel* remarksLabel = nullptr;
    // "Schaltfolge", naming the set-up whose sequence it shows when there
    // are compared set-ups.
    QLabel* sequenceLabel = nullptr;
    QTableWidget* sequenceTable = nullptr;
    QTableWidget* summaryTable = nullptr;
    QSpinBox* nearSpin = nullptr;
    QCheckBox* bandBox = nullptr;
    QSpinBox* bandLowSpin = nullptr;
    QSpinBox* bandHighSpin = nullptr;
    // The compared set-ups' names; each item's tool tip is the file's path,
    // or says that the set-up has no file. The sequence is the selected
    // one's, the main set-up's when none is selected.
    QListWidget* fileList = nullptr;
    QPushButton* compareButton = nullptr;
    QPushButton* newDriveButton = nullptr;     // "Antrieb…": a new set-up
    QPushButton* changeDriveButton = nullptr;  // "Ändern…": the selected one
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

  // The main window's set-up as the window holds it: its data set, the
  // display mode it shows and which wheel size its field holds.
  struct MainSetup {
    GearDataSet data;
    DisplayMode shown = DisplayMode::None;
    WheelSizeKind typed = WheelSizeKind::Radius;
  };

  // Charts the main window's set-up from now on. Shows the window (the first
  // time beside its owner), raises and activates it.
  void ShowAndActivate(const MainSetup& main);

  // Charts the main window's changed set-up at once. Never throws.
  void Follow(const MainSetup& main) noexcept;

  // The main window has loaded `path`, of which it holds only part: charts
  // `whole`, the file read whole, as a compared set-up with a note that says
  // what the main window lacks of it. It takes the place of a set-up compared
  // from the same file, else of the last one when there are
  // kMaxComparedSetups. Shows the window without taking the keyboard from the
  // main window. Never throws.
  void ShowWholeFile(const std::string& path, const files::LoadedSetup& whole) noexcept;

  // The buttons' commands. Errors pass on to the caller (the buttons run
  // them through the guarded entry, which shows them over this window).
  void CompareWith();      // "Vergleichen mit…": adds a data set file
  void NewDrive();         // "Antrieb…": a set-up made in the set-up editor
  void ChangeDrive();      // "Ändern…": the selected set-up in the editor
  void RemoveCompared();   // "Entfernen": drops the selected set-up
  void CopyToClipboard();  // "Kopieren": sequence as text and HTML, chart as image
  void SaveAs();           // "Speichern unter…": PNG, SVG, PDF or CSV
  void Print();            // "Drucken…": chart, sequence and summary on one page

  const Parts& TestParts() const { return parts_; }

 private:
  struct Compared {
    // The file it was read from or last saved to (native bytes); "" for a
    // set-up made in the editor and not saved.
    std::string path;
    DriveSetup setup;
    // Changed in the editor since it was read or saved.
    bool changed = false;
    std::string note;
    // Read from a file the main window holds whole, and not changed since:
    // judged as the window's set-up (WindowHeldInput), as the command line
    // judges such a file.
    bool windowHeld = false;
  };

  void resizeEvent(QResizeEvent* event) override;

  // The window from top to bottom, then what its parts do.
  void BuildParts();
  QVBoxLayout* BuildOptions();
  void BuildQuantityChoice(QHBoxLayout* options);
  QLabel* BuildMissingLabel();
  QSplitter* BuildChartAndTables();
  QHBoxLayout* BuildCompareRow();
  QHBoxLayout* BuildCommands();
  void ConnectParts();
  void SetTabOrder();

  // The first showing: beside the owner, then the chart pane's height.
  void PlaceBesideOwner();
  // Shows the window, placed and split the first time.
  void ShowPlaced();
  // Until the user moves a splitter: the tables as high as the summary
  // needs, and the summary as wide as its columns (see the definition).
  void SplitChartAndTables();
  int TablesHeightNeeded() const;
  void SplitTables();
  // Keeps the chart pane as high as the chart needs (see the definition).
  void FitChartPane();
  // Runs a command as one of the program's commands (one at a time): an
  // error is shown over this window.
  void Run(void (GearOverview::*command)());
  // Recomputes the chart from the main set-up, the compared files and the
  // options, and shows it. Never throws.
  void Refresh() noexcept;
  ChartOptions Options(Quantity quantity) const;
  // The quantity chosen under "Größe", nothing for "wie das Hauptfenster".
  std::optional<Quantity> ChosenQuantity() const;
  // The name of a compared set-up in the legend, the list and the summary.
  std::string ComparedName(std::size_t index) const;
  // Adds a compared set-up, or puts it in place of `replace`.
  void PutCompared(Compared compared, std::optional<std::size_t> replace);
  void ShowModel();
  void ShowRemarks();
  // The set-up whose sequence is shown: the one selected in the list, else
  // the main set-up; an index into model_.setups.
  std::size_t ShownSetup() const;
  void ShowSequenceTitle(std::size_t shown);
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
  // The rows the sequence shows (with its header row).
  TableRows shownSequence_;
  // The main set-up's file (native bytes), "" for none; its name in the
  // legend.
  std::string mainFile_;
  std::string lastExport_;
  QSplitter* splitter_ = nullptr;
  QSplitter* tablesSplitter_ = nullptr;
  bool placed_ = false;
  bool sized_ = false;
  // The user has moved a splitter: its panes keep their sizes from then on.
  bool splitByUser_ = false;
  // What the split depends on has changed (SplitChartAndTables).
  bool resplit_ = false;
};

}  // namespace zapfel::window
