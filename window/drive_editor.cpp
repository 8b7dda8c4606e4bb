/*
 * Shows a drive set-up in a modal dialog and hands back the edited one. The fields hold the only
 * working copy: Form() gathers them into a SetupForm, and ReadSetupForm turns that into either a
 * set-up or a list of problems. User edits run as user events that end in Recheck, which renews
 * the hint and, after a first refusal, the message line. Take and Save read the form afresh and go
 * through Refuse when a problem is found, so neither passes on a set-up with one. The widgets must
 * be built and connected before ShowForm fills them, and EditDriveSetup wraps the whole exchange
 * for callers.
 */
#include "window/drive_editor.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "controls/application.h"
#include "controls/control.h"
#include "controls/controls.h"
#include "controls/cp1252_validator.h"
#include "controls/fonts.h"
#include "core/drive_presets.h"
#include "core/gear_rules.h"
#include "core/setup_form_texts.h"
#include "files/setup_file.h"
#include "window/file_dialogs.h"

namespace zapfel::window {

namespace {

constexpr const char* kEditorTitle = "Zapfel - Antrieb";

// Typing stops at as many characters in the name field as in the main
// window's description field; a longer name of a set-up stays as it is.
constexpr int kNameTypingLimit = kDescriptionTypingLimit;

// The width of the text fields, in average characters: a 12-speed cassette
// typed with dashes fits.
constexpr int kFieldChars = 44;

// Entries an open pick list shows at once (the cassettes and hubs are many).
constexpr int kListRows = 20;

// The crank length's arrows go by 5 mm; any whole mm can be typed (cranks
// come in 2.5 mm steps, so 172 or 167 are typed).
constexpr int kCrankLengthStep = 5;

// The entries of a unit's pick list besides the presets: their data.
constexpr int kNoUnit = -1;
// Both markers are negative, so they cannot coincide with a preset's index, which is stored as
// item data in the same list.
constexpr int kOwnUnit = -2;

// An edit field of the dialog: only what a data text can hold, no control
// characters. With a typing limit (0 for none) it refuses typing that grows
// its text past it.
QLineEdit* MakeLineEdit(QWidget* parent, int typingLimit = 0) {
  auto* edit = new QLineEdit(parent);
  auto* validator =
      new controls::Cp1252Validator(edit, controls::Cp1252Validator::Controls::Refused);
  validator->SetMaxLength(typingLimit);
  edit->setValidator(validator);
  // textChanged also reports texts set by setText, which textEdited would not, so the validator is
  // told of a set-up's own name as well as of typed text.
  QObject::connect(edit, &QLineEdit::textChanged, validator,
                   [validator](const QString& text) { validator->Remember(text); });
  // Measured in the font the field has at this moment, which is why BuildParts sets the dialog's
  // font before it makes a field.
  edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kFieldChars);
  return edit;
}

// A row of the form: the label, whose Alt letter leads to the field, and the
// field, named and described for a screen reader.
void AddRow(QFormLayout* rows, const char* labelText, QWidget* field, const QString& name,
            const char* description) {
  auto* label = new QLabel(QString::fromUtf8(labelText), rows->parentWidget());
  label->setBuddy(field);
  field->setAccessibleName(name);
  field->setAccessibleDescription(QString::fromUtf8(description));
  rows->addRow(label, field);
}

// Takes the screen reader's name from the label text itself, so the two cannot drift apart.
void AddRow(QFormLayout* rows, const FormRowText& text, QWidget* field) {
  AddRow(rows, text.label, field, QString::fromStdString(LabelName(text.label)), text.description);
}

void AddField(QFormLayout* rows, SetupField field, QWidget* widget) {
  AddRow(rows, FieldText(field), widget);
}

}  // namespace

