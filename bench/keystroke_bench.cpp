// The cost of one keystroke in the wheel-size field with a full 4 x 9 gear
// table (the arithmetic alone: zapfel_arithmetic_bench), with the gear
// overview closed, open, and open with three compared set-ups beyond the main
// window's 4 x 9 (a 1 x 13, a Rohloff hub and an Alfine hub behind a 1 x 12).
//
// Run with QT_QPA_PLATFORM=offscreen (set here when nothing else is asked).
// Each benchmark repeats a few times and reports the median.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/application.h"
#include "controls/fonts.h"
#include "core/drive_presets.h"
#include "files/setup_file.h"
#include "print/qt_printer_service.h"
#include "window/file_dialogs.h"
#include "window/form1.h"
#include "window/gear_overview.h"

namespace {

using zapfel::window::TForm1;

constexpr int kRepetitions = 10;

const char* const kChainrings[] = {"52", "42", "32", "22"};
const char* const kSprockets[] = {"11", "12", "13", "14", "15", "17", "19", "21", "24"};

// Any error box during a run means the set-up is wrong.
class FailingErrorBox : public zapfel::controls::ErrorBox {
 public:
  void Show(QWidget*, const QString&, const QString& message) override {
    std::fprintf(stderr, "unexpected error box: %s\n", qPrintable(message));
    std::abort();
  }
};

// The file dialogs, answered without a window: "Vergleichen mit…" takes the
// paths queued here one by one; every other dialog is cancelled.
class QueuedDialogs : public zapfel::window::FileDialogService {
 public:
  std::optional<std::string> ExecOpen(QWidget*) override {
    if (openAnswers.empty()) return std::nullopt;
    std::string path = openAnswers.front();
    openAnswers.pop_front();
    return path;
  }
  std::optional<std::string> ExecSave(QWidget*, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> ExecExport(QWidget*, const std::string&) override {
    return std::nullopt;
  }

  std::deque<std::string> openAnswers;
};

// The window, shown, with four chainrings and nine sprockets and the table computed.
struct FullTable {
  FullTable() {
    zapfel::controls::Application::Instance().SetErrorBox(&errorBox);
    form.Show();
    for (int c = 0; c < 4; ++c) form.StringGrid3->SetCell(c, 0, kChainrings[c]);
    for (int r = 0; r < 9; ++r) form.StringGrid2->SetCell(0, r, kSprockets[r]);
    form.ShowGearTable();
    QCoreApplication::processEvents();
    if (form.DataSet().ChainringCount != 4 || form.DataSet().SprocketCount != 9 ||
        form.ErgebnisGitter->Cell(3, 8).empty()) {
      std::fprintf(stderr, "the gear table is not full\n");
      std::abort();
    }
    edit = form.Edit2->LineEdit();
    edit->setFocus();
    edit->end(false);
  }
  ~FullTable() { zapfel::controls::Application::Instance().SetErrorBox(nullptr); }

  // One real keystroke: Backspace and a digit alternate, so the field reads
  // "335", "33", "336", "33", "335", ... and every keystroke recomputes the
  // full table from a new radius.
  void Keystroke(std::int64_t i) {
    switch (i % 4) {
      case 0:
      case 2:
        QTest::keyClick(edit, Qt::Key_Backspace);
        break;
      case 1:
        QTest::keyClick(edit, '6');
        break;
      default:
        QTest::keyClick(edit, '5');
        break;
    }
  }

