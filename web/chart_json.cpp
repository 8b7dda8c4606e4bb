// The page's results as JSON.
#include "web/chart_json.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/table_export.h"

namespace zapfel::web {

namespace {

// Places along the axis are drawn, never shown: six digits place a mark to a
// millionth of the chart's width.
constexpr int kPositionDigits = 6;

// Writes one value, an array of string arrays, so inside an object the caller must have written
// its key just before.
void WriteRows(JsonWriter& out, const TableRows& rows) {
  out.BeginArray();
  for (const std::vector<std::string>& row : rows) out.Strings(row);
  out.EndArray();
}

// A gear as the chart draws it: "row,position,flags,high,label;" with flags
// 1 for a near-duplicate, 2 for a crossed chain, 4 for a stepless range
// (high is where it ends, empty otherwise), label the mark's label. One text
// per set-up: short to send, and equal exactly when the marks are.
void AppendMark(std::string& marks, const ChartGear& gear) {
  // Six significant digits with sign, point and exponent take at most 13 characters, as in
  // -1.23457e-308.
  char number[32];
  marks += std::to_string(gear.row) + ',';
  std::snprintf(number, sizeof number, "%.*g", kPositionDigits, gear.position);
  marks += number;
  // Each flag has a bit of its own, so they combine: a crossed near-duplicate gives 1 + 2 = 3.
  const int flags = (gear.nearDuplicate ? 1 : 0) | (gear.crossed ? 2 : 0) | (gear.range ? 4 : 0);
  marks += ',' + std::to_string(flags) + ',';
  if (gear.range) {
    std::snprintf(number, sizeof number, "%.*g", kPositionDigits, gear.highPosition);
    marks += number;
  }
  // This comma is written with or without a high place, so the label stays the fifth field: row 0
  // at 0.5, a near-duplicate labelled "A", gives "0,0.5,1,,A;".
  marks += ',' + gear.markLabel + ';';
}

// What the legend says of a set-up: its name, and why it has no marks.
std::string LegendText(const ChartSetup& setup) {
  if (setup.complete) return setup.name;
  const std::string why = "kein Diagramm: " + setup.missing;
  return setup.name.empty() ? why : setup.name + " – " + why;
}

// The same keys are written whether or not the set-up is complete, so a reader need not test for
// their presence.
void WriteChartSetup(JsonWriter& out, const ChartSetup& setup) {
  out.BeginObject();
  out.Key("name").Value(setup.name);
  out.Key("legend").Value(LegendText(setup));
  out.Key("complete").Value(setup.complete);
  out.Key("missing").Value(setup.missing);
  out.Key("warning").Value(setup.warning);
  out.Key("note").Value(setup.note);
  out.Key("rows").BeginArray();
  for (const ChartRow& row : setup.rows) out.Value(row.label);
  out.EndArray();
  std::string marks;
  for (const ChartGear& gear : setup.gears) AppendMark(marks, gear);
  out.Key("marks").Value(marks);
  out.EndObject();
}

}  // namespace

// Writes the table as one object. An empty `missing` in the grid is what marks it complete; the
// keys are the same either way, and only the texts differ.
void WriteTable(JsonWriter& out, const GearGrid& grid, const std::string& name, bool setupName) {
  const bool complete = grid.missing.empty();
  // Drops cells that are blank after trimming, so a step line can end up with fewer cells than the
  // grid's line has.
  const auto trimmed = [](const std::vector<std::string>& texts) {
    std::vector<std::string> kept;
    for (const std::string& text : texts) {
      if (!Trimmed(text).empty()) kept.push_back(Trimmed(text));
    }
    return kept;
  };
  out.BeginObject();
  out.Key("name").Value(name);
  out.Key("complete").Value(complete);
  // A fault's message stands by itself; other reasons get kIncompleteText in front. For a complete
  // grid this is the empty text.
  out.Key("missing").Value(complete || grid.fault ? grid.missing : kIncompleteText + grid.missing);
  out.Key("warning").Value(grid.warning);
  // Skips the heading line holding the set-up's name, which is already sent as "name". The test
  // for an empty heading keeps the iterator from passing the end.
  const auto heading = grid.heading.begin() + (setupName && !grid.heading.empty() ? 1 : 0);
  out.Key("lines").Strings(std::vector<std::string>(heading, grid.heading.end()));
  out.Key("chainrings").Strings(grid.chainringHeader);
  out.Key("gearboxGears").Strings(grid.gearboxHeader);
  out.Key("hubGears").Strings(grid.hubLabels);
  out.Key("sprockets").Strings(grid.sprocketLabels);
  // Unlike the step cells, blank cells are kept here as empty texts: dropping one would shift the
  // rest of its row to the wrong columns.
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : grid.cells) {
    cells.emplace_back();
    for (const std::string& cell : row) cells.back().push_back(Trimmed(cell));
  }
  out.Key("cells");
  WriteRows(out, cells);
  out.Key("steps").BeginArray();
  for (const GearGridLine& line : grid.lines) {
    std::string label = line.label;
    if (label.ends_with(':')) label.pop_back();
    out.BeginObject().Key("label").Value(label).Key("cells").Strings(trimmed(line.cells));
    out.EndObject();
  }
  out.EndArray();
  // Made from the grid itself, not from the trimmed cells above, and left empty when the table is
  // incomplete.
  out.Key("csv").Value(complete ? CommaSeparated(GearGridRows(grid)) : "");
  out.EndObject();
}

