// The texts of the set-up editor's form.
#include "core/setup_form_texts.h"

#include <cstddef>

#include "core/gear_rules.h"

namespace zapfel {

namespace {

// Pairs a field with its texts, so that FieldText finds a row by its field and not by its
// position.
struct FieldRow {
  SetupField field;
  FormRowText text;
};

// The letters after "&" differ from row to row and from those of "K&assette:" and "&Rad:" in the
// header; a new label needs a letter still unused. WheelSize has no description here, as what is
// said of that field depends on the way chosen and comes from WheelWays().
constexpr FieldRow kFieldRows[] = {
    {SetupField::Name, {"&Name:", "Wie die Übersetzung im Vergleich heißt."}},
    {SetupField::Chainrings,
     {"&Kettenblätter:", "Die Zähnezahlen der Kettenblätter, das größte zuerst, etwa 50 34."}},
    {SetupField::Sprockets,
     {"&Zapfel:",
      "Die Zähnezahlen der Zapfel, der kleinste zuerst, mit Strichen oder Leerzeichen, etwa "
      "11-12-13-14-15-17-19-21-24-27-30-34."}},
    {SetupField::Hub,
     {"Na&be:",
      "Eine Nabenschaltung hinter den Zapfeln: keine, eine aus der Liste oder eigene "
      "Übersetzungen."}},
    {SetupField::HubRatios,
     {"Über&setzungen der Nabe:",
      "Die Übersetzungen der Nabe, die kleinste zuerst, etwa 0.527 0.681 oder 15/22 1."}},
    {SetupField::Gearbox,
     {"&Getriebe:",
      "Ein Getriebe an der Kurbel: keins, eines aus der Liste oder eigene Übersetzungen."}},
    {SetupField::GearboxRatios,
     {"Übersetzungen des Getr&iebes:",
      "Die Übersetzungen des Getriebes, die kleinste zuerst, etwa 0.4 1 oder 2/5 1."}},
    {SetupField::WheelSize, {"Ra&dgröße:", ""}},
    {SetupField::Cadence, {"&Trittfrequenz in 1/min:", "Kurbelumdrehungen in der Minute."}},
    {SetupField::CrankLength,
     {"Kurbel&länge in mm:", "Für die Gain Ratio: Radradius durch Kurbellänge mal Übersetzung."}},
};

}  // namespace

// The reference points into the static table and stays valid for the whole run. A field without a
// row would get the texts of the first row, so a new SetupField needs a row above.
const FormRowText& FieldText(SetupField field) {
  for (const FieldRow& row : kFieldRows) {
    if (row.field == field) return row.text;
  }
  return kFieldRows[0].text;  // not reached: every field is listed
}

std::string LabelName(std::string_view label) {
  std::string name;
  // Going byte by byte is sound in UTF-8, where "&" does not occur inside a longer character.
  // Since each "&" is dropped, a label cannot show one.
  for (const char c : label) {
    if (c != '&') name += c;
  }
  // back() needs a non-empty string, and a label of "&" alone leaves none.
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

std::string FieldName(SetupField field) { return LabelName(FieldText(field).label); }

const std::array<WheelWayText, 4>& WheelWays() {
  static const std::array<WheelWayText, 4> ways = {{
      {WheelGiven::Tire, "Reifen", "Reifen",
       "Einer der " + std::to_string(kTireCount) + " Reifen des Hauptfensters."},
      {WheelGiven::Etrto, "ETRTO-Größe", "ETRTO-Größe",
       "Reifenbreite und Felgendurchmesser in mm, etwa 37-622."},
      {WheelGiven::Circumference, "Umfang in mm", "Radumfang in mm", "Der Radumfang, etwa 2150."},
      {WheelGiven::Radius, "Radius in mm", "Radius in mm",
       "Der Radius wie im Hauptfenster, etwa 335."},
  }};
  return ways;
}

// The position in the list is not the enum's value: Radius comes first in WheelGiven but has index
// 3 here, so a cast would pick the wrong entry.
int WheelWayIndex(WheelGiven given) {
  for (std::size_t index = 0; index < WheelWays().size(); ++index) {
    if (WheelWays()[index].given == given) return static_cast<int>(index);
  }
  return 0;  // not reached: every way is listed
}

}  // namespace zapfel
