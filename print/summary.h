// The printed one-page summary of the data set: title, file, description,
// wheel size, cadence, display mode and, when the tooth lists allow it, the
// gear table as the result grid shows it.
#pragma once

#include <functional>
#include <string>

#include "core/gear_data_set.h"
#include "print/printer_service.h"

namespace zapfel::print {

// Where the summary takes its contents from. The grid texts are read as they
// stand; the table is not recomputed.
struct SummarySource {
  // The one data set.
  GearDataSet& data;
  // Rereads the tooth grids into the data set with all its effects on the
  // window and answers whether the table can be computed in the current
  // display mode. May throw zapfel::Error.
  std::function<bool()> readGearInput;
  // Text of chainring grid cell (col, 0) as typed, Windows-1252 bytes.
  std::function<std::string(int col)> chainringCell;
  // Text of result grid cell (col, row), Windows-1252 bytes.
  std::function<std::string(int col, int row)> resultCell;
};

// Prints the summary on the printer service's current printer after the print
// dialog was confirmed; a cancelled dialog prints
// nothing and reads nothing. Lines are drawn at x = 1 and at whole multiples of
// the line step a = RoundHalfEven(h * 1.3), h the height of "A" in the font the
// printer has when the document begins; the table is drawn in fixed pitch, and
// the printer keeps that font for later summaries.
//
// An error of readGearInput (or of anything else after the document was
// begun) abandons the begun document and passes on to the caller, so the
// next summary prints normally.
void PrintSummary(PrinterService& printer, const SummarySource& source);

}  // namespace zapfel::print
