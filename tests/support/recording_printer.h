// A printer service for tests: records every operation and every drawn text
// with its position and the font state, measures a preset height, answers the
// dialog as told, and keeps the document state like a real printer object
// (a second document cannot begin while one is open).
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "core/errors.h"
#include "print/printer_service.h"

namespace zapfel::test {

class RecordingPrinterService : public print::PrinterService {
 public:
  enum class Document { None, Open, Ended, Abandoned };

  struct Drawn {
    int x;
    int y;
    QString text;
    bool fixedPitch;
  };

  // --- settings ---
  bool hasPrinter = true;       // a default printer exists
  bool confirmDialog = true;    // the dialog's answer
  int proportionalHeight = 50;  // TextHeight in the proportional font
  int fixedHeight = 50;         // TextHeight in the fixed-pitch font

  // Sets both heights.
  void SetHeight(int h) { proportionalHeight = fixedHeight = h; }

  // --- what happened ---
  QStringList calls;         // operation names in order
  std::vector<Drawn> drawn;  // every drawn text, all documents
  bool fixedPitch = false;   // the font state; kept across documents
  Document document = Document::None;
  QString documentName;
  int dialogsShown = 0;
  int documentsBegun = 0;
  int documentsEnded = 0;
  int documentsAbandoned = 0;

  // Forgets what was recorded, keeping the settings and the printer's state
  // (font and open document), as a second summary on the same printer sees it.
  void ClearRecord() {
    calls.clear();
    drawn.clear();
  }

  // The drawn texts alone.
  QStringList Texts() const {
    QStringList texts;
    for (const Drawn& d : drawn) texts << d.text;
    return texts;
  }

  void EnsurePrinter() override {
    calls << QStringLiteral("EnsurePrinter");
    if (!hasPrinter) throw print::PrintError(print::kNoDefaultPrinterMessage);
  }

  bool ExecPrintDialog() override {
    calls << QStringLiteral("ExecPrintDialog");
    ++dialogsShown;
    if (!confirmDialog) return false;
    if (document == Document::Open) throw print::PrintError(print::kPrintingInProgressMessage);
    return true;
  }

  void BeginDocument(const std::string& name) override {
    calls << QStringLiteral("BeginDocument");
    if (document == Document::Open) throw print::PrintError(print::kPrintingInProgressMessage);
    document = Document::Open;
    documentName = QString::fromStdString(name);
    ++documentsBegun;
  }

  int TextHeight(const std::string&) override {
    calls << QStringLiteral("TextHeight");
    return fixedPitch ? fixedHeight : proportionalHeight;
  }

  void DrawText(int x, int y, const std::string& text) override {
    calls << QStringLiteral("DrawText");
    drawn.push_back({x, y, QString::fromStdString(text), fixedPitch});
  }

  void SetFixedPitch() override {
    calls << QStringLiteral("SetFixedPitch");
    fixedPitch = true;
  }

  void EndDocument() override {
    calls << QStringLiteral("EndDocument");
    if (document == Document::Open) {
      ++documentsEnded;
      document = Document::Ended;
    }
  }

  void AbandonDocument() noexcept override {
    calls << QStringLiteral("AbandonDocument");
    if (document == Document::Open) {
      ++documentsAbandoned;
      document = Document::Abandoned;
    }
  }
};

}  // namespace zapfel::test
