// The "Drucken" command of the window.
#include "print/qt_printer_service.h"
#include "print/summary.h"
#include "ui/form1.h"

namespace zapfel::ui {

namespace {
// One printer object for the whole run: it keeps the chosen printer and its
// font from one summary to the next.
// It is made on first use and left to the end of the process, since Qt's
// printer must not outlive the application object in a static destructor.
PrinterService& StandardPrinter() {
  static auto* printer = new print::QtPrinterService;
  return *printer;
}
}  // namespace

void TForm1::BitBtn5Click() {
  PrinterService& printer = printer_ ? *printer_ : StandardPrinter();
  print::PrintSummary(printer, window_,
                      print::SummarySource{
                          data_,
                          [this] { return ReadGearInput(); },
                          [this](int col) { return StringGrid3->Cell(col, 0); },
                          [this](int col, int row) { return ErgebnisGitter->Cell(col, row); },
                      });
}

}  // namespace zapfel::ui
