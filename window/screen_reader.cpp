// What a screen reader needs of the window beyond the names and descriptions
// of the layout: the places of the grid cells, the chainrings and sprockets as
// the result table's headers, F6 as the keyboard's way to the results, and the
// wheel size after a tyre is picked. Nothing of it shows on the screen.
#include <QAccessible>
#include <QLineEdit>
#include <QString>

#include "controls/focus_cycle.h"
#include "window/form1.h"
#include "window/layout.h"

namespace zapfel::window {

namespace {

// The words a cell's place is read with. A sprocket is read as "Ritzel", the
// word every rider knows, although the window's texts, its controls' names
// and the messages say "Zapfel", this program's own word for it: a place is
// read aloud to people who hear it without the window's pictures and labels
// around it.
constexpr const char* kChainring = "Kettenblatt";
constexpr const char* kSprocket = "Ritzel";

// "Kettenblatt 2", the place of an input cell (counted from 1).
QString Place(const char* what, int index) {
  return QStringLiteral("%1 %2").arg(QString::fromUtf8(what)).arg(index + 1);
}

// "Sprung Ritzel 1 zu 2", the place of a step between two neighbours.
QString StepPlace(const char* what, int index) {
  return QStringLiteral("Sprung %1 %2 zu %3")
      .arg(QString::fromUtf8(what))
      .arg(index + 1)
      .arg(index + 2);
}

// A result column's or row's header: "Kettenblatt mit 52 Zähnen", or
// "Kettenblatt 3 leer" while its tooth cell is empty.
QString TeethHeader(const char* what, int index, const std::string& teeth) {
  const QString count = controls::FromCp1252(teeth).trimmed();
  if (count.isEmpty()) return Place(what, index) + QStringLiteral(" leer");
  return QStringLiteral("%1 mit %2 Zähnen").arg(QString::fromUtf8(what), count);
}

// The tyre list's description as the layout gives it, without a wheel size.
QString TireListHint() { return controls::FromUtf8(LayoutOf("ComboBox1").hint); }

}  // namespace

// Called once, when the window's handlers are wired.
void TForm1::MakeReadableByScreenReaders() {
  NameGridCells();
  LeadF6ToTheResults();
  TellWheelSizeAfterTirePick();
}

// The input grids and the step grids name their cells by place; so do the
// headers of their columns or rows, which a screen reader says on moving. In
// the result table a chainring heads each column, a sprocket each row.
void TForm1::NameGridCells() {
  const auto chainring = [](int i) { return Place(kChainring, i); };
  const auto sprocket = [](int i) { return Place(kSprocket, i); };
  const auto chainringStep = [](int i) { return StepPlace(kChainring, i); };
  const auto sprocketStep = [](int i) { return StepPlace(kSprocket, i); };
  StringGrid3->SetCellNames([=](int col, int) { return chainring(col); });
  StringGrid3->SetColumnHeaders(chainring);
  StringGrid2->SetCellNames([=](int, int row) { return sprocket(row); });
  StringGrid2->SetRowHeaders(sprocket);
  StringGrid5->SetCellNames([=](int col, int) { return chainringStep(col); });
  StringGrid5->SetColumnHeaders(chainringStep);
  StringGrid4->SetCellNames([=](int, int row) { return sprocketStep(row); });
  StringGrid4->SetRowHeaders(sprocketStep);
  StringGrid7->SetCellNames([](int, int) { return QStringLiteral("gesamt"); });
  StringGrid7->SetColumnHeaders([](int) { return QStringLiteral("gesamt"); });

  ErgebnisGitter->SetColumnHeaders(
      [this](int col) { return TeethHeader(kChainring, col, StringGrid3->Cell(col, 0)); });
  ErgebnisGitter->SetRowHeaders(
      [this](int row) { return TeethHeader(kSprocket, row, StringGrid2->Cell(0, row)); });
}

// F6 leads to the results, which Tab does not reach: the gear table, the
// chainring steps, the sprocket steps, the total range, and back.
void TForm1::LeadF6ToTheResults() {
  new controls::FocusCycle(window_,
                           {ErgebnisGitter->Widget(), StringGrid5->Widget(), StringGrid4->Widget(),
                            StringGrid7->Widget()},
                           [this] { return static_cast<QWidget*>(Edit1->LineEdit()); });
}

// After a tyre is picked the wheel size it gave is part of the tyre list's
// description, which a screen reader reads out where the focus is; any later
// change of the wheel size takes it out again (WithTireDescriptionReset), so
// it is never stale.
void TForm1::TellWheelSizeAfterTirePick() {
  ComboBox1->AfterPick = [this] {
    if (!QAccessible::isActive()) return;
    const QString kind = ChosenWheelSizeKind() == WheelSizeKind::Circumference
                             ? QStringLiteral("Umfang")
                             : QStringLiteral("Radius");
    ComboBox1->SetAccessibleDescription(
        QStringLiteral("%1 %2 mm. %3")
            .arg(kind, controls::FromCp1252(Edit2->Text()), TireListHint()));
    ComboBox1->AnnounceAgain();
  };
}

controls::Handler TForm1::WithTireDescriptionReset(controls::Handler edit2Change) {
  return [this, edit2Change = std::move(edit2Change)] {
    controls::RunNested(edit2Change);
    const QString hint = TireListHint();
    if (ComboBox1->AccessibleDescription() != hint) ComboBox1->SetAccessibleDescription(hint);
  };
}

}  // namespace zapfel::window
