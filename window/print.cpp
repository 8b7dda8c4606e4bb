// The "Drucken" command of the window.
#include "print/summary.h"
#include "window/form1.h"

namespace zapfel::window {

// Prints a summary from the form's data set, with callbacks that read the gear input and both
// grids only when called.
void TForm1::BitBtn5Click() {
  // Cells are addressed column first, and StringGrid3 is read in row 0 only.
  print::PrintSummary(*printer_,
                      print::SummarySource{
                          data_,
                          [this] { return ReadGearInput(); },
                          [this](int col) { return StringGrid3->Cell(col, 0); },
                          [this](int col, int row) { return ErgebnisGitter->Cell(col, row); },
                      });
}

}  // namespace zapfel::window
