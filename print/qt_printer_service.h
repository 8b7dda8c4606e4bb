// The printer service on Qt PrintSupport: one QPrinter for the run at the
// printer's full resolution, the print dialog, and a font that lives as long
// as the service.
//
// The page is kept as a list of drawn texts while the document is open and
// painted onto the printer when the document ends. So an abandoned document
// really prints nothing: Qt's printers cannot take back a page once painting
// has begun.
#pragma once

#include <QFont>
#include <QString>
#include <memory>
#include <vector>

#include "ui/printer_service.h"

class QPrinter;

namespace zapfel::print {

class QtPrinterService : public ui::PrinterService {
 public:
  QtPrinterService();
  ~QtPrinterService() override;

  // Sends every document to a PDF file instead of a printer, without showing
  // the dialog (for checking the printed page without a printer).
  void SetPdfOutput(const QString& path);

  void EnsurePrinter() override;
  bool ExecPrintDialog(QWidget* parent) override;
  void BeginDocument(const QString& name) override;
  // The font's full height (QFontMetrics::height(), ascent plus descent) on
  // the printer; the same for every text, as the extent of a one-line text is.
  int TextHeight(const QString& text) override;
  void DrawText(int x, int y, const QString& text) override;
  void SetFixedPitch() override;
  void EndDocument() override;
  void AbandonDocument() noexcept override;

  // The current font (for checks).
  const QFont& Font() const { return font_; }

 private:
  struct DrawnText {
    int x;
    int y;
    QString text;
    QFont font;
  };

  QPrinter& Printer();

  std::unique_ptr<QPrinter> printer_;  // created when first needed
  QFont font_;
  bool chosen_ = false;  // a dialog of this run was confirmed
  bool pdfOutput_ = false;
  bool documentOpen_ = false;
  std::vector<DrawnText> page_;
};

}  // namespace zapfel::print
