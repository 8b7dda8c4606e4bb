// The load and save commands of the window.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "core/gear_math.h"
#include "core/number_forms.h"
#include "files/path_text.h"
#include "files/zpf_file.h"
#include "window/file_dialogs.h"
#include "window/form1.h"

namespace zapfel::window {

using namespace zapfel::controls;
using namespace zapfel::files;

namespace {

// The wait cursor while a load or a save works on its file. The previous
// cursor comes back when the work ends, however it ends; an error is shown
// by the window's event entry after the command has ended, under the normal
// cursor again. No dialog is open while it is up.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The longest description a load takes over; the rest of a longer first line
// is dropped. Typing gives at most 80 characters and saving writes the
// description as it is, so only a file made by other means comes near this.
// The description field lays out its whole text whenever it is drawn, and a
// file that is one line of megabytes would otherwise leave the window
// unusable for seconds at every repaint.
constexpr std::size_t kMaxLoadedDescription = 32767;

// The path as the label shows it: leading folders give way until it fits the
// label's width in the window's font.
QString LabelPath(const std::string& path, const StaticText& label) {
  const QFontMetrics metrics(label.Widget()->font());
  const std::string shortened =
      ShortenPath(path, label.Widget()->width(), [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(FromFileName(std::string(text)));
      });
  return FromFileName(shortened);
}

// Reads `count` tooth counts. The grid holds `cells` of them; entries past it
// are read and dropped. At the end of the text every further read is 0, so
// the loop stops there instead of reading nothing a great many times.
// The counter is wider than the count so that a count of 2147483647 in a
// file that really holds that many lines cannot make it wrap.
template <typename StoreFn>
void ReadToothList(ZpfReader& reader, std::int32_t count, int cells, StoreFn store) {
  for (std::int64_t i = 1; i <= count; ++i) {
    if (i > cells && reader.AtEndOfText()) break;
    const std::int32_t value = reader.ReadNumberLine();
    if (i <= cells) store(static_cast<int>(i), value);
  }
}

}  // namespace

void TForm1::BitBtn3Click() {
  const std::optional<std::string> chosen = dialogs_->ExecOpen(window_);
  if (chosen) LoadFile(*chosen);
}

void TForm1::LoadFile(const std::string& path) {
  const BusyCursor busy;
  GearDataSet& d = data_;
  d.FileName = path;
  ZpfReader reader(path);
  ZapfelInit();
  d.FileName = path;

  d.Description = reader.ReadTextLine(kMaxLoadedDescription);
  Edit1->SetText(d.Description);

  d.WheelRadius = reader.ReadNumberLine();
  RadioGroup1->SetItemIndex(0);
  d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  Edit2->SetText(FormatWhole(d.WheelRadius));

  d.Cadence = reader.ReadNumberLine();
  SpinEdit1->SetValue(d.Cadence);

  const std::int32_t chainrings = reader.ReadNumberLine();
  d.ChainringCount = std::min<std::int32_t>(chainrings, kMaxChainrings);
  ReadToothList(reader, chainrings, kMaxChainrings, [&](int i, std::int32_t value) {
    d.Chainrings[i - 1] = value;
    StringGrid3->SetCell(i - 1, 0, FormatWhole(value));
  });

  const std::int32_t sprockets = reader.ReadNumberLine();
  d.SprocketCount = std::min<std::int32_t>(sprockets, kMaxSprockets);
  ReadToothList(reader, sprockets, kMaxSprockets, [&](int i, std::int32_t value) {
    d.Sprockets[i - 1] = value;
    StringGrid2->SetCell(0, i - 1, FormatWhole(value));
  });

  reader.Close();
  StaticText3->SetCaption(LabelPath(path, *StaticText3));
  SetCaption(QStringLiteral("Das Zapfelprogramm - ") + FromFileName(FileNameOnly(path)));
  ShowGearTable();
}

void TForm1::BitBtn4Click() {
  if (!ReadGearInput()) return;
  GearDataSet& d = data_;
  const std::optional<std::string> chosen = dialogs_->ExecSave(window_, d.FileName);
  if (!chosen) return;
  const BusyCursor busy;
  d.FileName = *chosen;
  WriteDataSetFile(*chosen, d);
  StaticText3->SetCaption(LabelPath(*chosen, *StaticText3));
  SetCaption(QStringLiteral("Zapfel - ") + FromFileName(FileNameOnly(d.FileName)));
}

}  // namespace zapfel::window