// An empty `save` stands for files::WriteSetupFile. result_ begins as `start` and changes only in
// Take.
DriveEditor::DriveEditor(QWidget* parent, const DriveSetup& start, FileDialogService* dialogs,
                         SaveSetupFn save, std::string fileName)
    : QDialog(parent),
      dialogs_(dialogs),
      save_(save ? std::move(save) : SaveSetupFn(&files::WriteSetupFile)),
      fileName_(std::move(fileName)),
      result_(start) {
  // The parts are marked first because BuildUnitRows reads them to choose the presets, the texts
  // and the slots in parts_ for each unit.
  hub_.part = SetupPart::Hub;
  gearbox_.part = SetupPart::Gearbox;
  BuildParts();
  ShowForm(FormOfSetup(start));
  // Setting texts and list items from code does not emit the signals that recheck after typing or
  // picking, so the hint for the starting set-up needs this call.
  Run(&DriveEditor::RecheckCommand);
}

DriveEditor::~DriveEditor() = default;

// Puts the rows in from top to bottom. The tab order and the connections come last because they
// use widgets from all the build steps.
void DriveEditor::BuildParts() {
  setWindowTitle(QString::fromUtf8(kEditorTitle));
  setFont(controls::SansSerifFont(controls::kWindowFontPixels));
  auto* layout = new QVBoxLayout(this);
  auto* rows = new QFormLayout;
  rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  layout->addLayout(rows);
  BuildTeethRows(rows);
  for (UnitParts* unit : {&hub_, &gearbox_}) BuildUnitRows(rows, *unit);
  BuildWheelRows(rows);
  BuildNumberRows(rows);
  BuildFoot(layout);
  SetTabOrder();
  ConnectParts();
}

void DriveEditor::BuildTeethRows(QFormLayout* rows) {
  Parts& p = parts_;
  p.name = MakeLineEdit(this, kNameTypingLimit);
  AddField(rows, SetupField::Name, p.name);
  p.chainrings = MakeLineEdit(this);
  AddField(rows, SetupField::Chainrings, p.chainrings);
  p.sprockets = MakeLineEdit(this);
  AddField(rows, SetupField::Sprockets, p.sprockets);
  p.cassette = controls::MakePickList(this);
  // Item 0 stands for teeth of one's own, so preset k is item k + 1; ShowCassette and
  // CassettePicked both count on this shift.
  p.cassette->addItem(QString::fromUtf8(kOwnCassetteItem));
  for (const CassettePreset& cassette : CassettePresets())
    p.cassette->addItem(controls::FromUtf8(cassette.name));
  p.cassette->setMaxVisibleItems(kListRows);
  AddRow(rows, kCassetteRowText, p.cassette);
}

// Serves the hub and the gearbox alike; the part decides texts, presets and target slots.
// Afterwards the same two widgets are reachable through the UnitParts and through parts_.
void DriveEditor::BuildUnitRows(QFormLayout* rows, UnitParts& unit) {
  const bool isHub = unit.part == SetupPart::Hub;
  unit.pick = controls::MakePickList(this);
  unit.pick->addItem(QString::fromUtf8(isHub ? kNoHubItem : kNoGearboxItem), kNoUnit);
  for (const std::size_t index : UnitPresetsFor(unit.part)) {
    // The data is the index into the full UnitPresets(), not the position in this filtered list.
    // If a part's first preset had index 5, it would be item 1 with data 5, so readers must use
    // currentData() and not currentIndex().
    unit.pick->addItem(controls::FromUtf8(UnitPresets()[index].name), static_cast<int>(index));
  }
  unit.pick->addItem(QString::fromUtf8(kOwnRatiosItem), kOwnUnit);
  unit.pick->setMaxVisibleItems(kListRows);
  AddField(rows, isHub ? SetupField::Hub : SetupField::Gearbox, unit.pick);
  unit.ratios = MakeLineEdit(this);
  AddField(rows, isHub ? SetupField::HubRatios : SetupField::GearboxRatios, unit.ratios);
  (isHub ? parts_.hub : parts_.gearbox) = unit.pick;
  (isHub ? parts_.hubRatios : parts_.gearboxRatios) = unit.ratios;
}

