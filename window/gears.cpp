// The gear calculation in the window: reading the tooth grids, the steps and
// the total range, the gear table, and the wheel-size and cadence handlers.
#include <array>
#include <exception>
#include <optional>
#include <string>

#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/gear_table.h"
#include "core/number_forms.h"
#include "window/form1.h"
#include "window/layout.h"

namespace zapfel::window {

DisplayMode TForm1::ChosenDisplayMode() const {
  return DisplayModeOfItem(RadioGroup2->ItemIndex());
}

void TForm1::ChooseDisplayMode(DisplayMode mode) {
  RadioGroup2->SetItemIndex(ItemOfDisplayMode(mode));
}

WheelSizeKind TForm1::ChosenWheelSizeKind() const {
  return WheelSizeKindOfItem(RadioGroup1->ItemIndex());
}

void TForm1::ChooseWheelSizeKind(WheelSizeKind kind) {
  RadioGroup1->SetItemIndex(ItemOfWheelSizeKind(kind));
}

bool TForm1::ReadGearInput() {
  GearDataSet& d = data_;

  // The tooth lists; the cell that breaks a list and every later one are emptied.
  std::array<std::string, kMaxChainrings> chainringCells;
  for (int c = 0; c < kMaxChainrings; ++c) chainringCells[c] = StringGrid3->Cell(c, 0);
  for (int c = ReadChainringCells(d, chainringCells); c < kMaxChainrings; ++c) {
    StringGrid3->SetCell(c, 0, "");
  }
  std::array<std::string, kMaxSprockets> sprocketCells;
  for (int r = 0; r < kMaxSprockets; ++r) sprocketCells[r] = StringGrid2->Cell(0, r);
  for (int r = ReadSprocketCells(d, sprocketCells); r < kMaxSprockets; ++r) {
    StringGrid2->SetCell(0, r, "");
  }

  // Steps between neighbours and the total range; a failing step leaves its
  // cell and every later one as it was.
  const GearStepTexts steps = ComputeGearSteps(d);
  for (int k = 1; k < kMaxChainrings; ++k) {
    if (steps.chainring[k - 1]) StringGrid5->SetCell(k - 1, 0, *steps.chainring[k - 1]);
  }
  for (int k = 1; k < kMaxSprockets; ++k) {
    if (steps.sprocket[k - 1]) StringGrid4->SetCell(0, k - 1, *steps.sprocket[k - 1]);
  }
  if (steps.total) StringGrid7->SetCell(0, 0, *steps.total);
  if (steps.fault) std::rethrow_exception(steps.fault);

  return TableReady(d, ChosenDisplayMode());
}

void TForm1::ShowGearTable() {
  try {
    WriteGearTable();
  } catch (...) {
    NotifySetupChanged();
    throw;
  }
  NotifySetupChanged();
}

void TForm1::WriteGearTable() {
  if (!ReadGearInput()) return;
  GearDataSet& d = data_;
  const DisplayMode mode = ChosenDisplayMode();
  d.SetShownMode(mode);
  const GearCells cells = ComputeGearCells(d, mode);
  for (int i = 1; i <= kMaxChainrings; ++i) {
    for (int j = 1; j <= kMaxSprockets; ++j) {
      // Gears outside the lists keep their old values.
      if (const auto& gear = cells.values[i - 1][j - 1]) d.GearTable[i - 1][j - 1] = *gear;
      ErgebnisGitter->SetCell(i - 1, j - 1, cells.texts[i - 1][j - 1]);
    }
  }
}

void TForm1::NotifySetupChanged() const noexcept {
  if (OnSetupChanged) OnSetupChanged(data_, ChosenDisplayMode(), ChosenWheelSizeKind());
}

void TForm1::RadioGroup2Click() { ShowGearTable(); }

void TForm1::StringGrid3Click() { ShowGearTable(); }

void TForm1::StringGrid2Click() { ShowGearTable(); }

void TForm1::Edit2Change() {
  GearDataSet& d = data_;
  // The value counts whether or not the text is a whole number.
  const std::int32_t value = ParseWhole(Edit2->Text()).value;
  if (ChosenWheelSizeKind() == WheelSizeKind::Radius) {
    d.WheelRadius = value;
    d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  } else {
    d.WheelCircumference = value;
    d.WheelRadius = RadiusFromCircumference(d.WheelCircumference);
  }
  ComboBox1->SetText(std::string(kNoTire));
  ShowGearTable();
}

std::int32_t TForm1::ShownWheelSize() const {
  return ChosenWheelSizeKind() == WheelSizeKind::Radius ? data_.WheelRadius
                                                        : data_.WheelCircumference;
}

void TForm1::RadioGroup1Click() { Edit2->SetText(FormatWhole(ShownWheelSize())); }

void TForm1::ComboBox1Change() {
  GearDataSet& d = data_;
  d.WheelRadius = RadiusFromTireText(ComboBox1->Text());
  d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  Edit2->SetText(FormatWhole(ShownWheelSize()));
}

void TForm1::SpinEdit1Change() {
  // The text counts, not the clamped value: a cadence still being typed is
  // used as it reads.
  data_.Cadence = ParseWhole(SpinEdit1->Text()).value;
  ShowGearTable();
}

}  // namespace zapfel::window
