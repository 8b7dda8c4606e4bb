// The gear overview's model, without a window: where each gear of one or
// more set-ups lies on a logarithmic axis of the shown quantity, which rows
// the chart draws and how they are labelled, which gears are near-duplicates
// or crossed, the shift sequence, the summary of each set-up, and the axis
// ticks. Every value and its digits come from the set-up model
// (ComputeSetupGears, QuantityText), so a set-up converted from the main
// window's data set shows the main window's digits; the steps and the summary
// are computed in the program's extended arithmetic, so every text is the same
// on every machine. Only the positions along the axis (drawing, never shown
// as text) use double logarithms.
//
// Texts are UTF-8. Numbers are written as the main window writes them, with a
// decimal point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"
#include "core/gear_data_set.h"
#include "core/german_text.h"
#include "core/number_forms.h"
#include "core/table_export.h"

namespace zapfel {

// The overview's window title, and the start of its chart files' titles,
// which name the set-ups after it.
inline constexpr const char* kOverviewTitle = "Zapfel - Gangübersicht";

// The overview compares the main window's set-up with up to this many files.
inline constexpr int kMaxComparedSetups = 3;

inline constexpr int kDefaultNearPercent = 3;
inline constexpr int kMaxNearPercent = 20;
inline constexpr int kDefaultBandLowCadence = 60;
inline constexpr int kDefaultBandHighCadence = 120;

// The flags' texts in the shift sequence, joined by ", " in this order.
inline constexpr const char* kNearDuplicateFlag = "fast doppelt";
inline constexpr const char* kCrossedFlag = "gekreuzt";

// What the sequence and the summary write for the gears of a stepless hub or
// gearbox, which has no steps to count.
inline constexpr const char* kSteplessText = "stufenlos";

// What the commands without a window write before what a set-up lacks
// ("unvollständiger Datensatz: keine Zapfel").
inline constexpr const char* kIncompleteText = "unvollständiger Datensatz: ";

// The quantity the chart shows while the main window shows `shown`: the same
// one, development when none is chosen (kDisplayModeAfterLoad).
Quantity ChartQuantity(DisplayMode shown);

// Whether speed bands can be drawn for `quantity`: only for speeds.
inline bool SpeedBandOffered(Quantity quantity) { return quantity == Quantity::Speed; }

struct ChartOptions {
  Quantity quantity = Quantity::Development;
  // Two gears of a set-up whose step (see ComputeGearChart) is at most this
  // many percent are near-duplicates; 0 .. kMaxNearPercent (values outside
  // are limited to it). With 0 only equal gears are.
  int nearPercent = kDefaultNearPercent;
  // The speed band: for each gear the speeds from the low to the high
  // cadence (per minute). Only drawn when the quantity is Speed; the
  // cadences are limited to kMinCadence .. kMaxCadence and put in order.
  bool speedBand = false;
  int bandLowCadence = kDefaultBandLowCadence;
  int bandHighCadence = kDefaultBandHighCadence;
};

// One set-up to chart.
struct ChartInput {
  DriveSetup setup;
  // The name its legend and summary show, UTF-8 (a file's name, say; the
  // set-up's own name is Windows-1252 and not shown by the model).
  std::string name;
  // Why the set-up cannot be charted, set by the caller that knows it; when
  // empty, the model checks the set-up with CheckSetup and takes its first
  // message about a part the quantity needs: the wheel for all but the
  // ratio, the cadence for speed, the crank for gain ratio, everything else
  // always (but see `mainWindow`).
  std::string missing = {};
  // A remark shown with the set-up ("Das Hauptfenster zeigt nur einen Teil
  // davon."); "" for none.
  std::string note = {};
  // The main window's set-up (MainWindowInput): `missing` holds what the
  // window's own rules find missing, and the model charts whatever the window
  // computes instead of holding it to CheckSetup's limits (teeth below 1000,
  // cadence 30 .. 200), which the window does not have. The model then only
  // refuses what it cannot chart in its quantity (no wheel for gear inches,
  // say).
  bool mainWindow = false;
};

// The main window's set-up as a chart input: SetupFromDataSet(data, typed)
// named `name`, with `missing` exactly as the overview has always said it for
// the window's data set in the display mode `shown` (MissingForTable: "keine
// Zapfel", "kein Radumfang über 0 mm", ...; then "Kettenblätter mit 0 oder
// weniger Zähnen" or "Zapfel mit 0 oder weniger Zähnen", which have no
// logarithm).
ChartInput MainWindowInput(const GearDataSet& data, WheelSizeKind typed, DisplayMode shown,
                           std::string name);

// A set-up the main window holds whole (read from a file it loads entire:
// see WindowDataSet), as the chart takes it for `quantity`: judged as the
// window's own set-up (as MainWindowInput judges the window's data set),
// with what it lacks in the window's words for the quantity (for gear inches
// and gain ratio those of development: a wheel), and whatever the window
// computes charted. The set-up's crank length stays, for gain ratio.
ChartInput WindowHeldInput(const DriveSetup& setup, Quantity quantity, std::string name);

// One row of the chart: the gears one lever position of the chainring, the
// gearbox and the hub gives, each a mark along the row.
//
// A row per chainring (largest first), and per gearbox gear beside it; with a
// hub behind more than one sprocket also per hub gear, its marks then the
// sprockets. With a hub behind a single sprocket the row holds the hub's
// gears as its marks. The label names what the row holds, in the order the
// drive runs: "40"; "50 · Nabe 3"; "Getriebe 2 · 34"; "40 × 16" (a single
// sprocket with a hub, whose marks are the hub's gears).
struct ChartRow {
  std::string label;
  int chainring = 0;    // 1 .. chainrings, 1 the largest
  int gearboxGear = 0;  // 0 without gearbox
  int hubGear = 0;      // 0 when the row holds every hub gear, or there is no hub
};

struct ChartGear {
  int chainring = 0;    // 1 .. chainrings, 1 the largest
  int sprocket = 0;     // 1 .. sprockets, 1 the smallest
  int gearboxGear = 0;  // 1 .. the gearbox's gears; 0 without gearbox
  int hubGear = 0;      // 1 .. the hub's gears; 0 without hub
  std::int32_t chainringTeeth = 0;
  std::int32_t sprocketTeeth = 0;
  int row = 0;  // index into ChartSetup::rows
  // The mark's label in its row: the sprocket's teeth ("16"), or the hub
  // gear's number ("3") where the row holds a hub's gears; for a stepless
  // range the sprocket's teeth when there are several, else "".
  std::string markLabel;
  Real48 value;         // the gear's value of the quantity, as the set-up model keeps it
  std::string text;     // its digits, without padding ("9.12")
  double position = 0;  // where it lies on the axis: 0 the axis' low end, 1 its high end
  // A stepless unit makes the gear a range from `value` to `highValue` with
  // no steps inside; otherwise the high end equals the low one.
  bool range = false;
  Real48 highValue;
  std::string highText;
  double highPosition = 0;
  bool nearDuplicate = false;  // never for a range
  // Crossed: the chain runs across more than two thirds of the widest
  // sideways run, i.e. |(i - 1)(m - 1) - (j - 1)(n - 1)| * 3 > 2 (n - 1)(m - 1)
  // for chainring i of n and sprocket j of m. So the largest chainring
  // crosses with the largest third of the sprockets, the smallest with the
  // smallest third; a middle ring of three, a single ring or a single sprocket
  // never does. Hub and gearbox gears do not change it.
  bool crossed = false;
  // The speed band (only when drawn): the speeds at the low and high cadence
  // (of a range: its low end at the low cadence, its high end at the high
  // one), their positions on the axis and their digits ("17.3", "34.6").
  bool hasBand = false;
  double bandLowPosition = 0;
  double bandHighPosition = 0;
  std::string bandLowText;
  std::string bandHighText;
};

// One line of the shift sequence.
struct ChartSequenceRow {
  int rank = 0;  // 1 the lowest gear
  int gear = 0;  // index into ChartSetup::gears
  // The gear's lever positions: "34 × 28" (chainring × sprocket teeth) for a
  // set-up without hub and gearbox; "40 × 16, Nabe 3", "Getriebe 2, 34 × 28",
  // "40 × 16, Nabe stufenlos", "Getriebe stufenlos, 34 × 28" otherwise.
  std::string gearText;
  // The digits ("2.56"); a range's two ends, "2.71–8.38".
  std::string valueText;
  // The step to the next gear in percent, one decimal ("4.8"); "" for the
  // last gear and for ranges.
  std::string stepText;
  // The flags: kNearDuplicateFlag, kCrossedFlag, joined by ", "; "" for none.
  std::string flagsText;
};

struct ChartSummary {
  std::string lowest;   // "1.21 (34 × 28)"; of ranges the lowest low end
  std::string highest;  // "5.00 (50 × 11)"; of ranges the highest high end
  // The range from the lowest to the highest gear in percent, with the main
  // window's total range's digits ("429"; without hub and gearbox its very
  // value).
  std::string totalRange;
  int gears = 0;            // number of gears (of ranges)
  int distinct = 0;         // gears once near-duplicates are merged (see ComputeGearChart)
  std::string meanStep;     // one decimal, "" with fewer than two distinct gears
  std::string largestStep;  // one decimal, "" with fewer than two gears
  // The hub's and the gearbox's own range, from its lowest to its highest
  // ratio, in percent with the same digits ("527" for a Rohloff hub); "" for
  // none.
  std::string hubRange;
  std::string gearboxRange;
  // The gears are ranges of a stepless unit: no steps, and the gear counts
  // read kSteplessText.
  bool stepless = false;
};

struct ChartSetup {
  std::string name;
  // False when the set-up cannot be charted; `missing` then says why.
  bool complete = false;
  // The input's `missing`, or CheckSetup's first message the quantity
  // concerns, or what the
  // quantity needs and the set-up lacks, or the message of an arithmetic
  // fault; "" when complete.
  std::string missing;
  // The hub's limit warning (HubLimitWarning), "" for none; it never stops
  // the chart.
  std::string warning;
  std::string note;                      // the input's note
  std::vector<std::int32_t> chainrings;  // largest first
  std::vector<std::int32_t> sprockets;   // smallest first
  bool hasHub = false;
  bool hasGearbox = false;
  std::int32_t cadence = 0;
  // The chart's rows, in the order drawn (see ChartRow).
  std::vector<ChartRow> rows;
  // Every gear, in the set-up model's order: chainring, gearbox gear, hub
  // gear, sprocket.
  std::vector<ChartGear> gears;
  std::vector<ChartSequenceRow> sequence;
  ChartSummary summary;
};

struct AxisTick {
  double value = 0;
  double position = 0;  // 0 .. 1 along the axis
  std::string label;    // the value's shortest decimal text ("0.8", "1", "1.5", "20")
};

struct ChartModel {
  Quantity quantity = Quantity::Development;
  // The quantity's name (QuantityInfo): "Übersetzung", "Entfaltung in m",
  // "Tempo in km/h", "Zoll", "Gain Ratio".
  std::string axisTitle;
  // The axis runs from `low` to `high` (both above 0): every charted value
  // and band end lies inside, with some room on both sides.
  double low = 1;
  double high = 10;
  std::vector<AxisTick> ticks;  // ascending, inside the axis
  bool speedBand = false;       // the gears carry their bands
  int bandLowCadence = 0;
  int bandHighCadence = 0;
  int nearPercent = kDefaultNearPercent;
  // setups[0] is the main window's, then the compared ones in the order added.
  std::vector<ChartSetup> setups;

