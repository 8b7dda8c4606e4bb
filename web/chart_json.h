// The results of the set-ups as the page draws them, written as JSON
// members: the table of the set-up in the form, the chart model, its
// description in words, the shift sequences and the summary.
#pragma once

#include <cstddef>

#include "core/drive_setup.h"
#include "core/gear_chart.h"
#include "core/gear_grid.h"
#include "web/json.h"

namespace zapfel::web {

// The table of core's table model, as the command line prints it, for the
// page: {"name", "complete", "missing" (what the page shows in place of the
// table: "unvollständiger Datensatz: keine Zapfel", or an arithmetic fault's
// message), "warning", "lines" (above the table, without the set-up's own
// name: `setupName` says whether the grid's heading begins with it),
// "chainrings", "gearboxGears", "hubGears", "sprockets", "cells" (without
// padding), "steps": [{"label" (without its colon), "cells" (those written,
// without padding)}], "csv" (as --tabelle --csv)}.
void WriteTable(JsonWriter& out, const GearGrid& grid, const std::string& name, bool setupName);

// {"quantity", "axisTitle", "ticks": [{"position", "label"}], "nearPercent",
// "nearLegend", "crossedLegend", "setups": [{"name", "legend", "complete", "missing", "warning",
// "note", "rows": [label], "marks": "row,position,flags,high,label;" per
// gear, flags 1 near-duplicate, 2 crossed, 4 a stepless range ending at
// high}]}.
void WriteChart(JsonWriter& out, const ChartModel& model);

// The members "names", "table" (of set-up `selected`, charted from
// `input`), "chart" and "description" into the open object.
void WriteComputed(JsonWriter& out, const ChartModel& model, const ChartInput& input,
                   std::size_t selected, Quantity quantity);

// The members "sequences" ([{"name", "complete", "missing" (with
// kIncompleteText before it), "rows"}]),
// "summary" (rows) and "sequenceCsv" (each set-up's sequence, then the
// summary, as the command line's --schaltfolge --csv) into the open object.
void WriteSequences(JsonWriter& out, const ChartModel& model);

}  // namespace zapfel::web
