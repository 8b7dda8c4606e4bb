#include "window/layout.h"

#include <stdexcept>
#include <string>

namespace zapfel::window {

namespace {

using K = ControlKind;

constexpr std::string_view kNumbering = "Numerierung der Zapfel (nur zur Orientierung)";
constexpr std::string_view kTotal =
    "Gesamtübersetzung (gößte durch kleinste Übersetzung mal 100 %).";
constexpr std::string_view kChainringSteps =
    "Gangsprünge zwischen den Kettenblättern in Prozent vom jeweils kleineren.";
constexpr std::string_view kSprocketSteps =
    "Gangsprünge zwischen den Zapfeln in Prozent vom jeweils kleineren.";
constexpr std::string_view kFileName = "Dateiname mit Pfad";

// clang-format off
constexpr ControlLayout kLayout[] = {
    {"Label2", K::Label, 16, 216, 17, 16, "Nr.", kNumbering, "Nr."},
    {"Label4", K::Label, 48, 216, 38, 16, "Zähne", "Zähnezahlen von Kettenblättern und Zapfeln",
     "Zähne"},
    {"Label5", K::Label, 432, 480, 45, 16, "gesamt", kTotal, "gesamt"},
    {"Label7", K::Label, 72, 480, 51, 16, "Sprünge", kChainringSteps, "Sprünge"},
    {"Label8", K::Label, 368, 232, 51, 16, "Sprünge", kSprocketSteps, "Sprünge"},
    {"Image1", K::Picture, 437, 272, 75, 134, ":/zapfel/image1_cyclist.svg",
     "(Das is'n Radler, sieht man doch!)", "Radler"},
    {"Image2", K::Picture, 240, 128, 32, 32, ":/zapfel/image2_chainring.svg", "", "Kettenblatt"},
    {"Image3", K::Picture, 280, 128, 32, 32, ":/zapfel/image3_sprocket.svg", "", "Zapfel"},
    {"Image4", K::Picture, 312, 128, 32, 32, ":/zapfel/image4_sprocket_small.svg", "",
     "kleiner Zapfel"},
    // The panels are frames behind groups of controls, named after what they frame.
    {"Panel5", K::Panel, 16, 84, 345, 36, "", "", "Radgröße"},
    {"Panel4", K::Panel, 16, 8, 345, 34, "", "", "Datei"},
    {"Panel3", K::Panel, 16, 45, 345, 34, "", "", "Memo"},
    {"Panel2", K::Panel, 16, 124, 209, 35, "", "", "Trittfrequenz"},
    {"Panel1", K::Panel, 376, 8, 129, 193, "Panel1", "", "Befehle"},
    {"Edit1", K::EditField, 72, 50, 281, 24, "",
     "Geben Sie hier eine Beschreibung mit max. 80 Zeichen ein.", "Memo", 0},
    {"Edit2", K::EditField, 172, 92, 41, 24, "335",
     "Geben Sie hier die Radgröße ein: Radius oder Umfang.", "Radgröße in mm", 2},
    {"BitBtn2", K::BitButton, 384, 160, 113, 33, "&Ende", "Beenden des Programmes", "Ende", 11, {},
     {}, "glyph_exit"},
    {"BitBtn3", K::BitButton, 384, 48, 113, 32, "&Laden",
     "Laden eines Datensatzes. Das Format ist mit der DOS-Version kompatibel", "Laden", 8, {}, {},
     "glyph_load"},
    {"BitBtn4", K::BitButton, 384, 80, 113, 32, "&Speichern",
     "Schreiben des Datensatzes in eine Datei", "Speichern", 9, {}, {}, "glyph_save"},
    {"BitBtn5", K::BitButton, 384, 112, 113, 32, "&Drucken", "Drucken der wichtigsten Daten",
     "Drucken", 10, {}, {}, "glyph_print"},
    {"BitBtn7", K::BitButton, 384, 16, 113, 32, "&Neu", "Reset des Datensatzes", "Neu", 7, {}, {},
     "glyph_new"},
    {"SpinEdit1", K::SpinEdit, 160, 128, 57, 26, "90",
     "Geben Sie hier die Trittfrequenz ein. Diese wird nur zur Berechnung von "
     "Geschwindigkeiten benötigt.", "Trittfrequenz in 1/min", 3},
    {"ErgebnisGitter", K::StringGrid, 96, 240, 263, 228, "", "Die Ergebnisse aller Mühen",
     "Ergebnis", -1, {4, 9, false, false}},
    {"StringGrid2", K::StringGrid, 48, 240, 41, 228, "",
     "Geben Sie hier die Zähnezahlen der Zapfel in aufsteigender Rehenfolge ein.", "Zapfel", 6,
     {1, 9, true, false}},
    {"StringGrid3", K::StringGrid, 96, 208, 263, 25, "",
     "Geben Sie hier die Zähnezahlen der Kettenblätter in absteigender Reihenfolge ein.",
     "Kettenblätter", 5, {4, 1, true, false}},
    // Both step grids are "Sprünge", as their labels say; their hints tell
    // the sprocket steps from the chainring steps.
    {"StringGrid4", K::StringGrid, 368, 252, 57, 203, "", kSprocketSteps, "Sprünge", -1,
     {1, 8, false, true}},
    {"StringGrid5", K::StringGrid, 128, 472, 197, 25, "", kChainringSteps, "Sprünge", -1,
     {3, 1, false, true}},
    {"RadioGroup2", K::RadioGroup, 16, 160, 337, 40, "&Anzeige von",
     "Wählen Sie, welche der drei Angaben Sie berechnet haben möchten.", "Anzeige von", 4, {},
     {"Übersetzung ", "Entfaltung [m]", "Tempo [km/h]"}},
    {"RadioGroup1", K::RadioGroup, 16, 80, 153, 40, "&Radgröße in mm",
     "Wählen Sie, ob Sie Radius oder Umfang des Laufrades eingeben wollen.", "Radgröße in mm", 1,
     {}, {"Radius", "Umfang"}},
    {"StringGrid6", K::StringGrid, 16, 240, 16, 228, "", kNumbering, "Nr.", -1,
     {1, 9, false, false}},
    {"StringGrid7", K::StringGrid, 368, 472, 57, 25, "", kTotal, "gesamt", -1,
     {1, 1, false, true}},
    // The status bar's name is the text it shows.
    {"StatusBar1", K::StatusBar, 0, 501, 515, 19, "Jetzt geht's los", "", ""},
    {"StaticText1", K::StaticText, 24, 15, 36, 20, "Datei", kFileName, "Datei"},
    {"StaticText2", K::StaticText, 24, 52, 42, 20, "Memo", "Beschreibung des Datensatzes", "Memo"},
    {"StaticText3", K::StaticText, 72, 15, 281, 25, "", kFileName, "Datei"},
    {"StaticText4", K::StaticText, 24, 133, 125, 20, "Trittfrequenz in 1/min", "",
     "Trittfrequenz in 1/min"},
    {"ComboBox1", K::ComboBox, 218, 92, 137, 24, "(---)",
     "Sie können auch eine Reifengröße aus dieser Liste auswählen.", "Reifengröße", 12},
    {"StaticText5", K::StaticText, 435, 424, 77, 20, "Zapfel-Team", "", "Zapfel-Team"},
    {"StaticText6", K::StaticText, 453, 440, 43, 20, "8/1998", "", "8/1998"},
};
// clang-format on

// The items of the two radio groups, in the order of their buttons.
constexpr DisplayMode kDisplayItems[] = {DisplayMode::Ratio, DisplayMode::Development,
                                         DisplayMode::Speed};
constexpr WheelSizeKind kWheelSizeItems[] = {WheelSizeKind::Radius, WheelSizeKind::Circumference};

}  // namespace

namespace {

template <typename T, std::size_t N>
T ItemAt(const T (&items)[N], int itemIndex, T none) {
  return itemIndex >= 0 && itemIndex < static_cast<int>(N) ? items[itemIndex] : none;
}

template <typename T, std::size_t N>
int ItemOf(const T (&items)[N], T value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (items[i] == value) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

DisplayMode DisplayModeOfItem(int itemIndex) {
  return ItemAt(kDisplayItems, itemIndex, DisplayMode::None);
}

int ItemOfDisplayMode(DisplayMode mode) { return ItemOf(kDisplayItems, mode); }

WheelSizeKind WheelSizeKindOfItem(int itemIndex) {
  return ItemAt(kWheelSizeItems, itemIndex, WheelSizeKind::Circumference);
}

int ItemOfWheelSizeKind(WheelSizeKind kind) { return ItemOf(kWheelSizeItems, kind); }

std::span<const ControlLayout> WindowLayout() { return kLayout; }

const ControlLayout& LayoutOf(std::string_view name) {
  for (const ControlLayout& c : kLayout) {
    if (c.name == name) return c;
  }
  throw std::logic_error("no control " + std::string(name) + " in the window's layout");
}

}  // namespace zapfel::window
