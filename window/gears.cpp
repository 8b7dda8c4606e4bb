// The gear calculation in the window: reading the tooth grids, the steps and
// the total range, the gear table, and the wheel-size and cadence handlers.
#include <array>
#include <optional>
#include <string>

#include "core/gear_math.h"
#include "core/gear_rules.h"
#include "core/number_forms.h"
#include "window/form1.h"

namespace zapfel::window {

using namespace zapfel::controls;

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

  // Steps between neighbours; each cell is written as soon as its value is
  // known, so a failing step leaves the later cells as they were.
  for (int k = 1; k < kMaxChainrings; ++k) StringGrid5->SetCell(k - 1, 0, ChainringStepText(d, k));
  for (int k = 1; k < kMaxSprockets; ++k) StringGrid4->SetCell(0, k - 1, SprocketStepText(d, k));
  if (const std::optional<std::string> total = TotalRangeText(d))
    StringGrid7->SetCell(0, 0, *total);

  return TableReady(d, RadioGroup2->ItemIndex());
}

void TForm1::ShowGearTable() {
  if (!ReadGearInput()) return;
  GearDataSet& d = data_;
  const int mode = RadioGroup2->ItemIndex();
  d.ShowRatio = mode == kShowRatio;
  d.ShowDevelopment = mode == kShowDevelopment;
  d.ShowSpeed = mode == kShowSpeed;
  for (int i = 1; i <= kMaxChainrings; ++i) {
    for (int j = 1; j <= kMaxSprockets; ++j) {
      if (i > d.ChainringCount || j > d.SprocketCount) {
        ErgebnisGitter->SetCell(i - 1, j - 1, "");
        continue;
      }
      GearValues& gear = d.GearTable[i - 1][j - 1];
      gear = ComputeGearValues(d.Chainrings[i - 1], d.Sprockets[j - 1], d.WheelCircumference,
                               d.Cadence);
      ErgebnisGitter->SetCell(i - 1, j - 1, GearCellText(d, gear));
    }
  }
}

void TForm1::RadioGroup2Click() { ShowGearTable(); }

void TForm1::StringGrid3Click() { ShowGearTable(); }

void TForm1::StringGrid2Click() { ShowGearTable(); }

void TForm1::Edit2Change() {
  GearDataSet& d = data_;
  // The value counts whether or not the text is a whole number.
  const std::int32_t value = ParseWhole(Edit2->Text()).value;
  if (RadioGroup1->ItemIndex() == 0) {
    d.WheelRadius = value;
    d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  } else {
    d.WheelCircumference = value;
    d.WheelRadius = RadiusFromCircumference(d.WheelCircumference);
  }
  ComboBox1->SetText(std::string(kNoTire));
  ShowGearTable();
}

void TForm1::RadioGroup1Click() {
  const GearDataSet& d = data_;
  Edit2->SetText(FormatWhole(RadioGroup1->ItemIndex() == 0 ? d.WheelRadius : d.WheelCircumference));
}

void TForm1::ComboBox1Change() {
  GearDataSet& d = data_;
  d.WheelRadius = RadiusFromTireText(ComboBox1->Text());
  d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  Edit2->SetText(FormatWhole(RadioGroup1->ItemIndex() == 0 ? d.WheelRadius : d.WheelCircumference));
}

void TForm1::SpinEdit1Change() {
  // The text counts, not the clamped value: a cadence still being typed is
  // used as it reads.
  data_.Cadence = ParseWhole(SpinEdit1->Text()).value;
  ShowGearTable();
}

}  // namespace zapfel::window
