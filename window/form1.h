// The main window "Das Zapfelprogramm" and its handlers.
//
// The controls are the program's state as much as the data set is: the tooth
// lists live as texts in the input grids. Every handler carries the name of the
// control and event it serves. The window's methods live in one file per
// concern: form1.cpp (building, hint line, small handlers), gears.cpp,
// reset.cpp, load_save.cpp, print.cpp, screen_reader.cpp (what a screen
// reader needs beyond the layout) and overview_hooks.cpp (the gear
// overview's shortcut and the result table's menu); the layout is data in
// layout.cpp.
#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "controls/spin_edit.h"
#include "controls/string_grid.h"
#include "core/gear_data_set.h"
#include "window/window_controls.h"

class QWidget;

namespace zapfel::print {
class PagePrinter;
class PrinterService;
}  // namespace zapfel::print

namespace zapfel::window {

class FileDialogService;
class GearOverview;
class QuestionService;

class TForm1 {
 public:
  // The services the window uses, made by the program's entry (tests hand in
  // stand-ins). Not owned; all must outlive the window. Without a page
  // printer the gear overview cannot print; without questions a save that
  // would drop part of its file is refused, as if "Nein" had been answered.
  struct Services {
    FileDialogService* dialogs = nullptr;
    print::PrinterService* printer = nullptr;
    print::PagePrinter* pagePrinter = nullptr;
    QuestionService* questions = nullptr;
  };

  explicit TForm1(const Services& services);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // The top-level window.
  QWidget* Window() const { return window_; }
  // Shows the window centred on the screen with the focus in Edit1.
  void Show();
  void SetCaption(const QString& caption);
  QString Caption() const;

  // The control of that name in the layout table, or null.
  controls::Control* ControlNamed(std::string_view name) const;

  // The one data set of the run, to read: only the handlers write it.
  const GearDataSet& DataSet() const { return data_; }

  // The reset: data set defaults and the start state of every control.
  void ZapfelInit();

  // The hint line: the hint of the control at a global screen position (none
  // outside the window) becomes the current hint; ShowAppHint runs only when
  // it changes. Runs whenever the application becomes idle.
  void UpdateHint(QPoint globalPos);
  const QString& CurrentHint() const { return currentHint_; }

  // Gear calculation.
  bool ReadGearInput();
  void ShowGearTable();

  // The two radio groups by what they choose; choosing a different item runs
  // its click handler.
  DisplayMode ChosenDisplayMode() const;
  void ChooseDisplayMode(DisplayMode mode);
  WheelSizeKind ChosenWheelSizeKind() const;
  void ChooseWheelSizeKind(WheelSizeKind kind);

  // Loads the data set file at `path` (native bytes) into the window: the
  // steps of "Laden" once its dialog has chosen the file. When the file
  // holds more than the window shows (more sprockets, a hub, ...), the gear
  // overview shows the whole file beside the window's part.
  void LoadFile(const std::string& path);

  // Handlers.
  void FormCreate();
  void ShowAppHint();
  void Edit1Change();
  void Edit2Change();
  void SpinEdit1Change();
  void ComboBox1Change();
  void RadioGroup1Click();
  void RadioGroup2Click();
  void StringGrid3Click();
  void StringGrid2Click();
  void BitBtn7Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  // Ctrl+C in the result grid: the gear table onto the clipboard.
  void CopyGearTable();

  // Ctrl+G anywhere in the window: shows the gear overview, made on first
  // use, or raises and activates it when it is open.
  void ShowGearOverview();
  // The gear overview, null until first shown; it goes with the window.
  GearOverview* Overview() const { return overview_; }
  // The result grid's context menu at a global position: "Tabelle kopieren"
  // and "Gangübersicht…". Opened by the right mouse button, the menu key and
  // Shift+F10 in the grid.
  void ErgebnisGitterContextMenu(QPoint globalPos);

  // Runs with the data set, the display mode the window shows and the kind
  // of wheel size its field holds whenever they may have changed: after
  // every ShowGearTable, however it ended (table written, input incomplete,
  // or an error on its way out), and once a save has given the data set its
  // file. Must not throw.
  std::function<void(const GearDataSet& data, DisplayMode shown, WheelSizeKind typed)>
      OnSetupChanged;

  // The controls, one member each as window_controls.h declares them (what
  // each holds is said there), built from the layout table and owned by the
  // window.
#define ZAPFEL_CONTROL_MEMBER(kind, name, ...) controls::kind* name = nullptr;
  ZAPFEL_WINDOW_CONTROLS(ZAPFEL_CONTROL_MEMBER)
#undef ZAPFEL_CONTROL_MEMBER

 private:
  class LoadSink;
  // The wheel size of the chosen kind: what the wheel-size field shows.
  std::int32_t ShownWheelSize() const;
  // ShowGearTable's work; ShowGearTable tells OnSetupChanged however it ends.
  void WriteGearTable();
  void NotifySetupChanged() const noexcept;
  // The overview, made if need be, following the window's set-up.
  GearOverview& OverviewFollowing();
  // After a load: the overview shows the whole file when the window holds
  // only part of it.
  void ShowWholeFileBeside(const std::string& path);
  // Before a save over `path`: true when the file holds nothing the window
  // does not show, or the user answers "Ja" to losing it.
  bool MayOverwrite(const std::string& path) const;

  // Building the window, in this order (form1.cpp).
  void SetUpWindow();
  void CreateControls();
  void BindControls();
  void SetTabOrder();
  void WireHandlers();
  void WireOverviewHooks();

  // What a screen reader needs beyond the layout (screen_reader.cpp): the
  // places of the grid cells, the chainrings and sprockets as the result
  // table's headers, F6 as the keyboard's way to the results, and the wheel
  // size after a tyre is picked. Nothing of it shows on the screen.
  void MakeReadableByScreenReaders();
  void NameGridCells();
  void LeadF6ToTheResults();
  void TellWheelSizeAfterTirePick();
  // Edit2's change handler, followed by taking a picked tyre's wheel size
  // out of the tyre list's description, which it no longer matches.
  controls::Handler WithTireDescriptionReset(controls::Handler edit2Change);
  template <typename T>
  T* Named(std::string_view name) const;

  QWidget* window_;
  GearDataSet data_;
  QString currentHint_;
  QString caption_;
  FileDialogService* dialogs_;
  print::PrinterService* printer_;
  print::PagePrinter* pagePrinter_;
  QuestionService* questions_;
  GearOverview* overview_ = nullptr;
  // Every control in creation order, with its name from the layout.
  std::vector<std::pair<std::string_view, std::unique_ptr<controls::Control>>> controls_;
  QMetaObject::Connection idleConnection_;
};

}  // namespace zapfel::window
