// A page painted by the caller, printed through the print dialog: for the
// overview's page. Qt: the page is painted on a QPainter.
#pragma once

#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QWidget;

namespace zapfel::print {

class PagePrinter {
 public:
  virtual ~PagePrinter() = default;

  // Paints one A4 page.
  using PaintPage = std::function<void(QPainter& painter, const QRectF& page)>;

  // Shows the print dialog over `parent`; when confirmed, prints one page
  // named `documentName` that `paint` paints into the printable area (`page`,
  // in the painter's logical units). False when the dialog is cancelled.
  // Throws PrintError (printer_service.h) when there is no printer to start
  // from or the printer fails.
  virtual bool PrintPage(QWidget* parent, const QString& documentName, const PaintPage& paint) = 0;
};

}  // namespace zapfel::print