void DriveEditor::BuildWheelRows(QFormLayout* rows) {
  Parts& p = parts_;
  p.wheelKind = controls::MakePickList(this);
  for (const WheelWayText& way : WheelWays()) p.wheelKind->addItem(QString::fromUtf8(way.item));
  AddRow(rows, kWheelWayRowText, p.wheelKind);
  // One page for each way, so that switching between them loses nothing.
  p.wheelSize = new QStackedWidget(this);
  // The pages are added in the order of WheelWays(), just as the items of wheelKind are. One
  // number therefore serves as list item, page and index into WheelWays(), and ShowWheelWay and
  // Form() use it without translating.
  for (const WheelWayText& way : WheelWays()) {
    QWidget* page = nullptr;
    if (way.given == WheelGiven::Tire) {
      p.tire = controls::MakePickList(p.wheelSize);
      for (const std::string_view tire : kTireList) {
        // Items follow kTireList without an extra entry in front, so the list's current index is
        // the form's tire number as it stands.
        p.tire->addItem(controls::FromCp1252(std::string(tire)));
      }
      p.tire->setMaxVisibleItems(kTireCount);
      page = p.tire;
    } else {
      QLineEdit* edit = MakeLineEdit(p.wheelSize);
      (way.given == WheelGiven::Etrto           ? p.etrto
       : way.given == WheelGiven::Circumference ? p.circumference
                                                : p.radius) = edit;
      page = edit;
    }
    page->setAccessibleName(QString::fromUtf8(way.name));
    page->setAccessibleDescription(controls::FromUtf8(way.description));
    p.wheelSize->addWidget(page);
  }
  // Its label leads to the page shown (ShowWheelWay).
  wheelSizeLabel_ = new QLabel(QString::fromUtf8(FieldText(SetupField::WheelSize).label), this);
  rows->addRow(wheelSizeLabel_, p.wheelSize);
}

void DriveEditor::BuildNumberRows(QFormLayout* rows) {
  Parts& p = parts_;
  p.cadence = new QSpinBox(this);
  // A spin box clamps to its range, so the range has to be set before ShowForm sets the value;
  // until then the Qt default of 0 to 99 would cut it.
  p.cadence->setRange(kMinCadence, kMaxCadence);
  p.cadence->setSingleStep(kCadenceStep);
  AddField(rows, SetupField::Cadence, p.cadence);
  p.crankLength = new QSpinBox(this);
  p.crankLength->setRange(kMinCrankLength, kMaxCrankLength);
  p.crankLength->setSingleStep(kCrankLengthStep);
  AddField(rows, SetupField::CrankLength, p.crankLength);
}

void DriveEditor::BuildFoot(QVBoxLayout* layout) {
  Parts& p = parts_;
  p.message = new QLabel(this);
  p.message->setAccessibleName(QStringLiteral("Meldung"));
  // What must be mended stands out from the hint below it.
  QFont bold = p.message->font();
  bold.setBold(true);
  p.message->setFont(bold);
  p.warning = new QLabel(this);
  p.warning->setAccessibleName(QStringLiteral("Hinweis"));
  for (QLabel* line : {p.message, p.warning}) {
    line->setWordWrap(true);
    // Plain text keeps Qt from reading characters such as < in a message as markup.
    line->setTextFormat(Qt::PlainText);
    line->hide();
    layout->addWidget(line);
  }

  auto* buttons = new QHBoxLayout;
  p.save = new QPushButton(QStringLiteral("S&peichern…"), this);
  p.save->setToolTip(QStringLiteral("Speichert die Übersetzung als Datensatz-Datei."));
  // Without a dialog service there is no way to ask for a path, so the button is hidden; Save()
  // checks for the same case.
  p.save->setVisible(dialogs_ != nullptr);
  p.take = new QPushButton(QStringLiteral("Übernehmen"), this);
  p.take->setDefault(true);
  p.cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one would
  // then take Enter for itself. With that off, Enter goes to the default button, p.take, even
  // while one of these two has the focus.
  p.save->setAutoDefault(false);
  p.cancel->setAutoDefault(false);
  buttons->addWidget(p.save);
  buttons->addStretch(1);
  buttons->addWidget(p.take);
  buttons->addWidget(p.cancel);
  layout->addLayout(buttons);
}

