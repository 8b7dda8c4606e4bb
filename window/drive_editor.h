// The set-up editor "Zapfel - Antrieb": a modal dialog that makes a
// drivetrain set-up, or changes one, without a file: name, chainrings and
// sprockets typed or a cassette picked, a hub and a gearbox (none, picked, or
// ratios typed), the wheel, cadence and crank length. It checks as the main
// window checks and says in its message line what is wrong and where, with
// the keyboard put there; "Übernehmen" is refused until nothing is wrong.
// "Speichern…" writes the set-up as a data set file.
//
// The texts and choices are read by the set-up's form (core/setup_form.h);
// the dialog only moves them between its fields and that form.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/drive_setup.h"
#include "core/setup_form.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QVBoxLayout;

namespace zapfel::window {

class FileDialogService;

// Writes a set-up to a path (native bytes) as a data set file; throws the
// program's errors. The program's is files::WriteSetupFile.
using SaveSetupFn = std::function<void(const std::string& path, const DriveSetup& setup)>;

class DriveEditor : public QDialog {
 public:
  // Shows `start` (DriveSetup{} for a new set-up). `dialogs` asks for the
  // path of "Speichern…" (not owned; without it the dialog offers no save);
  // `save` writes it (files::WriteSetupFile when empty); `fileName` is the
  // name the save dialog proposes first (native bytes, "" for none).
  DriveEditor(QWidget* parent, const DriveSetup& start, FileDialogService* dialogs,
              SaveSetupFn save = {}, std::string fileName = {});
  ~DriveEditor() override;
  DriveEditor(const DriveEditor&) = delete;
  DriveEditor& operator=(const DriveEditor&) = delete;

  // The set-up taken by "Übernehmen"; the start until then.
  const DriveSetup& Result() const { return result_; }
  // The file "Speichern…" wrote last, else the name given at the start.
  const std::string& FileName() const { return fileName_; }
  // The set-up "Speichern…" wrote last; nothing before the first save.
  const std::optional<DriveSetup>& Saved() const { return saved_; }

  // The buttons' commands. Errors pass on to the caller (the buttons run
  // them through the guarded entry, which shows them over this dialog).
  void Take();    // "Übernehmen": closes with the set-up when nothing is wrong
  void Save();    // "Speichern…": asks for a file and writes the set-up to it
  void Cancel();  // "Abbrechen": closes without a set-up
  // Closes without a set-up, unless a command of the dialog is running.
  void reject() override;

  // The dialog's widgets, for tests; owned by the dialog.
  struct Parts {
    QLineEdit* name = nullptr;
    QLineEdit* chainrings = nullptr;
    QLineEdit* sprockets = nullptr;
    QComboBox* cassette = nullptr;  // "eigene", then the cassette presets
    QComboBox* hub = nullptr;       // "keine", the hub presets, "eigene Übersetzungen"
    QLineEdit* hubRatios = nullptr;
    QComboBox* gearbox = nullptr;  // likewise
    QLineEdit* gearboxRatios = nullptr;
    QComboBox* wheelKind = nullptr;  // how the wheel is given
    QStackedWidget* wheelSize = nullptr;
    QComboBox* tire = nullptr;  // the main window's 24 tyres
    QLineEdit* etrto = nullptr;
    QLineEdit* circumference = nullptr;
    QLineEdit* radius = nullptr;
    QSpinBox* cadence = nullptr;
    QSpinBox* crankLength = nullptr;
    QLabel* message = nullptr;  // what is wrong, naming the field
    QLabel* warning = nullptr;  // the hub's limit, never blocking
    QPushButton* save = nullptr;
    QPushButton* take = nullptr;
    QPushButton* cancel = nullptr;
  };
  const Parts& Widgets() const { return parts_; }

 private:
  // A hub's or a gearbox's pick list and ratios field.
  struct UnitParts {
    SetupPart part = SetupPart::Hub;
    QComboBox* pick = nullptr;
    QLineEdit* ratios = nullptr;
    // An own unit's name, stepless flag and limit (UnitForm::own), and its
    // ratios as typed, kept while a preset is picked.
    GearUnit own;
    QString ownText;
  };

  void BuildParts();
  void BuildTeethRows(QFormLayout* rows);
  void BuildUnitRows(QFormLayout* rows, UnitParts& unit);
  void BuildWheelRows(QFormLayout* rows);
  void BuildNumberRows(QFormLayout* rows);
  // The message line, the hint and the buttons.
  void BuildFoot(QVBoxLayout* layout);
  void SetTabOrder();
  void ConnectParts();
  void ShowForm(const SetupForm& form);
  SetupForm Form() const;
  // Reads the form, shows the hub's warning and, once a command has been
  // refused, the first problem; true when nothing is wrong.
  bool Recheck();
  // Shows the first problem and puts the keyboard on its field.
  void Refuse(const FormProblem& problem);
  QWidget* FieldWidget(SetupField field) const;
  // The field's name as its label gives it.
  QString FieldName(SetupField field) const;
  void ShowMessage(const FormProblem* problem);

  void ShowCassette();
  void ShowUnitRatios(UnitParts& unit);
  void ShowWheelWay(int way);
  void RecheckCommand();
  void SprocketsEdited();
  void CassettePicked(int item);
  void UnitPicked(UnitParts& unit);
  void WheelKindPicked(int item);
  // Runs an edit's handler as one user event, a button's as a command of
  // the dialog (Application::RunCommand).
  void Run(void (DriveEditor::*handler)());
  void RunCommand(void (DriveEditor::*command)());

  FileDialogService* dialogs_;
  SaveSetupFn save_;
  std::string fileName_;
  DriveSetup result_;
  std::optional<DriveSetup> saved_;
  Parts parts_;
  UnitParts hub_;
  UnitParts gearbox_;
  QLabel* wheelSizeLabel_ = nullptr;
  // One of the buttons' commands is running.
  bool commandRunning_ = false;
  // A command was refused: the message line follows every edit from then on.
  bool refused_ = false;
  // The field that holds the message as its description, for a screen
  // reader; null when none.
  QWidget* describedField_ = nullptr;
  QString describedFieldText_;
};

// What the editor gave: the set-up taken, and what its "Speichern…" wrote
// last (FileName(), Saved()): the set-up matches its file only when it is the
// one saved.
struct EditedSetup {
  DriveSetup setup;
  std::string fileName;
  std::optional<DriveSetup> saved;
};

// Shows the editor modally over `parent`, as a dialog with commands of its
// own (Application::ExecCommandDialog), and gives the set-up taken with
// "Übernehmen", nothing for "Abbrechen" or Escape. See DriveEditor.
std::optional<EditedSetup> EditDriveSetup(QWidget* parent, const DriveSetup& start,
                                          FileDialogService* dialogs, SaveSetupFn save = {},
                                          const std::string& fileName = {});

}  // namespace zapfel::window