  FailingErrorBox errorBox;
  QueuedDialogs dialogs;
  zapfel::print::QtPrinterService printer{zapfel::controls::SansSerifFont()};
  TForm1 form{{&dialogs, &printer, &printer}};
  QLineEdit* edit = nullptr;
};

void CheckRadiusFollows(FullTable& t) {
  const std::int32_t before = t.form.DataSet().WheelRadius;
  t.Keystroke(0);
  const std::int32_t after = t.form.DataSet().WheelRadius;
  t.Keystroke(3);
  if (before == after || t.form.DataSet().WheelRadius != before) {
    std::fprintf(stderr, "a keystroke in Edit2 did not reach the data set\n");
    std::abort();
  }
}

// One keystroke in Edit2: the key event, Edit2Change, the recomputation of
// the steps and the 36 gears, and the cell writes (which schedule a repaint).
void BM_Edit2Keystroke(benchmark::State& state) {
  FullTable t;
  CheckRadiusFollows(t);
  std::int64_t i = 0;
  for (auto _ : state) t.Keystroke(i++);
  // Leave no repaint pending for the next benchmark.
  QCoreApplication::processEvents();
}
BENCHMARK(BM_Edit2Keystroke)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The same keystroke followed by the repaint it sets off (offscreen).
void BM_Edit2KeystrokeAndRepaint(benchmark::State& state) {
  FullTable t;
  std::int64_t i = 0;
  for (auto _ : state) {
    t.Keystroke(i++);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_Edit2KeystrokeAndRepaint)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The code write of Edit2's text: the same handler chain without the key event.
void BM_Edit2SetText(benchmark::State& state) {
  FullTable t;
  const std::string texts[] = {"336", "335"};
  std::int64_t i = 0;
  for (auto _ : state) t.form.Edit2->SetText(texts[i++ & 1]);
  QCoreApplication::processEvents();
}
BENCHMARK(BM_Edit2SetText)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// ShowGearTable alone: reading the grids, steps, 36 gears, cell writes.
void BM_ShowGearTable(benchmark::State& state) {
  FullTable t;
  for (auto _ : state) t.form.ShowGearTable();
  QCoreApplication::processEvents();
}
BENCHMARK(BM_ShowGearTable)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// The window with the gear overview open beside it, its chart drawn.
struct FullTableWithOverview : FullTable {
  FullTableWithOverview() {
    form.ShowGearOverview();
    QCoreApplication::processEvents();
    overview = form.Overview();
    const zapfel::ChartModel* model = overview ? overview->TestParts().model : nullptr;
    if (!overview || !overview->isVisible() || model->setups.empty() ||
        !model->setups.front().complete || model->setups.front().gears.size() != 36) {
      std::fprintf(stderr, "the overview does not chart the full table\n");
      std::abort();
    }
    edit->setFocus();
  }

  zapfel::window::GearOverview* overview = nullptr;
};

// A cassette's teeth and a hub by their preset names; the set-up is wrong
// without them.
[[noreturn]] void NoPreset(std::string_view name) {
  std::fprintf(stderr, "no preset %.*s\n", static_cast<int>(name.size()), name.data());
  std::abort();
}
std::vector<std::int32_t> CassetteTeeth(std::string_view name) {
  for (const zapfel::CassettePreset& preset : zapfel::CassettePresets()) {
    if (preset.name == name) return zapfel::PresetTeeth(preset);
  }
  NoPreset(name);
}
zapfel::GearUnit Hub(std::string_view name) {
  std::optional<zapfel::GearUnit> hub = zapfel::UnitPresetNamed(name);
  if (!hub) NoPreset(name);
  return *hub;
}

// The compared set-ups: whole data set files, as a rider compares them.
std::vector<zapfel::DriveSetup> ComparedSetups() {
  zapfel::DriveSetup thirteen;
  thirteen.name = "Gravel 1 x 13";
  thirteen.chainrings = {40};
  thirteen.sprockets = CassetteTeeth("Campagnolo Ekar 9-42, 13-fach");
  thirteen.wheel = zapfel::WheelFromEtrto(40, 622);

  zapfel::DriveSetup rohloff;
  rohloff.name = "Reiserad Rohloff";
  rohloff.chainrings = {40};
  rohloff.sprockets = {16};
  rohloff.hub = Hub("Rohloff Speedhub 500/14");
  rohloff.wheel = zapfel::WheelFromCircumference(2150);

  zapfel::DriveSetup alfine;
  alfine.name = "Alfine hinter 1 x 12";
  alfine.chainrings = {32};
  alfine.sprockets = CassetteTeeth("SRAM Eagle 10-52, 12-fach");
  alfine.hub = Hub("Shimano Alfine 11");
  return {thirteen, rohloff, alfine};
}

// The window with the overview open and the three set-ups compared in it,
// each read from its file through "Vergleichen mit…".
struct FullTableWithCompared : FullTableWithOverview {
  FullTableWithCompared() {
    const std::vector<zapfel::DriveSetup> setups = ComparedSetups();
    for (std::size_t i = 0; i < setups.size(); ++i) {
      const std::string path =
          folder.filePath(QStringLiteral("vergleich%1.zpf").arg(i)).toStdString();
      zapfel::files::WriteSetupFile(path, setups[i]);
      dialogs.openAnswers.push_back(path);
      overview->CompareWith();
    }
    QCoreApplication::processEvents();
    const zapfel::ChartModel& model = *overview->TestParts().model;
    const std::size_t gears[] = {36, 13, 14, 12 * 11};
    bool whole = model.setups.size() == std::size(gears);
    for (std::size_t i = 0; whole && i < model.setups.size(); ++i) {
      whole = model.setups[i].complete && model.setups[i].gears.size() == gears[i];
    }
    if (!whole) {
      std::fprintf(stderr, "the overview does not chart the three compared set-ups whole\n");
      std::abort();
    }
    edit->setFocus();
  }

  QTemporaryDir folder;
};

// One keystroke in Edit2 with the overview open (Window: FullTableWithOverview,
// or FullTableWithCompared with the three set-ups beside the window's): the
// table as above, then the chart model of every set-up, the overview's
// tables, and the chart painted at once (repaint() paints before it
// returns).
template <typename Window>
void BM_KeystrokeWithChart(benchmark::State& state) {
  Window t;
  CheckRadiusFollows(t);
  std::int64_t i = 0;
  for (auto _ : state) {
    t.Keystroke(i++);
    t.overview->TestParts().chartView->repaint();
  }
  QCoreApplication::processEvents();
}

// The same followed by every repaint it sets off in both windows (offscreen).
template <typename Window>
void BM_KeystrokeAndEveryRepaint(benchmark::State& state) {
  Window t;
  std::int64_t i = 0;
  for (auto _ : state) {
    t.Keystroke(i++);
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_KeystrokeWithChart<FullTableWithOverview>)
    ->Name("BM_Edit2KeystrokeWithOverview")
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeystrokeAndEveryRepaint<FullTableWithOverview>)
    ->Name("BM_Edit2KeystrokeAndRepaintWithOverview")
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeystrokeWithChart<FullTableWithCompared>)
    ->Name("BM_Edit2KeystrokeWithCompared")
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeystrokeAndEveryRepaint<FullTableWithCompared>)
    ->Name("BM_Edit2KeystrokeAndRepaintWithCompared")
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
