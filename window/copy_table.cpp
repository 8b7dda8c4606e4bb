// Copying the result table: Ctrl+C in the result grid puts the gear table on
// the clipboard as tab-separated text and as an HTML table, with the teeth
// as headers, so that it pastes into a spreadsheet as numbers.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>
#include <vector>

#include "core/number_forms.h"
#include "core/table_export.h"
#include "window/form1.h"

namespace zapfel::window {

void TForm1::CopyGearTable() {
  const GearDataSet& d = data_;
  // The gears of the lists as the last reading left them, with the texts the
  // grid shows for them; nothing to copy while the grid shows none.
  std::vector<std::string> chainrings, sprockets;
  for (int i = 0; i < d.ChainringCount && i < kMaxChainrings; ++i) {
    chainrings.push_back(FormatWhole(d.Chainrings[i]));
  }
  for (int j = 0; j < d.SprocketCount && j < kMaxSprockets; ++j) {
    sprockets.push_back(FormatWhole(d.Sprockets[j]));
  }
  std::vector<std::vector<std::string>> texts(chainrings.size());
  bool shown = false;
  for (std::size_t i = 0; i < chainrings.size(); ++i) {
    for (std::size_t j = 0; j < sprockets.size(); ++j) {
      texts[i].push_back(ErgebnisGitter->Cell(static_cast<int>(i), static_cast<int>(j)));
      shown = shown || !texts[i].back().empty();
    }
  }
  if (!shown) return;
  const TableRows rows = GearTableRows(chainrings, sprockets, texts);
  auto* mime = new QMimeData;
  mime->setText(QString::fromStdString(TabSeparated(rows)));
  mime->setHtml(QString::fromStdString(HtmlTable(rows)));
  QGuiApplication::clipboard()->setMimeData(mime);
}

}  // namespace zapfel::window
