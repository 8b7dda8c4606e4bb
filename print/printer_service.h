// The printer service: the print dialog and one printer object for the whole
// run, with a font that keeps its state from one document to the next.
//
// Positions are the printer's device pixels, x from the left and y from the
// top of the printable area. Texts are UTF-8: the page converts its data texts
// once (Windows-1252 bytes through Cp1252ToUtf8, file names as the file system
// names them), so that nothing is lost on the way to the page.
#pragma once

#include <string>

#include "core/errors.h"

namespace zapfel::print {

// A failure of the printer service.
class PrintError : public Error {
 public:
  using Error::Error;
};

// Messages of the printer service's failures (UTF-8), raised as PrintError.
inline constexpr const char* kNoDefaultPrinterMessage =
    "Zur Zeit ist kein Standard-Drucker gewählt";
inline constexpr const char* kPrinterNotAvailableMessage =
    "Operation auf ausgewähltem Drucker nicht verfügbar";
inline constexpr const char* kInvalidPrinterMessage = "Ausgewählter Drucker ist ungültig";
inline constexpr const char* kPrintingInProgressMessage = "Das Drucken ist im Gang";

class PrinterService {
 public:
  virtual ~PrinterService() = default;

  // Makes sure there is a current printer: the one chosen in an earlier
  // confirmed dialog of this run, else the system's default printer. Throws
  // PrintError(kNoDefaultPrinterMessage) when there is neither.
  virtual void EnsurePrinter() = 0;

  // Shows the modal print dialog (printer, its properties, number of copies;
  // no page range, no selection, no printing to a file). True when confirmed;
  // the chosen printer and number of copies then stay for later documents.
  // Throws PrintError(kPrintingInProgressMessage) when confirmed while a
  // document is open, PrintError(kPrinterNotAvailableMessage) when the chosen
  // printer cannot be used.
  virtual bool ExecPrintDialog() = 0;

  // Begins a document (and its one page). Throws
  // PrintError(kPrintingInProgressMessage) when a document is open,
  // PrintError(kInvalidPrinterMessage) when the printer cannot be opened.
  virtual void BeginDocument(const std::string& name) = 0;

  // Height in device pixels of the text in the current font: the full height
  // of the text's extent (ascent plus descent of the font).
  virtual int TextHeight(const std::string& text) = 0;

  // Draws the text in the current font with its top-left corner at (x, y).
  // Whatever lies outside the printable area is cut off.
  virtual void DrawText(int x, int y, const std::string& text) = 0;

  // Sets the font to fixed pitch; its size stays. Nothing sets it back: the
  // font keeps this state for every later document of the run.
  virtual void SetFixedPitch() = 0;

  // Ends the page and the document and hands it to the printer.
  virtual void EndDocument() = 0;

  // Drops the open document without printing anything of it; does nothing
  // when no document is open. Never throws.
  virtual void AbandonDocument() noexcept = 0;
};

}  // namespace zapfel::print