  // True when at least one set-up is complete (there is something to draw).
  bool AnyComplete() const;
};

// The model of the inputs. Never throws: a set-up that cannot be charted is
// marked incomplete with the reason.
//
// The step between two gears a <= b is PercentStep(b, a) (gear_math.h), as the
// main window's steps are formed. A gear is a near-duplicate
// when another gear of its set-up lies within nearPercent of it by that step
// (equal gears always are). In the sequence (sorted by value, equal values in
// the set-up model's order: chainring, gearbox gear, hub gear, sprocket) a
// step above nearPercent starts a new distinct gear; the mean step is the mean
// of those steps, the largest step the largest of all steps. The ranges of a
// stepless unit are sorted by their low ends and have no steps.
ChartModel ComputeGearChart(const std::vector<ChartInput>& inputs, const ChartOptions& options);

// The shift sequence's header: "Rang", "Gang", the axis title, "Stufe in %",
// "Merkmale".
std::vector<std::string> SequenceHeader(const ChartModel& model);

// The shift sequence of a set-up as rows for the export forms
// (table_export.h): a header "Rang", "Gang", the axis title, "Stufe in %",
// "Merkmale", then one row per gear.
TableRows SequenceRows(const ChartModel& model, const ChartSetup& setup);

// The summary side by side: a header "" then each set-up's name; then the
// rows "Kleinster Gang", "Größter Gang", "Gesamtbereich in %", "Bereich der
// Nabe in %" (only when a set-up has a hub), "Bereich des Getriebes in %"
// (only when one has a gearbox), "Gänge", "Verschiedene Gänge", "Mittlere
// Stufe in %", "Größte Stufe in %". An incomplete set-up's column holds its
// reason in the first row; a stepless set-up's gear counts read
// kSteplessText.
TableRows SummaryRows(const ChartModel& model);

// The chart in words, for a screen reader: the quantity and its axis and what
// a row holds, then each set-up by name with its number of gears and its
// lowest and highest gear (or what it is missing), its note and its hub
// warning, and where the single values are read. For
// example "Entfaltung in m auf einer logarithmischen Achse, eine Zeile je
// Kettenblatt. tour.zpf: 21 Gänge von 2.23 (28 × 28) bis 8.42 (48 × 12).
// Die einzelnen Gänge stehen in der Schaltfolge."
std::string ChartDescription(const ChartModel& model);

}  // namespace zapfel