void DriveEditor::SetTabOrder() {
  // The keyboard goes through the fields from top to bottom, then the
  // buttons; of the size field only the page shown takes it.
  const Parts& p = parts_;
  QWidget* const order[] = {
      p.name,    p.chainrings,    p.sprockets,   p.cassette, p.hub,   p.hubRatios,
      p.gearbox, p.gearboxRatios, p.wheelKind,   p.tire,     p.etrto, p.circumference,
      p.radius,  p.cadence,       p.crankLength, p.save,     p.take,  p.cancel};
  // Each call places the second widget right behind the first, so the pairs must go from front to
  // back: 18 widgets, 17 calls. A new field belongs in the array at its place on screen.
  for (std::size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
}

void DriveEditor::ConnectParts() {
  // Every edit and pick is one user event: the message line and the hint
  // follow it.
  const Parts& p = parts_;
  const auto recheck = [this] { Run(&DriveEditor::RecheckCommand); };
  // textEdited fires for the user's typing only. With textChanged, the setText calls in ShowForm
  // would each start a recheck of a half-filled form.
  for (QLineEdit* edit : {p.name, p.chainrings, p.etrto, p.circumference, p.radius}) {
    QObject::connect(edit, &QLineEdit::textEdited, this, recheck);
  }
  QObject::connect(p.sprockets, &QLineEdit::textEdited, this,
                   [this] { Run(&DriveEditor::SprocketsEdited); });
  // activated reports only the user's picks. ShowCassette may thus set the current item while
  // sprockets are typed without CassettePicked writing over that typing.
  QObject::connect(p.cassette, &QComboBox::activated, this, [this](int item) {
    controls::Application::Instance().RunUserEvent([this, item] { CassettePicked(item); }, this);
  });
  for (UnitParts* unit : {&hub_, &gearbox_}) {
    QObject::connect(unit->pick, &QComboBox::activated, this, [this, unit] {
      controls::Application::Instance().RunUserEvent([this, unit] { UnitPicked(*unit); }, this);
    });
    QObject::connect(unit->ratios, &QLineEdit::textEdited, this, [this, unit](const QString& text) {
      // The ratios field is read-only unless own ratios are picked, so only own text arrives here.
      // It is kept apart because showing a preset overwrites the field; ShowUnitRatios brings it
      // back.
      unit->ownText = text;
      Run(&DriveEditor::RecheckCommand);
    });
  }
  QObject::connect(p.wheelKind, &QComboBox::activated, this, [this](int item) {
    controls::Application::Instance().RunUserEvent([this, item] { WheelKindPicked(item); }, this);
  });
  QObject::connect(p.tire, &QComboBox::activated, this, recheck);
  // Unlike the signals above, valueChanged also fires when code changes the value, so ShowForm and
  // interpretText can set off a recheck too. The constructor's closing one comes after all fields
  // are filled.
  QObject::connect(p.cadence, &QSpinBox::valueChanged, this, recheck);
  QObject::connect(p.crankLength, &QSpinBox::valueChanged, this, recheck);
  // The buttons are the dialog's commands: one at a time, and none while
  // another's dialog is open.
  QObject::connect(p.take, &QPushButton::clicked, this, [this] { RunCommand(&DriveEditor::Take); });
  QObject::connect(p.save, &QPushButton::clicked, this, [this] { RunCommand(&DriveEditor::Save); });
  QObject::connect(p.cancel, &QPushButton::clicked, this,
                   [this] { RunCommand(&DriveEditor::Cancel); });
}

void DriveEditor::ShowForm(const SetupForm& form) {
  Parts& p = parts_;
  p.name->setText(controls::FromCp1252(form.name));
  p.chainrings->setText(controls::FromCp1252(form.chainrings));
  p.sprockets->setText(controls::FromCp1252(form.sprockets));
  // Works from the text of the sprockets field, so it has to follow the setText above.
  ShowCassette();
  for (const auto& [unit, unitForm] : {std::pair{&hub_, &form.hub}, {&gearbox_, &form.gearbox}}) {
    // No widget shows this value: it is held here and Form() hands it back unchanged.
    unit->own = unitForm->own;
    unit->ownText = controls::FromCp1252(unitForm->ratios);
    int data = kNoUnit;
    if (unitForm->pick == UnitForm::Pick::Preset) data = static_cast<int>(unitForm->preset);
    if (unitForm->pick == UnitForm::Pick::Own) data = kOwnUnit;
    // findData gives -1 for a preset that this part's list does not offer; max turns that into
    // item 0, the entry for no unit.
    unit->pick->setCurrentIndex(std::max(0, unit->pick->findData(data)));
    // Setting the index from code does not emit activated, so the ratios field is brought into
    // line by hand. It reads the pick and ownText, which both have to be set by now.
    ShowUnitRatios(*unit);
  }
  p.tire->setCurrentIndex(form.wheel.tire);
  p.etrto->setText(controls::FromCp1252(form.wheel.etrto));
  p.circumference->setText(controls::FromCp1252(form.wheel.circumference));
  p.radius->setText(controls::FromCp1252(form.wheel.radius));
  const int way = WheelWayIndex(form.wheel.given);
  p.wheelKind->setCurrentIndex(way);
  ShowWheelWay(way);
  p.cadence->setValue(form.cadence);
  p.crankLength->setValue(form.crankLength);
}

// The reverse of ShowForm, without judging anything: texts go over as typed, and ReadSetupForm
// finds the problems.
SetupForm DriveEditor::Form() const {
  const Parts& p = parts_;
  SetupForm form;
  form.name = controls::ToCp1252(p.name->text());
  form.chainrings = controls::ToCp1252(p.chainrings->text());
  form.sprockets = controls::ToCp1252(p.sprockets->text());
  for (const auto& [unit, unitForm] : {std::pair{&hub_, &form.hub}, {&gearbox_, &form.gearbox}}) {
    const int data = unit->pick->currentData().toInt();
    unitForm->own = unit->own;
    // Ratios are passed on only when they are the user's own; a preset travels as its index alone.
    // With no unit picked, neither branch runs and the pick keeps the value of a fresh SetupForm.
    if (data == kOwnUnit) {
      unitForm->pick = UnitForm::Pick::Own;
      unitForm->ratios = controls::ToCp1252(unit->ratios->text());
    } else if (data != kNoUnit) {
      unitForm->pick = UnitForm::Pick::Preset;
      unitForm->preset = static_cast<std::size_t>(data);
    }
  }
  // An empty selection has index -1, which max turns into the first way before it becomes an array
  // index.
  form.wheel.given =
      WheelWays()[static_cast<std::size_t>(std::max(0, p.wheelKind->currentIndex()))].given;
  form.wheel.tire = p.tire->currentIndex();
  // The texts of all three typed ways go along, not only that of the page shown; `given` tells
  // which one counts.
  form.wheel.etrto = controls::ToCp1252(p.etrto->text());
  form.wheel.circumference = controls::ToCp1252(p.circumference->text());
  form.wheel.radius = controls::ToCp1252(p.radius->text());
  form.cadence = p.cadence->value();
  form.crankLength = p.crankLength->value();
  return form;
}

// Makes the cassette list follow the typed teeth. Teeth matching preset 3 select item 4; a text
// that does not parse, or that matches no preset, selects item 0.
void DriveEditor::ShowCassette() {
  int item = 0;
  if (const auto teeth = ParseTeethList(controls::ToCp1252(parts_.sprockets->text()))) {
    if (const std::optional<std::size_t> cassette = CassetteWithTeeth(*teeth)) {
      item = static_cast<int>(*cassette) + 1;
    }
  }
  parts_.cassette->setCurrentIndex(item);
}

// Sets text and state of the ratios field from the pick. Own ratios can be edited; a preset's are
// read-only but enabled, so they can still be focused and copied; without a unit the field is
// empty and disabled, and Tab passes it by.
void DriveEditor::ShowUnitRatios(UnitParts& unit) {
  const int data = unit.pick->currentData().toInt();
  if (data == kOwnUnit) {
    // Own ratios start from those shown last (a preset's) when none are
    // typed yet.
    if (unit.ownText.isEmpty()) unit.ownText = unit.ratios->text();
    unit.ratios->setText(unit.ownText);
    unit.ratios->setReadOnly(false);
    unit.ratios->setEnabled(true);
  } else if (data == kNoUnit) {
    unit.ratios->clear();
    unit.ratios->setReadOnly(true);
    unit.ratios->setEnabled(false);
  } else {
    const GearUnit preset = PresetUnit(UnitPresets()[static_cast<std::size_t>(data)]);
    unit.ratios->setText(controls::FromCp1252(FormatRatioList(preset.ratios)));
    unit.ratios->setCursorPosition(0);  // the lowest ratios in view
    unit.ratios->setReadOnly(true);
    unit.ratios->setEnabled(true);
  }
}

void DriveEditor::ShowWheelWay(int way) {
  parts_.wheelSize->setCurrentIndex(way);
  // currentWidget() is the new page only after the switch above, so the label's Alt letter is
  // redirected second.
  wheelSizeLabel_->setBuddy(parts_.wheelSize->currentWidget());
}

void DriveEditor::SprocketsEdited() {
  ShowCassette();
  Recheck();
}

void DriveEditor::CassettePicked(int item) {
  // Item 0 leaves the typed teeth alone, while item 3 writes the teeth of preset 2 over them.
  if (item > 0) {
    const CassettePreset& cassette = CassettePresets()[static_cast<std::size_t>(item - 1)];
    parts_.sprockets->setText(controls::FromUtf8(cassette.teeth));
  }
  Recheck();
}

void DriveEditor::UnitPicked(UnitParts& unit) {
  ShowUnitRatios(unit);
  Recheck();
}

void DriveEditor::WheelKindPicked(int item) {
  ShowWheelWay(item);
  Recheck();
}

// Run takes handlers that return nothing, whereas Recheck returns whether the form is right.
void DriveEditor::RecheckCommand() { Recheck(); }

// Reads the whole form again, since one edit can mend or cause a problem elsewhere. The hub's
// warning is asked for only when there are no problems, as only then is the set-up read from the
// form complete.
bool DriveEditor::Recheck() {
  const FormReading reading = ReadSetupForm(Form());
  std::optional<std::string> warning;
  if (reading.problems.empty()) warning = HubLimitWarning(reading.setup);
  parts_.warning->setText(warning ? QStringLiteral("Hinweis: ") + controls::FromUtf8(*warning)
                                  : QString());
  parts_.warning->setVisible(warning.has_value());
  // Before the first refusal a half-typed field brings no message. From then on each recheck shows
  // the first remaining problem, or clears the line when none is left.
  if (refused_) ShowMessage(reading.problems.empty() ? nullptr : &reading.problems.front());
  return reading.problems.empty();
}

QWidget* DriveEditor::FieldWidget(SetupField field) const {
  const Parts& p = parts_;
  switch (field) {
    case SetupField::Name:
      return p.name;
    case SetupField::Chainrings:
      return p.chainrings;
    case SetupField::Sprockets:
      return p.sprockets;
    case SetupField::Hub:
      return p.hub;
    case SetupField::HubRatios:
      return p.hubRatios;
    case SetupField::Gearbox:
      return p.gearbox;
    case SetupField::GearboxRatios:
      return p.gearboxRatios;
    case SetupField::WheelSize:
      // The page shown, not the stack around it, so that focus, selection and description land on
      // the field the user sees.
      return p.wheelSize->currentWidget();
    case SetupField::Cadence:
      return p.cadence;
    case SetupField::CrankLength:
      return p.crankLength;
  }
  return p.name;  // not reached: every field is listed
}

QString DriveEditor::FieldName(SetupField field) const {
  return QString::fromStdString(zapfel::FieldName(field));
}

void DriveEditor::ShowMessage(const FormProblem* problem) {
  // The field with the problem tells it to a screen reader as its
  // description, the others their own again.
  if (describedField_) describedField_->setAccessibleDescription(describedFieldText_);
  describedField_ = nullptr;
  if (!problem) {
    parts_.message->clear();
    parts_.message->hide();
    return;
  }
  const QString text =
      FieldName(problem->field) + QStringLiteral(": ") + controls::FromUtf8(problem->message);
  parts_.message->setText(text);
  parts_.message->show();
  // The widget is remembered, not the SetupField: for the wheel size, FieldWidget may give another
  // page by the time the description is restored.
  describedField_ = FieldWidget(problem->field);
  describedFieldText_ = describedField_->accessibleDescription();
  describedField_->setAccessibleDescription(text);
}

// Turns down a Take or Save and leads the user to the problem. Text fields also get a selection;
// pick lists and spin boxes get just the focus.
void DriveEditor::Refuse(const FormProblem& problem) {
  refused_ = true;
  ShowMessage(&problem);
  QWidget* field = FieldWidget(problem.field);
  field->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    // The field's texts hold one byte per character (Windows-1252).
    if (problem.length > 0) {
      // Because of that, byte offsets serve as character positions: from 3 with length 2 selects
      // the fourth and fifth characters. A problem without a length selects the whole text.
      edit->setSelection(static_cast<int>(problem.from), static_cast<int>(problem.length));
    } else {
      edit->selectAll();
    }
  }
}

