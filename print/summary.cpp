#include "print/summary.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/cp1252.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"

namespace zapfel::print {

namespace {

constexpr int kLeft = 1;

// The line step is 1.3 times the text height.
constexpr Extended kLineStepFactor = Decimal(13, 1);

// y of line k for the line step a. Every position is a whole multiple of a;
// a line so far down that its position leaves the pixel range lies beyond any
// page anyway and is placed at the end of the range, where it is cut off.
int LineY(int k, int a) {
  const std::int64_t y = static_cast<std::int64_t>(k) * a;
  return static_cast<int>(std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void DrawSummary(PrinterService& printer, const SummarySource& source) {
  GearDataSet& data = source.data;

  const int h = printer.TextHeight("A");
  const int a = RoundHalfEven(Product(Whole(h), kLineStepFactor));

  // The head lines; the mode word comes from the flags as they stand before
  // the tooth grids are read again.
  // The file name is held as the file system names it (UTF-8 on Linux) and
  // goes to the page as it is; the description and the grid texts are
  // Windows-1252.
  printer.DrawText(kLeft, LineY(0, a), "VadIrezudazavezor");
  printer.DrawText(kLeft, LineY(2, a), "Datei: " + data.FileName);
  printer.DrawText(kLeft, LineY(3, a), Cp1252ToUtf8(data.Description));
  printer.DrawText(kLeft, LineY(4, a),
                   "Radius: " + FormatWhole(data.WheelRadius) +
                       "mm; Umfang: " + FormatWhole(data.WheelCircumference) + "mm");
  printer.DrawText(kLeft, LineY(5, a), "Trittfrequenz: " + FormatWhole(data.Cadence) + " 1/min");
  printer.DrawText(kLeft, LineY(6, a), "Anzeige von: " + DisplayModeName(data.ShownMode()));

  if (!source.readGearInput()) return;

  printer.SetFixedPitch();

  // The counts are those the reading just left; kept inside the arrays' bounds.
  const int chainrings = std::clamp<int>(data.ChainringCount, 0, kMaxChainrings);
  const int sprockets = std::clamp<int>(data.SprocketCount, 0, kMaxSprockets);

  const std::string sixBlanks(6, ' ');
  std::string heading(9, ' ');
  for (int c = 0; c < chainrings; ++c) {
    heading += Cp1252ToUtf8(source.chainringCell(c)) + sixBlanks;
  }
  printer.DrawText(kLeft, LineY(8, a), heading);

  for (int n = 1; n <= sprockets; ++n) {
    std::string line = FormatWhole(n) + "  " + FormatWhole(data.Sprockets[n - 1]);
    for (int c = 0; c < chainrings; ++c) line += Cp1252ToUtf8(source.resultCell(c, n - 1));
    printer.DrawText(kLeft, LineY(n + 8, a), line);
  }
}

}  // namespace

void PrintSummary(PrinterService& printer, const SummarySource& source) {
  printer.EnsurePrinter();
  if (!printer.ExecPrintDialog()) return;

  printer.BeginDocument({});
  try {
    DrawSummary(printer, source);
  } catch (...) {
    // Nothing of a page cut short goes to the printer, and the printer is
    // free again for the next summary; the error itself goes on to be shown.
    printer.AbandonDocument();
    throw;
  }
  printer.EndDocument();
}

}  // namespace zapfel::print