void WriteChart(JsonWriter& out, const ChartModel& model) {
  out.BeginObject();
  out.Key("quantity").Value(QuantityInfo(model.quantity).word);
  out.Key("axisTitle").Value(model.axisTitle);
  out.Key("ticks").BeginArray();
  for (const AxisTick& tick : model.ticks) {
    out.BeginObject().Key("position").Value(tick.position, kPositionDigits);
    out.Key("label").Value(tick.label);
    out.EndObject();
  }
  out.EndArray();
  out.Key("nearPercent").Value(model.nearPercent);
  const std::string near = kNearDuplicateFlag;
  // A limit of 0 or less is worded as "gleich"; a limit of 3 gives "(höchstens 3 % Abstand)".
  out.Key("nearLegend")
      .Value(model.nearPercent <= 0
                 ? near + " (gleich)"
                 : near + " (höchstens " + std::to_string(model.nearPercent) + " % Abstand)");
  out.Key("crossedLegend").Value(kCrossedFlag);
  out.Key("setups").BeginArray();
  for (const ChartSetup& setup : model.setups) WriteChartSetup(out, setup);
  out.EndArray();
  out.EndObject();
}

// Opens and closes no object of its own: the caller must have one open and end it afterwards. The
// names keep the order of the model's set-ups, so `selected` indexes both.
void WriteComputed(JsonWriter& out, const ChartModel& model, const ChartInput& input,
                   std::size_t selected, Quantity quantity) {
  out.Key("names").BeginArray();
  for (const ChartSetup& charted : model.setups) out.Value(charted.name);
  out.EndArray();
  // Throws std::out_of_range for an index past the set-ups; the names are already in the writer by
  // then.
  const ChartSetup& charted = model.setups.at(selected);
  out.Key("table");
  // The table is worked out afresh from `input`, while its name comes from the model, so both must
  // describe the same set-up.
  WriteTable(out, GearGridOf(input, quantity), charted.name, !input.setup.name.empty());
  out.Key("chart");
  WriteChart(out, model);
  out.Key("description").Value(ChartDescription(model));
}

// Collects the CSV text while writing the rows, so both forms come from the same SequenceRows
// result and keep the same order of set-ups.
void WriteSequences(JsonWriter& out, const ChartModel& model) {
  out.Key("sequences").BeginArray();
  std::string csv;
  for (const ChartSetup& each : model.setups) {
    const TableRows rows = SequenceRows(model, each);
    out.BeginObject().Key("name").Value(each.name).Key("complete").Value(each.complete);
    out.Key("missing").Value(each.complete ? "" : kIncompleteText + each.missing).Key("rows");
    WriteRows(out, rows);
    out.EndObject();
    // The added line end sets each sequence apart from what follows it, be it the next one or the
    // summary.
    csv += CommaSeparated(rows) + "\r\n";
  }
  out.EndArray();
  const TableRows summary = SummaryRows(model);
  out.Key("summary");
  WriteRows(out, summary);
  out.Key("sequenceCsv").Value(csv + CommaSeparated(summary));
}

}  // namespace zapfel::web
