// The main window "Das Zapfelprogramm" and its handlers.
//
// The controls are the program's state as much as the data set is: the tooth
// lists live as texts in the input grids. Every handler carries the name of the
// control and event it serves; their bodies live beside the subsystem they
// belong to (gear calculation in core/, files in files/, printing in print/).
#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <memory>

#include "core/gear_data_set.h"
#include "ui/controls.h"
#include "ui/spin_edit.h"
#include "ui/string_grid.h"

class QWidget;

namespace zapfel::ui {

class FileDialogService;
class PrinterService;

class TForm1 {
 public:
  // Services the window uses; null ones get the standard Qt implementation.
  struct Services {
    FileDialogService* dialogs = nullptr;
    PrinterService* printer = nullptr;  // null: the run's one Qt printer
  };

  TForm1();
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

  // The one data set of the run.
  GearDataSet& DataSet() { return data_; }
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

  // The controls, in the order they are created (a later one lies above an
  // earlier one where they overlap).
  std::unique_ptr<Label> Label2, Label4, Label5, Label7, Label8;
  std::unique_ptr<Picture> Image1, Image2, Image3, Image4;
  std::unique_ptr<Panel> Panel5, Panel4, Panel3, Panel2, Panel1;
  std::unique_ptr<EditField> Edit1, Edit2;
  std::unique_ptr<BitButton> BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn7;
  std::unique_ptr<SpinEdit> SpinEdit1;
  std::unique_ptr<StringGrid> ErgebnisGitter, StringGrid2, StringGrid3, StringGrid4, StringGrid5;
  std::unique_ptr<RadioGroup> RadioGroup2, RadioGroup1;
  std::unique_ptr<StringGrid> StringGrid6, StringGrid7;
  std::unique_ptr<StatusBar> StatusBar1;
  std::unique_ptr<StaticText> StaticText1, StaticText2, StaticText3, StaticText4;
  std::unique_ptr<ComboBox> ComboBox1;
  std::unique_ptr<StaticText> StaticText5, StaticText6;

 private:
  void CreateControls();
  void SetTabOrder();
  void WireHandlers();

  QWidget* window_;
  GearDataSet data_;
  QString currentHint_;
  QString caption_;
  FileDialogService* dialogs_;
  PrinterService* printer_;
  std::unique_ptr<FileDialogService> ownDialogs_;
  QMetaObject::Connection idleConnection_;
};

// The wheel-size text shown in the tyre list when the size was not picked there.
inline constexpr const char* kNoTire = "(---)";

}  // namespace zapfel::ui
