// The window's controls, each declared once: its kind, its name, what it
// holds, and its row of the layout (place and size in pixels, caption or
// first text, hint, name for a screen reader, tab stop, grid shape, radio
// items, glyph, typing limit, list row height: the fields of ControlLayout in
// layout.h, in creation order: a later control lies above an earlier one
// where they overlap).
//
// ZAPFEL_WINDOW_CONTROLS(X) calls X(Kind, Name, row...) for every control.
// TForm1 declares and binds its members from it (form1.h, form1.cpp) and
// the layout table is made from it (layout.cpp), so a control cannot be in
// one and not the other, or of another kind there. The row's texts name
// constants of layout.cpp; only the layout table expands them.
#pragma once

// clang-format off
#define ZAPFEL_WINDOW_CONTROLS(X) \
  /* Label2: "Nr." above the sprocket numbers */                                                  \
  X(Label, Label2, 16, 216, 17, 16, "Nr.", kNumbering, "Nr.")                                     \
  /* Label4: "Zähne" above the sprocket column */                                                 \
  X(Label, Label4, 48, 216, 38, 16, "Zähne", "Zähnezahlen von Kettenblättern und Zapfeln",        \
    "Zähne")                                                                                      \
  /* Label5: "gesamt" beside the total range */                                                   \
  X(Label, Label5, 432, 480, 45, 16, "gesamt", kTotal, "gesamt")                                  \
  /* Label7: "Sprünge" beside the chainring steps */                                              \
  X(Label, Label7, 72, 480, 51, 16, "Sprünge", kChainringSteps, "Sprünge")                        \
  /* Label8: "Sprünge" above the sprocket steps */                                                \
  X(Label, Label8, 368, 232, 51, 16, "Sprünge", kSprocketSteps, "Sprünge")                        \
  /* Image1: the cyclist */                                                                       \
  X(Picture, Image1, 437, 272, 75, 134, ":/zapfel/image1_cyclist.svg",                            \
    "(Das is'n Radler, sieht man doch!)", "Radler")                                               \
  /* Image2: a chainring */                                                                       \
  X(Picture, Image2, 240, 128, 32, 32, ":/zapfel/image2_chainring.svg", "", "Kettenblatt")        \
  /* Image3: a sprocket */                                                                        \
  X(Picture, Image3, 280, 128, 32, 32, ":/zapfel/image3_sprocket.svg", "", "Zapfel")              \
  /* Image4: a small sprocket */                                                                  \
  X(Picture, Image4, 312, 128, 32, 32, ":/zapfel/image4_sprocket_small.svg", "",                  \
    "kleiner Zapfel")                                                                             \
  /* The panels are frames behind groups of controls, named after what they frame. */             \
  /* Panel5: frame of the wheel-size row */                                                       \
  X(Panel, Panel5, 16, 84, 345, 36, "", "", "Radgröße")                                           \
  /* Panel4: frame of the file row */                                                             \
  X(Panel, Panel4, 16, 8, 345, 34, "", "", "Datei")                                               \
  /* Panel3: frame of the description row */                                                      \
  X(Panel, Panel3, 16, 45, 345, 34, "", "", "Memo")                                               \
  /* Panel2: frame of the cadence row */                                                          \
  X(Panel, Panel2, 16, 124, 209, 35, "", "", "Trittfrequenz")                                     \
  /* Panel1: frame of the buttons */                                                              \
  X(Panel, Panel1, 376, 8, 129, 193, "Panel1", "", "Befehle")                                     \
  /* Edit1: the description, typed at most 80 characters */                                       \
  X(EditField, Edit1, 72, 50, 281, 24, "",                                                        \
    "Geben Sie hier eine Beschreibung mit max. 80 Zeichen ein.", "Memo", 0, {}, {}, {},          \
    kDescriptionTypingLimit)                                                                      \
  /* Edit2: the wheel size: radius or circumference in mm */                                      \
  X(EditField, Edit2, 172, 92, 41, 24, "335",                                                     \
    "Geben Sie hier die Radgröße ein: Radius oder Umfang.", "Radgröße in mm", 2)                  \
  /* BitBtn2: "Ende": closes the window */                                                        \
  X(BitButton, BitBtn2, 384, 160, 113, 33, "&Ende", "Beenden des Programmes", "Ende", 11, {},     \
    {}, "glyph_exit")                                                                             \
  /* BitBtn3: "Laden": loads a data set file */                                                   \
  X(BitButton, BitBtn3, 384, 48, 113, 32, "&Laden",                                               \
    "Laden eines Datensatzes. Das Format ist mit der DOS-Version kompatibel", "Laden", 8, {},     \
    {}, "glyph_load")                                                                             \
  /* BitBtn4: "Speichern": saves the data set */                                                  \
  X(BitButton, BitBtn4, 384, 80, 113, 32, "&Speichern",                                           \
    "Schreiben des Datensatzes in eine Datei", "Speichern", 9, {}, {}, "glyph_save")              \
  /* BitBtn5: "Drucken": prints the summary */                                                    \
  X(BitButton, BitBtn5, 384, 112, 113, 32, "&Drucken", "Drucken der wichtigsten Daten",           \
    "Drucken", 10, {}, {}, "glyph_print")                                                         \
  /* BitBtn7: "Neu": the reset */                                                                 \
  X(BitButton, BitBtn7, 384, 16, 113, 32, "&Neu", "Reset des Datensatzes", "Neu", 7, {}, {},      \
    "glyph_new")                                                                                  \
  /* SpinEdit1: the cadence, 30 to 200 in steps of 10 */                                          \
  X(SpinEdit, SpinEdit1, 160, 128, 57, 26, "90",                                                  \
    "Geben Sie hier die Trittfrequenz ein. Diese wird nur zur Berechnung von "                    \
    "Geschwindigkeiten benötigt.",                                                                \
    "Trittfrequenz in 1/min", 3)                                                                  \
  /* ErgebnisGitter: the gear table, 4 chainrings x 9 sprockets */                                \
  X(StringGrid, ErgebnisGitter, 96, 240, 263, 228, "", "Die Ergebnisse aller Mühen", "Ergebnis",  \
    -1, {4, 9, false, false})                                                                     \
  /* StringGrid2: sprocket teeth, 1 x 9, smallest first */                                        \
  X(StringGrid, StringGrid2, 48, 240, 41, 228, "",                                                \
    "Geben Sie hier die Zähnezahlen der Zapfel in aufsteigender Rehenfolge ein.", "Zapfel", 6,    \
    {1, 9, true, false})                                                                          \
  /* StringGrid3: chainring teeth, 4 x 1, largest first */                                        \
  X(StringGrid, StringGrid3, 96, 208, 263, 25, "",                                                \
    "Geben Sie hier die Zähnezahlen der Kettenblätter in absteigender Reihenfolge ein.",          \
    "Kettenblätter", 5, {4, 1, true, false})                                                      \
  /* Both step grids are "Sprünge", as their labels say; their hints tell */                      \
  /* the sprocket steps from the chainring steps. */                                              \
  /* StringGrid4: sprocket steps, 1 x 8 */                                                        \
  X(StringGrid, StringGrid4, 368, 252, 57, 203, "", kSprocketSteps, "Sprünge", -1,                \
    {1, 8, false, true})                                                                          \
  /* StringGrid5: chainring steps, 3 x 1 */                                                       \
  X(StringGrid, StringGrid5, 128, 472, 197, 25, "", kChainringSteps, "Sprünge", -1,               \
    {3, 1, false, true})                                                                          \
  /* RadioGroup2: "Anzeige von": ratio, development, speed */                                     \
  X(RadioGroup, RadioGroup2, 16, 160, 337, 40, "&Anzeige von",                                    \
    "Wählen Sie, welche der drei Angaben Sie berechnet haben möchten.", "Anzeige von", 4, {},     \
    {"Übersetzung ", "Entfaltung [m]", "Tempo [km/h]"})                                           \
  /* RadioGroup1: "Radgröße in mm": radius or circumference */                                    \
  X(RadioGroup, RadioGroup1, 16, 80, 153, 40, "&Radgröße in mm",                                  \
    "Wählen Sie, ob Sie Radius oder Umfang des Laufrades eingeben wollen.", "Radgröße in mm", 1,  \
    {}, {"Radius", "Umfang"})                                                                     \
  /* StringGrid6: sprocket numbers 1 to 9 */                                                      \
  X(StringGrid, StringGrid6, 16, 240, 16, 228, "", kNumbering, "Nr.", -1, {1, 9, false, false})   \
  /* StringGrid7: the total range, 1 x 1 */                                                       \
  X(StringGrid, StringGrid7, 368, 472, 57, 25, "", kTotal, "gesamt", -1, {1, 1, false, true})     \
  /* The status bar's name is the text it shows. */                                               \
  /* StatusBar1: the hint line */                                                                 \
  X(StatusBar, StatusBar1, 0, 501, 515, 19, "Jetzt geht's los", "", "")                           \
  /* StaticText1: "Datei" */                                                                      \
  X(StaticText, StaticText1, 24, 15, 36, 20, "Datei", kFileName, "Datei")                         \
  /* StaticText2: "Memo" */                                                                       \
  X(StaticText, StaticText2, 24, 52, 42, 20, "Memo", "Beschreibung des Datensatzes", "Memo")      \
  /* StaticText3: the path of the data set's file, shortened */                                   \
  X(StaticText, StaticText3, 72, 15, 281, 25, "", kFileName, "Datei")                             \
  /* StaticText4: "Trittfrequenz in 1/min" */                                                     \
  X(StaticText, StaticText4, 24, 133, 125, 20, "Trittfrequenz in 1/min", "",                      \
    "Trittfrequenz in 1/min")                                                                     \
  /* ComboBox1: the tyre list, 24 sizes, or "(---)"; the open list's rows 16 pixels high */       \
  X(ComboBox, ComboBox1, 218, 92, 137, 24, "(---)",                                               \
    "Sie können auch eine Reifengröße aus dieser Liste auswählen.", "Reifengröße", 12, {}, {},    \
    {}, 0, 16)                                                                                    \
  /* StaticText5: "Zapfel-Team" */                                                                \
  X(StaticText, StaticText5, 435, 424, 77, 20, "Zapfel-Team", "", "Zapfel-Team")                  \
  /* StaticText6: "8/1998" */                                                                     \
  X(StaticText, StaticText6, 453, 440, 43, 20, "8/1998", "", "8/1998")                            \
  /* end of the controls */
// clang-format on
