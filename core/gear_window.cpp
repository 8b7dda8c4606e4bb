// The gear calculation in the window: reading the tooth grids, the steps and
// the total range, the gear table, and the wheel-size and cadence handlers.
#include <algorithm>

#include "core/gear_math.h"
#include "core/number_forms.h"
#include "ui/form1.h"

namespace zapfel::ui {

namespace {
constexpr std::int32_t kChainringBound = 1000;  // the first chainring lies below
constexpr std::int32_t kSprocketBound = 0;      // the first sprocket lies above
}  // namespace

bool TForm1::ReadGearInput() {
  GearDataSet& d = data_;

  // Chainrings: strictly descending below 1000. The cell that breaks the list
  // and every later one are emptied.
  d.ChainringCount = 0;
  std::int32_t bound = kChainringBound;
  int n = 1;
  for (; n <= kMaxChainrings; ++n) {
    const ParseWholeResult cell = ParseWhole(StringGrid3->Cell(n - 1, 0));
    if (!cell.ok || cell.value >= bound) break;
    d.Chainrings[n - 1] = cell.value;
    d.ChainringCount = n;
    bound = cell.value;
  }
  for (int c = n - 1; c < kMaxChainrings; ++c) StringGrid3->SetCell(c, 0, "");

  // Sprockets: strictly ascending above 0.
  d.SprocketCount = 0;
  bound = kSprocketBound;
  n = 1;
  for (; n <= kMaxSprockets; ++n) {
    const ParseWholeResult cell = ParseWhole(StringGrid2->Cell(0, n - 1));
    if (!cell.ok || cell.value <= bound) break;
    d.Sprockets[n - 1] = cell.value;
    d.SprocketCount = n;
    bound = cell.value;
  }
  for (int r = n - 1; r < kMaxSprockets; ++r) StringGrid2->SetCell(0, r, "");

  // Steps between neighbours; each cell is written as soon as its value is
  // known, so a failing step leaves the later cells as they were.
  for (int k = 1; k < kMaxChainrings; ++k) {
    std::string text;
    if (k < d.ChainringCount) {
      text = FormatFixed(ChainringStep(d.Chainrings[k - 1], d.Chainrings[k]).Value(), 7, 0) + " %";
    }
    StringGrid5->SetCell(k - 1, 0, text);
  }
  for (int k = 1; k < kMaxSprockets; ++k) {
    std::string text;
    if (k < d.SprocketCount) {
      text = FormatFixed(SprocketStep(d.Sprockets[k - 1], d.Sprockets[k]).Value(), 5, 0) + " %";
    }
    StringGrid4->SetCell(0, k - 1, text);
  }
  if (d.SprocketCount > 0 && d.ChainringCount > 0) {
    const Real48 total = TotalRange(d.Chainrings[0], d.Sprockets[0],
                                    d.Chainrings[d.ChainringCount - 1],
                                    d.Sprockets[d.SprocketCount - 1]);
    StringGrid7->SetCell(0, 0, FormatFixed(total.Value(), 5, 0) + " %");
  }

  if (d.ChainringCount == 0 || d.SprocketCount == 0) return false;
  switch (RadioGroup2->ItemIndex()) {
    case 0:
      return true;
    case 1:
      return d.WheelCircumference > 0;
    case 2:
      return d.WheelCircumference > 0 && d.Cadence > 0;
    default:
      return false;
  }
}

void TForm1::ShowGearTable() {
  if (!ReadGearInput()) return;
  GearDataSet& d = data_;
  const int mode = RadioGroup2->ItemIndex();
  d.ShowRatio = mode == 0;
  d.ShowDevelopment = mode == 1;
  d.ShowSpeed = mode == 2;
  for (int i = 1; i <= kMaxChainrings; ++i) {
    for (int j = 1; j <= kMaxSprockets; ++j) {
      if (i > d.ChainringCount || j > d.SprocketCount) {
        ErgebnisGitter->SetCell(i - 1, j - 1, "");
        continue;
      }
      GearValues& gear = d.GearTable[i - 1][j - 1];
      gear = ComputeGearValues(d.Chainrings[i - 1], d.Sprockets[j - 1], d.WheelCircumference,
                               d.Cadence);
      std::string text;
      if (d.ShowRatio) {
        text = FormatFixed(gear.Ratio.Value(), 8, 2);
      } else if (d.ShowDevelopment) {
        text = FormatFixed(gear.Development.Value(), 8, 2);
      } else if (d.ShowSpeed) {
        text = FormatFixed(gear.Speed.Value(), 8, 1);
      }
      ErgebnisGitter->SetCell(i - 1, j - 1, text);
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
  ComboBox1->SetText(kNoTire);
  ShowGearTable();
}

void TForm1::RadioGroup1Click() {
  const GearDataSet& d = data_;
  Edit2->SetText(FormatWhole(RadioGroup1->ItemIndex() == 0 ? d.WheelRadius
                                                          : d.WheelCircumference));
}

void TForm1::ComboBox1Change() {
  GearDataSet& d = data_;
  d.WheelRadius = RadiusFromTireText(ComboBox1->Text());
  d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  Edit2->SetText(FormatWhole(RadioGroup1->ItemIndex() == 0 ? d.WheelRadius
                                                          : d.WheelCircumference));
}

void TForm1::SpinEdit1Change() {
  // The text counts, not the clamped value: a cadence still being typed is
  // used as it reads.
  data_.Cadence = ParseWhole(SpinEdit1->Text()).value;
  ShowGearTable();
}

}  // namespace zapfel::ui
