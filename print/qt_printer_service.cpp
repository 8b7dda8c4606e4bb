#include "print/qt_printer_service.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTransform>
#include <limits>

#include "core/errors.h"

namespace zapfel::print {

namespace {

// The page's font: the given face at 8 points. Point sizes are scaled to the
// resolution of the device the font is used on, here the printer's.
QFont PageFont(QFont face) {
  face.setPointSize(8);
  return face;
}

// Begins painting a document on the printer, or throws
// PrintError(kInvalidPrinterMessage). The printer's paint engine keeps the
// transform the last painter gave it from one document to the next, and is
// given a new one only when a painter changes its own: so each painter sets
// its transform outright, else a summary printed after the overview's page
// would come out at the page's scale.
void BeginPainting(QPainter& painter, QPrinter& printer) {
  if (!painter.begin(&printer)) throw PrintError(kInvalidPrinterMessage);
  painter.setWorldTransform(QTransform());
}

}  // namespace

QtPrinterService::QtPrinterService(const QFont& face) : font_(PageFont(face)) {}

QtPrinterService::~QtPrinterService() = default;

QPrinter& QtPrinterService::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void QtPrinterService::SetPdfOutput(const QString& path) {
  QPrinter& printer = Printer();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  pdfOutput_ = true;
}

void QtPrinterService::EnsurePrinter() {
  if (pdfOutput_ || chosen_) return;
  const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
  if (defaultPrinter.isNull()) throw PrintError(kNoDefaultPrinterMessage);
  Printer().setPrinterName(defaultPrinter.printerName());
}

bool QtPrinterService::ExecDialog(QWidget* parent) {
  if (pdfOutput_) return true;
  QPrintDialog dialog(&Printer(), parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog wrote the chosen printer and copies into the printer object.
  chosen_ = true;
  return true;
}

bool QtPrinterService::ExecPrintDialog() {
  if (!ExecDialog(dialogParent_.data())) return false;
  if (documentOpen_) throw PrintError(kPrintingInProgressMessage);
  if (!Printer().isValid()) throw PrintError(kPrinterNotAvailableMessage);
  return true;
}

void QtPrinterService::BeginDocument(const std::string& name) {
  if (documentOpen_) throw PrintError(kPrintingInProgressMessage);
  QPrinter& printer = Printer();
  if (!printer.isValid()) throw PrintError(kInvalidPrinterMessage);
  printer.setDocName(QString::fromStdString(name));
  page_.clear();
  documentOpen_ = true;
}

int QtPrinterService::TextHeight(const std::string&) {
  return QFontMetrics(font_, &Printer()).height();
}

void QtPrinterService::DrawText(int x, int y, const std::string& text) {
  if (!documentOpen_) return;
  page_.push_back({x, y, QString::fromStdString(text), font_});
}

void QtPrinterService::SetFixedPitch() {
  // Linux's font matching does not swap a proportional face for a fixed one on
  // the pitch flag alone, so a fixed-pitch face is named as well.
  font_.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                     QStringLiteral("monospace")});
  font_.setStyleHint(QFont::TypeWriter);
  font_.setFixedPitch(true);
}

void QtPrinterService::EndDocument() {
  if (!documentOpen_) return;
  std::vector<DrawnText> page;
  page.swap(page_);
  documentOpen_ = false;

  QPainter painter;
  BeginPainting(painter, Printer());
  for (const DrawnText& drawn : page) {
    painter.setFont(drawn.font);
    // QPainter places text on its baseline; the top of the line is one ascent above.
    const qint64 baseline = qint64{drawn.y} + painter.fontMetrics().ascent();
    if (baseline > std::numeric_limits<int>::max()) continue;  // far below any page
    painter.drawText(drawn.x, static_cast<int>(baseline), drawn.text);
  }
  painter.end();
}

void QtPrinterService::AbandonDocument() noexcept {
  page_.clear();
  documentOpen_ = false;
}

bool QtPrinterService::PrintPage(QWidget* parent, const QString& documentName,
                                 const PaintPage& paint) {
  // As for the summary: without a printer to start from (PrintError
  // kNoDefaultPrinterMessage) the dialog is not shown.
  EnsurePrinter();
  // A4 upright, until a confirmed dialog of the run chose otherwise. Qt's
  // dialog, once confirmed, sets the paper the printer's queue has by default
  // (or the one picked in its properties), so a queue's paper wins over A4.
  if (!chosen_) {
    Printer().setPageSize(QPageSize(QPageSize::A4));
    Printer().setPageOrientation(QPageLayout::Portrait);
  }
  if (!ExecDialog(parent)) return false;
  if (documentOpen_) throw PrintError(kPrintingInProgressMessage);
  QPrinter& printer = Printer();
  if (!printer.isValid()) throw PrintError(kPrinterNotAvailableMessage);
  printer.setDocName(documentName);

  // The printable area in device pixels, drawn on in points.
  const QRect device = printer.pageLayout().paintRectPixels(printer.resolution());
  const qreal perPoint = printer.resolution() / 72.0;
  const QRectF page(0, 0, device.width() / perPoint, device.height() / perPoint);

  QPainter painter;
  BeginPainting(painter, printer);
  painter.scale(perPoint, perPoint);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  try {
    paint(painter, page);
  } catch (...) {
    // Nothing of a page that failed is printed.
    printer.abort();
    painter.end();
    throw;
  }
  painter.end();
  return true;
}

}  // namespace zapfel::print
