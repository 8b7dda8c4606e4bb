// The printer service on Qt PrintSupport: one QPrinter for the run at the
// printer's full resolution, the print dialog, and a font that lives as long
// as the service.
//
// The page is kept as a list of drawn texts while the document is open and
// painted onto the printer when the document ends. So an abandoned document
// really prints nothing: Qt's printers cannot take back a page once painting
// has begun.
//
// The same printer object prints the gear overview's page (PagePrinter): the
// page's logical unit there is the point (1/72 inch), whatever the printer's
// resolution, so a font sized in pixels is sized in points on paper.
#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "print/page_printer.h"
#include "print/printer_service.h"

class QPrinter;

namespace zapfel::print {

class QtPrinterService : public PrinterService, public PagePrinter {
 public:
  // The page is printed in `face` (the window's sans-serif face) at 8 points
  // until SetFixedPitch.
  explicit QtPrinterService(const QFont& face);
  ~QtPrinterService() override;

  // Sends every document to a PDF file instead of a printer, without showing
  // the dialog (for checking the printed page without a printer).
  void SetPdfOutput(const QString& path);
  // The window that the print dialog belongs to (none: a window of its own).
  void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

  void EnsurePrinter() override;
  bool ExecPrintDialog() override;
  void BeginDocument(const std::string& name) override;
  // The font's full height (QFontMetrics::height(), ascent plus descent) on
  // the printer; the same for every text, as the extent of a one-line text is.
  int TextHeight(const std::string& text) override;
  void DrawText(int x, int y, const std::string& text) override;
  void SetFixedPitch() override;
  void EndDocument() override;
  void AbandonDocument() noexcept override;

  bool PrintPage(QWidget* parent, const QString& documentName, const PaintPage& paint) override;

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
  // The print dialog over `parent`; true when confirmed.
  bool ExecDialog(QWidget* parent);

  QPointer<QWidget> dialogParent_;
  std::unique_ptr<QPrinter> printer_;  // created when first needed
  QFont font_;
  bool chosen_ = false;  // a dialog of this run was confirmed
  bool pdfOutput_ = false;
  bool documentOpen_ = false;
  std::vector<DrawnText> page_;
};

}  // namespace zapfel::print
