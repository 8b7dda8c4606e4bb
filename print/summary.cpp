#include "print/summary.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/number_forms.h"
#include "ui/control.h"

namespace zapfel::print {

namespace {

constexpr int kLeft = 1;

// y of line k for the line step a. Every position is a whole multiple of a;
// a line so far down that its position leaves the pixel range lies beyond any
// page anyway and is placed at the end of the range, where it is cut off.
int LineY(int k, int a) {
  const std::int64_t y = static_cast<std::int64_t>(k) * a;
  return static_cast<int>(std::clamp<std::int64_t>(y, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

QString Whole(std::int32_t n) { return QString::fromLatin1(FormatWhole(n)); }

// The file name is held as the file system names it; the description and the
// grid texts are Windows-1252.
QString FileNameText(const std::string& fileName) {
  return QFile::decodeName(QByteArray::fromStdString(fileName));
}

void DrawSummary(ui::PrinterService& printer, const SummarySource& source) {
  GearDataSet& data = source.data;

  const int h = printer.TextHeight(QStringLiteral("A"));
  const int a = RoundHalfEven(Product(h, 1.3L));

  // The head lines; the mode word comes from the flags as they stand before
  // the tooth grids are read again.
  printer.DrawText(kLeft, LineY(0, a), QStringLiteral("VadIrezudazavezor"));
  printer.DrawText(kLeft, LineY(2, a), QStringLiteral("Datei: ") + FileNameText(data.FileName));
  printer.DrawText(kLeft, LineY(3, a), ui::FromCp1252(data.Description));
  printer.DrawText(kLeft, LineY(4, a),
                   QStringLiteral("Radius: ") + Whole(data.WheelRadius) +
                       QStringLiteral("mm; Umfang: ") + Whole(data.WheelCircumference) +
                       QStringLiteral("mm"));
  printer.DrawText(kLeft, LineY(5, a),
                   QStringLiteral("Trittfrequenz: ") + Whole(data.Cadence) +
                       QStringLiteral(" 1/min"));
  printer.DrawText(kLeft, LineY(6, a), QStringLiteral("Anzeige von: ") + DisplayModeWord(data));

  if (!source.readGearInput()) return;

  printer.SetFixedPitch();

  // The counts are those the reading just left; kept inside the arrays' bounds.
  const int chainrings = std::clamp<int>(data.ChainringCount, 0, kMaxChainrings);
  const int sprockets = std::clamp<int>(data.SprocketCount, 0, kMaxSprockets);

  const QString sixBlanks(6, QLatin1Char(' '));
  QString heading(9, QLatin1Char(' '));
  for (int c = 0; c < chainrings; ++c) {
    heading += ui::FromCp1252(source.chainringCell(c)) + sixBlanks;
  }
  printer.DrawText(kLeft, LineY(8, a), heading);

  for (int n = 1; n <= sprockets; ++n) {
    QString line = Whole(n) + QStringLiteral("  ") + Whole(data.Sprockets[n - 1]);
    for (int c = 0; c < chainrings; ++c) line += ui::FromCp1252(source.resultCell(c, n - 1));
    printer.DrawText(kLeft, LineY(n + 8, a), line);
  }
}

}  // namespace

QString DisplayModeWord(const GearDataSet& data) {
  if (data.ShowRatio) return QStringLiteral("Übersetzung");
  if (data.ShowDevelopment) return QStringLiteral("Entfaltung in m");
  if (data.ShowSpeed) return QStringLiteral("Tempo in km/h");
  return QString();
}

void PrintSummary(ui::PrinterService& printer, QWidget* dialogParent, const SummarySource& source) {
  printer.EnsurePrinter();
  if (!printer.ExecPrintDialog(dialogParent)) return;

  printer.BeginDocument(QString());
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
