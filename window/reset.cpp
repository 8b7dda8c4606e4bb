// The reset: the data set's defaults and the start state of every control.
#include "core/gear_math.h"
#include "core/number_forms.h"
#include "window/form1.h"
#include "window/layout.h"

namespace zapfel::window {

void TForm1::ZapfelInit() {
  GearDataSet& d = data_;
  d.ChainringCount = 0;
  d.SprocketCount = 0;
  d.Cadence = kDefaultCadence;
  d.WheelRadius = kDefaultWheelRadius;
  // Radius mode first: a change runs RadioGroup1Click, which writes the radius
  // into Edit2 (and that may run Edit2Change).
  ChooseWheelSizeKind(WheelSizeKind::Radius);
  Edit2->SetText(FormatWhole(d.WheelRadius));
  d.WheelCircumference = CircumferenceFromRadius(d.WheelRadius);
  d.Description.clear();
  Edit1->SetText("");
  d.FileName.clear();
  StaticText3->SetCaption(QStringLiteral("(keine)"));
  SetCaption(controls::FromUtf8(kWindowTitle));
  StringGrid7->SetCell(0, 0, "");
  d.ShowRatio = false;
  d.ShowDevelopment = true;
  for (int c = 0; c < kMaxChainrings; ++c) StringGrid3->SetCell(c, 0, "");
  for (int n = 1; n <= kMaxSprockets; ++n) {
    StringGrid2->SetCell(0, n - 1, "");
    StringGrid6->SetCell(0, n - 1, FormatWhole(n));
  }
  for (int c = 0; c < kMaxChainrings; ++c) {
    for (int r = 0; r < kMaxSprockets; ++r) ErgebnisGitter->SetCell(c, r, "");
  }
  // The cadence and the display mode come last, over emptied tooth grids: an
  // error in the handlers they set off would end the reset itself.
  SpinEdit1->SetValue(kDefaultCadence);
  ChooseDisplayMode(kDisplayModeAfterLoad);
}

}  // namespace zapfel::window
