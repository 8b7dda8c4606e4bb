// The gear overview's model, without a window: where each gear of one or
// more set-ups lies on a logarithmic axis of the shown quantity, which gears
// are near-duplicates or crossed, the shift sequence, the summary of each
// set-up, and the axis ticks. The values and their digits are the main
// window's (ComputeGearValues, GearCellText); the steps and the summary are
// computed in the program's extended arithmetic, so every text is the same on
// every machine. Only the positions along the axis (drawing, never shown as
// text) use double logarithms.
//
// Texts are UTF-8. Numbers are written as the main window writes them, with a
// decimal point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/gear_data_set.h"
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

// The quantity the chart shows while the main window shows `shown`: the same
// one, development when none is chosen.
DisplayMode ChartQuantity(DisplayMode shown);

// Whether speed bands can be drawn for `quantity`: only for speeds.
inline bool SpeedBandOffered(DisplayMode quantity) { return quantity == DisplayMode::Speed; }

struct ChartOptions {
  // Ratio, Development or Speed (None counts as Development).
  DisplayMode quantity = kDisplayModeAfterLoad;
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

// One set-up to chart: a data set as the window holds it (tooth lists as
// read, wheel circumference, cadence; its display flags are not used) and
// the name its legend shows.
struct ChartInput {
  GearDataSet data;
  std::string name;
};

struct ChartGear {
  int chainring = 0;  // 1 .. ChainringCount, 1 the largest
  int sprocket = 0;   // 1 .. SprocketCount, 1 the smallest
  std::int32_t chainringTeeth = 0;
  std::int32_t sprocketTeeth = 0;
  Real48 value;         // the gear's value of the quantity, as the data set keeps it
  std::string text;     // the main window's digits of it, without padding ("9.12")
  double position = 0;  // where it lies on the axis: 0 the axis' low end, 1 its high end
  bool nearDuplicate = false;
  // Crossed: the chain runs across more than two thirds of the widest
  // sideways run, i.e. |(i - 1)(m - 1) - (j - 1)(n - 1)| * 3 > 2 (n - 1)(m - 1)
  // for chainring i of n and sprocket j of m. So the largest chainring
  // crosses with the largest third of the sprockets, the smallest with the
  // smallest third; a middle ring of three, a single ring or a single sprocket
  // never does.
  bool crossed = false;
  // The speed band (only when drawn): the speeds at the low and high cadence,
  // their positions on the axis and their digits ("17.3", "34.6").
  bool hasBand = false;
  double bandLowPosition = 0;
  double bandHighPosition = 0;
  std::string bandLowText;
  std::string bandHighText;
};

// One line of the shift sequence.
struct ChartSequenceRow {
  int rank = 0;           // 1 the lowest gear
  int gear = 0;           // index into ChartSetup::gears
  std::string gearText;   // "34 × 28": chainring × sprocket teeth
  std::string valueText;  // the main window's digits ("2.56")
  // The step to the next gear in percent, one decimal ("4.8"); "" for the
  // last gear.
  std::string stepText;
  // The flags: kNearDuplicateFlag, kCrossedFlag, joined by ", "; "" for none.
  std::string flagsText;
};

struct ChartSummary {
  std::string lowest;       // "1.21 (34 × 28)"
  std::string highest;      // "5.00 (50 × 11)"
  std::string totalRange;   // the main window's total range without padding or unit ("429")
  int gears = 0;            // number of gears
  int distinct = 0;         // gears once near-duplicates are merged (see ComputeGearChart)
  std::string meanStep;     // one decimal, "" with fewer than two distinct gears
  std::string largestStep;  // one decimal, "" with fewer than two gears
};

struct ChartSetup {
  std::string name;
  // False when the set-up cannot be charted; `missing` then says why.
  bool complete = false;
  // "keine Zapfel", "kein Radumfang über 0 mm", ... (MissingForTable), or
  // "Kettenblätter mit 0 oder weniger Zähnen" (no logarithm of such values;
  // "Zapfel mit 0 oder weniger Zähnen" likewise for a data set not read
  // through ReadSprocketCells), or the message of an arithmetic fault; ""
  // when complete.
  std::string missing;
  std::vector<std::int32_t> chainrings;  // the row labels, largest first
  std::vector<std::int32_t> sprockets;
  std::int32_t cadence = 0;
  // Every gear, chainring by chainring, each with its sprockets in order.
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
  DisplayMode quantity = kDisplayModeAfterLoad;
  // "Übersetzung", "Entfaltung in m", "Tempo in km/h" (DisplayModeName).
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
// (equal gears always are). In the sequence (sorted by value, then chainring,
// then sprocket) a step above nearPercent starts a new distinct gear; the mean
// step is the mean of those steps, the largest step the largest of all steps.
ChartModel ComputeGearChart(const std::vector<ChartInput>& inputs, const ChartOptions& options);

// The shift sequence's header: "Rang", "Gang", the axis title, "Stufe in %",
// "Merkmale".
std::vector<std::string> SequenceHeader(const ChartModel& model);

// The shift sequence of a set-up as rows for the export forms
// (table_export.h): a header "Rang", "Gang", the axis title, "Stufe in %",
// "Merkmale", then one row per gear.
TableRows SequenceRows(const ChartModel& model, const ChartSetup& setup);

// The summary side by side: a header "" then each set-up's name; then the
// rows "Kleinster Gang", "Größter Gang", "Gesamtbereich in %", "Gänge",
// "Verschiedene Gänge", "Mittlere Stufe in %", "Größte Stufe in %". An
// incomplete set-up's column holds its reason in the first row.
TableRows SummaryRows(const ChartModel& model);

// The chart in words, for a screen reader: the quantity and its axis, then
// each set-up by name with its number of gears and its lowest and highest
// gear (or what it is missing), and where the single values are read. For
// example "Entfaltung in m auf einer logarithmischen Achse, eine Zeile je
// Kettenblatt. tour.zpf: 21 Gänge von 2.23 (28 × 28) bis 8.42 (48 × 12).
// Die einzelnen Gänge stehen in der Schaltfolge."
std::string ChartDescription(const ChartModel& model);

}  // namespace zapfel
