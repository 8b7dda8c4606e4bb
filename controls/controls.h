// The simple controls of the window: edit field, combo box, radio group,
// labels, static texts, pictures, buttons, panels and the status bar.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "controls/control.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zapfel::controls {

class Cp1252Validator;

// A one-line edit field. Its text is Windows-1252 bytes.
class EditField : public Control {
 public:
  explicit EditField(QWidget* parent);

  std::string Text() const;
  // A different text runs OnChange once, inside the write. Once the window has
  // been shown, an error of that handler is shown in the error box during the
  // write and the write returns normally; before that it passes on.
  void SetText(const std::string& text);

  // The most characters that typing can produce (0: no limit). A longer text
  // written from code is kept whole.
  void SetMaxLength(int maxLength);

  Handler OnChange;

  QLineEdit* LineEdit() const;

 private:
  Cp1252Validator* validator_;
};

// An editable drop-down combo box. Its text is Windows-1252 bytes.
class ComboBox : public Control {
 public:
  explicit ComboBox(QWidget* parent);

  void SetItems(const QStringList& items);
  int ItemCount() const;
  // Rows of the open list, and their height in pixels.
  void SetDropDownCount(int rows);
  void SetItemHeight(int pixels);

  std::string Text() const;
  // Code writes never run OnChange.
  void SetText(const std::string& text);

  // Runs when the user picks an entry (the entry's text is in place first) and
  // on every typed change of the text.
  Handler OnChange;
  // Runs after OnChange when the user picked an entry: what a screen reader
  // should learn of the pick's outcome.
  Handler AfterPick;

  // Tells a listening screen reader of the focused box anew, as if it had
  // just taken the focus, so that it reads the box's name, value and
  // description again (a changed description alone it would not read).
  void AnnounceAgain();

  QComboBox* Box() const;
  QWidget* FocusWidget() const override;

 private:
  QComboBox* box_;
  Cp1252Validator* validator_;
};

// A pick list of a dialog: a combo box that takes no typing. A screen reader
// meets it as it meets the window's combo box: named by its accessible name
// (set it to its label's text), its current entry as its value and as its
// text, its open list as its child. Qt's own names such a box by its current
// entry on Linux, so a screen reader would not say which list it is; named by
// its label, a box must hold its entry as its text to have it said.
QComboBox* MakePickList(QWidget* parent);

// A framed group of radio buttons in columns.
class RadioGroup : public Control {
 public:
  RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns);

  int ItemIndex() const { return index_; }
  // Another index runs OnClick once, after it is in place; errors pass on. An
  // index below -1 counts as -1, one past the last item as the last item;
  // -1 clears the choice and runs nothing.
  void SetItemIndex(int index);

  // Runs when the user chooses another item, and on code writes as above.
  Handler OnClick;

  // The group's description is its buttons' description too: the buttons
  // show the group's hint.
  void SetAccessibleDescription(const QString& description) override;

  int ItemCount() const;
  QAbstractButton* Button(int index) const;
  // Where Tab and the caption's accelerator enter the group: the chosen
  // button, or the first while none is chosen.
  QAbstractButton* EntryButton() const;
  QWidget* FocusWidget() const override;

 private:
  void ShowIndex();
  // The user moves the choice by `step` items, wrapping at the ends.
  void UserMove(int step);
  QGroupBox* group_;
  QButtonGroup* buttons_;
  int index_ = -1;
};

// A text on the window's background, plain text on one line at its place's
// top left, cut off at its edges. The window's labels and static texts are
// both this control.
class Label : public Control {
 public:
  Label(QWidget* parent, const QString& caption);
  void SetCaption(const QString& caption);
  QString Caption() const;
  QWidget* FocusWidget() const override { return nullptr; }

 private:
  QLabel* label_;
};
using StaticText = Label;

// A picture from the resources, drawn with a transparent background.
class Picture : public Control {
 public:
  Picture(QWidget* parent, const QString& resource, int width, int height);
  QWidget* FocusWidget() const override { return nullptr; }
};

// A push button with a glyph and an Alt accelerator ("&Neu").
class BitButton : public Control {
 public:
  BitButton(QWidget* parent, const QString& caption, const QString& glyph,
            const QString& disabledGlyph);

  // Runs as a command of the window (Application::RunCommand) when the user
  // clicks the button.
  Handler OnClick;

  QPushButton* Button() const;
  QWidget* FocusWidget() const override;

 private:
  QPushButton* button_;
};

// A bevelled frame: a raised inner bevel inside a lowered outer one.
class Panel : public Control {
 public:
  Panel(QWidget* parent, const QString& caption);
  QWidget* FocusWidget() const override { return nullptr; }
};

// A status bar with one simple text and no size grip.
class StatusBar : public Control {
 public:
  explicit StatusBar(QWidget* parent);
  void SetSimpleText(const QString& text);
  QString SimpleText() const;
  QWidget* FocusWidget() const override { return nullptr; }

 private:
  QLabel* label_;
};

}  // namespace zapfel::controls