void DriveEditor::Take() {
  // A spin box can still show typed digits that it has not taken as its value, for instance when
  // Enter is pressed in it. They are settled here, before Form() reads the values.
  parts_.cadence->interpretText();
  parts_.crankLength->interpretText();
  const FormReading reading = ReadSetupForm(Form());
  // Only the first problem is shown, and the dialog stays open with result_ untouched.
  if (!reading.problems.empty()) return Refuse(reading.problems.front());
  result_ = reading.setup;
  accept();
}

// Writes the set-up to a file and leaves the dialog open. result_ is not touched: what was saved
// reaches the caller as the result only through Take.
void DriveEditor::Save() {
  if (!dialogs_) return;
  parts_.cadence->interpretText();
  parts_.crankLength->interpretText();
  const FormReading reading = ReadSetupForm(Form());
  if (!reading.problems.empty()) return Refuse(reading.problems.front());
  const std::optional<std::string> path = dialogs_->ExecSave(this, fileName_);
  if (!path) return;
  // Writing comes first: if it throws, fileName_ and saved_ keep describing the last save that
  // succeeded. Once set, the new path is also what the next save dialog is given.
  save_(*path, reading.setup);
  fileName_ = *path;
  saved_ = reading.setup;
}

// Calls the base class directly. Cancel itself runs as a command, so commandRunning_ is true here
// and the reject() below would do nothing.
void DriveEditor::Cancel() { QDialog::reject(); }

