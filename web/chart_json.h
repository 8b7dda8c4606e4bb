// The results of the set-ups as the page draws them, written as JSON
// members: the table of the set-up in the form, the chart model, its
// description in words, the shift sequences and the summary.
#pragma once

#include <cstddef>

#include "core/drive_setup.h"
#include "core/gear_chart.h"
#include "web/gear_table.h"
#include "web/json.h"

namespace zapfel::web {

// {"name", "complete", "missing", "warning", "lines", "chainrings",
// "gearboxGears", "hubGears", "sprockets", "cells", "steps": [{"label",
// "cells"}], "csv"}.
void WriteTable(JsonWriter& out, const GearTable& table, const std::string& name);

// {"quantity", "axisTitle", "ticks": [{"position", "label"}], "nearPercent",
// "nearLegend", "crossedLegend", "setups": [{"name", "legend", "complete", "missing", "warning",
// "note", "rows": [label], "marks": "row,position,flags,high,label;" per
// gear, flags 1 near-duplicate, 2 crossed, 4 a stepless range ending at
// high}]}.
void WriteChart(JsonWriter& out, const ChartModel& model);

// The members "names", "table" (of set-up `selected`, whose set-up is
// `setup`), "chart" and "description" into the open object.
void WriteComputed(JsonWriter& out, const ChartModel& model, const DriveSetup& setup,
                   std::size_t selected, Quantity quantity);

// The members "sequences" ([{"name", "complete", "missing", "rows"}]),
// "summary" (rows) and "sequenceCsv" (each set-up's sequence, then the
// summary, as the command line's --schaltfolge --csv) into the open object.
void WriteSequences(JsonWriter& out, const ChartModel& model);

}  // namespace zapfel::web
