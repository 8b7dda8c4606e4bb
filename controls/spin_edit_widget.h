// The widget behind a SpinEdit: a frameless line edit and two small arrow
// buttons (up above down) at the right edge, inside one sunken edit border.
// It turns the user's input into calls of its SpinEdit; the SpinEdit holds the
// rules of what each input does.
#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QAbstractButton;

namespace zapfel::controls {

class SpinEdit;
class SpinLineEdit;
class SpinArrowButton;

class SpinEditWidget : public QWidget {
 public:
  SpinEditWidget(SpinEdit* owner, QWidget* parent);
  ~SpinEditWidget() override;

  QLineEdit* LineEdit() const;
  QAbstractButton* UpButton() const;
  QAbstractButton* DownButton() const;

  // Width of the column of arrow buttons, in pixels.
  static constexpr int kButtonWidth = 15;
  // Width of the sunken border, in pixels.
  static constexpr int kBorder = 2;

  // The sound of a refused key. Tests replace it to count refusals; an empty
  // function restores the system beep.
  static void SetBeep(std::function<void()> beep);
  static void Beep();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class SpinEdit;
  friend class SpinLineEdit;
  friend class SpinArrowButton;

  // Forwarded to the owner while it lives.
  void Step(int direction);
  void Left();
  void Edited();
  void PlaceChildren();

  SpinEdit* owner_;
  SpinLineEdit* edit_;
  SpinArrowButton* up_;
  SpinArrowButton* down_;
};

}  // namespace zapfel::controls