void DriveEditor::reject() {
  // Escape and the window's close box wait for the dialog a command has
  // open (the desktop's file dialog leaves this one taking keys).
  if (commandRunning_) return;
  QDialog::reject();
}

void DriveEditor::Run(void (DriveEditor::*handler)()) {
  controls::Application::Instance().RunUserEvent([this, handler] { (this->*handler)(); }, this);
}

void DriveEditor::RunCommand(void (DriveEditor::*command)()) {
  controls::Application::Instance().RunCommand(
      [this, command] {
        // The rollback restores the flag on each way out, early returns and exceptions included; a
        // flag left at true would keep Escape and the close box from working.
        const QScopedValueRollback running(commandRunning_, true);
        (this->*command)();
      },
      this);
}

// Gives nullopt unless the user took the set-up, even if a file was saved before cancelling. The
// saved set-up is returned beside the result because the fields may have been edited between
// saving and taking.
std::optional<EditedSetup> EditDriveSetup(QWidget* parent, const DriveSetup& start,
                                          FileDialogService* dialogs, SaveSetupFn save,
                                          const std::string& fileName) {
  DriveEditor editor(parent, start, dialogs, std::move(save), fileName);
  if (controls::Application::Instance().ExecCommandDialog(editor) != QDialog::Accepted) {
    return std::nullopt;
  }
  return EditedSetup{editor.Result(), editor.FileName(), editor.Saved()};
}

}  // namespace zapfel::window
