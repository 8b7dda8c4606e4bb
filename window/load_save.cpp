// The load and save commands of the window.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "core/gear_math.h"
#include "core/number_forms.h"
#include "files/file_errors.h"
#include "files/path_text.h"
#include "files/setup_file.h"
#include "files/zpf_reader.h"
#include "files/zpf_writer.h"
#include "window/file_dialogs.h"
#include "window/form1.h"
#include "window/gear_overview.h"
#include "window/layout.h"
#include "window/questions.h"

namespace zapfel::window {

using controls::FromFileName;
using controls::StaticText;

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

// The path as the label shows it: leading folders give way until it fits the
// label's width in the window's font.
QString LabelPath(const std::string& path, const StaticText& label) {
  const QFontMetrics metrics(label.Widget()->font());
  const std::string shortened =
      files::ShortenPath(path, label.Widget()->width(), [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(FromFileName(std::string(text)));
      });
  return FromFileName(shortened);
}

// What a save of the window's data set over `path` would drop, in words: what
// the file holds beyond what the window shows. Nothing for a file that holds
// no more, and for no file or one that is no data set, which the save
// overwrites as it always has.
std::optional<std::string> WhatASaveDrops(const std::string& path) {
  try {
    const files::LoadedSetup loaded = files::LoadSetup(path);
    if (loaded.WindowHoldsPart()) return loaded.WindowLacks();
  } catch (const files::SetupFileError& error) {
    // More than the whole set-up holds, or an extension gone wrong: still
    // more than the window shows.
    return "Angaben, die das Hauptfenster nicht lesen kann (" + std::string(error.what()) + ")";
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

void TForm1::BitBtn3Click() {
  const std::optional<std::string> chosen = dialogs_->ExecOpen(window_);
  if (chosen) LoadFile(*chosen);
}

// The load writes each field into the data set and its control as it is
// read, so the controls' handlers run in the middle of the load.
class TForm1::LoadSink final : public files::DataSetSink {
 public:
  LoadSink(TForm1& form, const std::string& path) : form_(form), d_(form.data_), path_(path) {}

  void Opened() override {
    form_.ZapfelInit();
    d_.FileName = path_;
  }
  void Description(const std::string& text) override {
    d_.Description = text;
    form_.Edit1->SetText(d_.Description);
  }
  void Radius(std::int32_t radius) override {
    d_.WheelRadius = radius;
    form_.ChooseWheelSizeKind(WheelSizeKind::Radius);
    d_.WheelCircumference = CircumferenceFromRadius(d_.WheelRadius);
    form_.Edit2->SetText(FormatWhole(d_.WheelRadius));
  }
  void Cadence(std::int32_t cadence) override {
    d_.Cadence = cadence;
    form_.SpinEdit1->SetValue(d_.Cadence);
  }
  void ChainringCount(std::int32_t count) override {
    d_.ChainringCount = std::min<std::int32_t>(count, kMaxChainrings);
  }
  void Chainring(int n, std::int32_t teeth) override {
    d_.Chainrings[n - 1] = teeth;
    form_.StringGrid3->SetCell(n - 1, 0, FormatWhole(teeth));
  }
  void SprocketCount(std::int32_t count) override {
    d_.SprocketCount = std::min<std::int32_t>(count, kMaxSprockets);
  }
  void Sprocket(int n, std::int32_t teeth) override {
    d_.Sprockets[n - 1] = teeth;
    form_.StringGrid2->SetCell(0, n - 1, FormatWhole(teeth));
  }

 private:
  TForm1& form_;
  GearDataSet& d_;
  const std::string& path_;
};

void TForm1::LoadFile(const std::string& path) {
  const BusyCursor busy;
  data_.FileName = path;
  LoadSink sink(*this, path);
  files::ReadDataSetFile(path, sink);
  StaticText3->SetCaption(LabelPath(path, *StaticText3));
  SetCaption(controls::FromUtf8(kWindowTitle) + QStringLiteral(" - ") +
             FromFileName(files::FileNameOnly(path)));
  ShowGearTable();
  ShowWholeFileBeside(path);
}

void TForm1::ShowWholeFileBeside(const std::string& path) {
  files::LoadedSetup whole;
  try {
    whole = files::LoadSetup(path);
  } catch (...) {
    // The window has loaded what it holds; a part it cannot read stays
    // unshown here as in the window, and a save over the file asks first.
    return;
  }
  if (!whole.WindowHoldsPart()) return;
  GearOverview& overview = OverviewFollowing();
  overview.Follow({data_, ChosenDisplayMode(), ChosenWheelSizeKind()});
  overview.ShowWholeFile(path, whole);
}

bool TForm1::MayOverwrite(const std::string& path) const {
  const std::optional<std::string> dropped = WhatASaveDrops(path);
  if (!dropped) return true;
  if (!questions_) return false;
  const QString question =
      QStringLiteral(
          "Die Datei %1 enthält mehr, als das Hauptfenster zeigt: %2. Beim Speichern "
          "geht das verloren.\n\nTrotzdem speichern?")
          .arg(FromFileName(files::FileNameOnly(path)), controls::FromUtf8(*dropped));
  return questions_->AskYesNo(window_, question);
}

void TForm1::BitBtn4Click() {
  if (!ReadGearInput()) return;
  GearDataSet& d = data_;
  const std::optional<std::string> chosen = dialogs_->ExecSave(window_, d.FileName);
  if (!chosen) return;
  // "Nein" leaves the file, the data set and the window as they were.
  if (!MayOverwrite(*chosen)) return;
  const BusyCursor busy;
  d.FileName = *chosen;
  // The data set has its new file from here on, whether the write succeeds
  // or not.
  NotifySetupChanged();
  files::WriteDataSetFile(*chosen, d);
  StaticText3->SetCaption(LabelPath(*chosen, *StaticText3));
  SetCaption(QStringLiteral("Zapfel - ") + FromFileName(files::FileNameOnly(d.FileName)));
}

}  // namespace zapfel::window
