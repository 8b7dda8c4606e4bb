// Spin edit: an edit field with up and down arrow buttons, bounds and a step.
#pragma once

#include <cstdint>
#include <string>

#include "controls/control.h"

class QLineEdit;
class QAbstractButton;

namespace zapfel::controls {

class SpinEditWidget;

class SpinEdit : public Control {
 public:
  SpinEdit(QWidget* parent, std::int32_t minValue, std::int32_t maxValue, std::int32_t increment);
  // The widget stays with its Qt parent; it stops calling back once this is gone.
  ~SpinEdit() override;

  std::string Text() const;
  // A different text runs OnChange once, inside the write; errors pass on to
  // the writer.
  void SetText(const std::string& text);
  // Stores the value clamped to the bounds as its decimal text, then as
  // SetText.
  void SetValue(std::int32_t value);
  // The text read as a whole number, or the lower bound when it is none.
  std::int32_t Value() const;

  Handler OnChange;

  QLineEdit* LineEdit() const;
  QWidget* FocusWidget() const override;
  QAbstractButton* UpButton() const;
  QAbstractButton* DownButton() const;

 private:
  friend class SpinEditWidget;
  void UserStep(int direction);  // arrow button or key: value +/- Increment
  void UserLeft();               // focus left: clamp a whole-number text
  void UserTextEdited();         // typed or pasted change

  SpinEditWidget* spin_;  // null once the widget is destroyed
  std::int32_t min_, max_, increment_;
};

}  // namespace zapfel::controls
