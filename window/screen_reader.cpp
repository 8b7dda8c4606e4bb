#include "window/screen_reader.h"

#include <QAccessible>
#include <QLineEdit>
#include <QString>

#include "controls/focus_cycle.h"
#include "window/form1.h"

namespace zapfel::window {

using namespace zapfel::controls;

namespace {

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
  const QString count = FromCp1252(teeth).trimmed();
  if (count.isEmpty()) return Place(what, index) + QStringLiteral(" leer");
  return QStringLiteral("%1 mit %2 Zähnen").arg(QString::fromUtf8(what), count);
}

}  // namespace

void MakeReadableByScreenReaders(TForm1& form) {
  TForm1* f = &form;

  // The input grids and the step grids name their cells by place; so do the
  // headers of their columns or rows, which a screen reader says on moving.
  auto chainring = [](int i) { return Place("Kettenblatt", i); };
  auto sprocket = [](int i) { return Place("Ritzel", i); };
  auto chainringStep = [](int i) { return StepPlace("Kettenblatt", i); };
  auto sprocketStep = [](int i) { return StepPlace("Ritzel", i); };
  f->StringGrid3->SetCellNames([=](int col, int) { return chainring(col); });
  f->StringGrid3->SetColumnHeaders(chainring);
  f->StringGrid2->SetCellNames([=](int, int row) { return sprocket(row); });
  f->StringGrid2->SetRowHeaders(sprocket);
  f->StringGrid5->SetCellNames([=](int col, int) { return chainringStep(col); });
  f->StringGrid5->SetColumnHeaders(chainringStep);
  f->StringGrid4->SetCellNames([=](int, int row) { return sprocketStep(row); });
  f->StringGrid4->SetRowHeaders(sprocketStep);
  f->StringGrid7->SetCellNames([](int, int) { return QStringLiteral("gesamt"); });
  f->StringGrid7->SetColumnHeaders([](int) { return QStringLiteral("gesamt"); });

  // The result table: a chainring heads each column, a sprocket each row.
  f->ErgebnisGitter->SetColumnHeaders(
      [f](int col) { return TeethHeader("Kettenblatt", col, f->StringGrid3->Cell(col, 0)); });
  f->ErgebnisGitter->SetRowHeaders(
      [f](int row) { return TeethHeader("Ritzel", row, f->StringGrid2->Cell(0, row)); });

  // F6 leads to the results, which Tab does not reach: the gear table, the
  // chainring steps, the sprocket steps, the total range, and back.
  new FocusCycle(f->Window(),
                 {f->ErgebnisGitter->Widget(), f->StringGrid5->Widget(), f->StringGrid4->Widget(),
                  f->StringGrid7->Widget()},
                 [f] { return static_cast<QWidget*>(f->Edit1->LineEdit()); });

  // After a tyre is picked the wheel size it gave is part of the tyre list's
  // description, which a screen reader reads out where the focus is; any
  // later change of the wheel size takes it out again, so it is never stale.
  const QString hint = f->ComboBox1->AccessibleDescription();
  f->ComboBox1->AfterPick = [f, hint] {
    if (!QAccessible::isActive()) return;
    const QString kind =
        f->RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Umfang") : QStringLiteral("Radius");
    f->ComboBox1->SetAccessibleDescription(
        QStringLiteral("%1 %2 mm. %3").arg(kind, FromCp1252(f->Edit2->Text()), hint));
    f->ComboBox1->AnnounceAgain();
  };
  const Handler edit2Change = f->Edit2->OnChange;
  f->Edit2->OnChange = [f, hint, edit2Change] {
    RunNested(edit2Change);
    if (f->ComboBox1->AccessibleDescription() != hint) {
      f->ComboBox1->SetAccessibleDescription(hint);
    }
  };
}

}  // namespace zapfel::window
