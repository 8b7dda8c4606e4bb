// The main window "Das Zapfelprogramm" and its handlers.
//
// The controls are the program's state as much as the data set is: the tooth
// lists live as texts in the input grids. Every handler carries the name of the
// control and event it serves. The window's methods live in one file per
// concern: form1.cpp (building, hint line, small handlers), gears.cpp,
// reset.cpp, load_save.cpp and print.cpp; the layout is data in layout.cpp.
#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/controls.h"
#include "controls/spin_edit.h"
#include "controls/string_grid.h"
#include "core/gear_data_set.h"

class QWidget;

namespace zapfel::print {
class PrinterService;
}

namespace zapfel::window {

class FileDialogService;

class TForm1 {
 public:
  // The services the window uses, made by the program's entry (tests hand in
  // stand-ins). Not owned; both must outlive the window.
  struct Services {
    FileDialogService* dialogs = nullptr;
    print::PrinterService* printer = nullptr;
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
  // steps of "Laden" once its dialog has chosen the file.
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

  // The controls, built from the layout table (layout.cpp) and owned by the
  // window.
  controls::Label* Label2;               // "Nr." above the sprocket numbers
  controls::Label* Label4;               // "Zähne" above the sprocket column
  controls::Label* Label5;               // "gesamt" beside the total range
  controls::Label* Label7;               // "Sprünge" beside the chainring steps
  controls::Label* Label8;               // "Sprünge" above the sprocket steps
  controls::Picture* Image1;             // the cyclist
  controls::Picture* Image2;             // a chainring
  controls::Picture* Image3;             // a sprocket
  controls::Picture* Image4;             // a small sprocket
  controls::Panel* Panel5;               // frame of the wheel-size row
  controls::Panel* Panel4;               // frame of the file row
  controls::Panel* Panel3;               // frame of the description row
  controls::Panel* Panel2;               // frame of the cadence row
  controls::Panel* Panel1;               // frame of the buttons
  controls::EditField* Edit1;            // the description, typed at most 80 characters
  controls::EditField* Edit2;            // the wheel size: radius or circumference in mm
  controls::BitButton* BitBtn2;          // "Ende": closes the window
  controls::BitButton* BitBtn3;          // "Laden": loads a data set file
  controls::BitButton* BitBtn4;          // "Speichern": saves the data set
  controls::BitButton* BitBtn5;          // "Drucken": prints the summary
  controls::BitButton* BitBtn7;          // "Neu": the reset
  controls::SpinEdit* SpinEdit1;         // the cadence, 30 to 200 in steps of 10
  controls::StringGrid* ErgebnisGitter;  // the gear table, 4 chainrings x 9 sprockets
  controls::StringGrid* StringGrid2;     // sprocket teeth, 1 x 9, smallest first
  controls::StringGrid* StringGrid3;     // chainring teeth, 4 x 1, largest first
  controls::StringGrid* StringGrid4;     // sprocket steps, 1 x 8
  controls::StringGrid* StringGrid5;     // chainring steps, 3 x 1
  controls::RadioGroup* RadioGroup2;     // "Anzeige von": ratio, development, speed
  controls::RadioGroup* RadioGroup1;     // "Radgröße in mm": radius or circumference
  controls::StringGrid* StringGrid6;     // sprocket numbers 1 to 9
  controls::StringGrid* StringGrid7;     // the total range, 1 x 1
  controls::StatusBar* StatusBar1;       // the hint line
  controls::StaticText* StaticText1;     // "Datei"
  controls::StaticText* StaticText2;     // "Memo"
  controls::StaticText* StaticText3;     // the path of the data set's file, shortened
  controls::StaticText* StaticText4;     // "Trittfrequenz in 1/min"
  controls::ComboBox* ComboBox1;         // the tyre list, 24 sizes, or "(---)"
  controls::StaticText* StaticText5;     // "Zapfel-Team"
  controls::StaticText* StaticText6;     // "8/1998"

 private:
  class LoadSink;
  // The wheel size of the chosen kind: what the wheel-size field shows.
  std::int32_t ShownWheelSize() const;
  void CreateControls();
  void BindControls();
  void SetTabOrder();
  void WireHandlers();
  template <typename T>
  T* Named(std::string_view name) const;

  QWidget* window_;
  GearDataSet data_;
  QString currentHint_;
  QString caption_;
  FileDialogService* dialogs_;
  print::PrinterService* printer_;
  // Every control in creation order, with its name from the layout.
  std::vector<std::pair<std::string_view, std::unique_ptr<controls::Control>>> controls_;
  QMetaObject::Connection idleConnection_;
};

}  // namespace zapfel::window
