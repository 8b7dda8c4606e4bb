// The controls layer: small classes of ours that wrap (not inherit) a Qt widget
// and offer the program only the operations it needs, with the notification
// rules of the window:
//  - a write from code that must run a handler calls it directly, inside the
//    write, before the write returns; code writes never emit user signals;
//  - user input enters through Application::RunUserEvent, one call per event,
//    where an error ends and is shown; the user's commands (buttons,
//    shortcuts, menu entries) through Application::RunCommand, one at a time.
// Tests reach the wrapped widgets to send real mouse and key events.
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace zapfel::controls {

using Handler = std::function<void()>;

// Windows-1252 bytes <-> QString: the one place where data texts are converted.
QString FromCp1252(const std::string& bytes);
std::string ToCp1252(const QString& text);
// True when every character of the text has a Windows-1252 code.
bool FitsCp1252(const QString& text);

// The program's own fixed texts, written as UTF-8 literals, as QString.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// File names: the file system's bytes (UTF-8 on Linux) <-> QString, the one
// place where paths are converted.
QString FromFileName(const std::string& path);
std::string ToFileName(const QString& path);

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  QWidget* Widget() const { return widget_; }

  // The part that takes the focus when Tab or the window gives it to the
  // control (a radio group's entry button, an edit field's line edit; the
  // widget itself unless a kind says otherwise), or null for a control that
  // never takes the focus.
  virtual QWidget* FocusWidget() const { return widget_; }

  // The status bar text while the mouse pointer is over this control.
  void SetHint(const QString& hint);
  QString Hint() const;

  // What a screen reader says for the control: its name, and its description
  // (the hint). Both go to the widget and to the line edit it holds, if any
  // (the part that takes the focus and the typing).
  virtual void SetAccessibleName(const QString& name);
  virtual void SetAccessibleDescription(const QString& description);
  QString AccessibleName() const;
  QString AccessibleDescription() const;

  void SetBounds(int left, int top, int width, int height);
  void SetFont(const QFont& font);

  // The hint of a widget, as the hint line finds it: the hint of the control
  // that owns the widget (parts of composite controls count as their owner),
  // else its parent's, up to the window.
  static QString HintAt(QWidget* widget);

 protected:
  explicit Control(QWidget* widget);
  QWidget* widget_;  // owned by its Qt parent
};

// Runs a handler set off by a code write, letting errors pass on to the writer.
inline void RunNested(const Handler& handler) {
  if (handler) handler();
}

}  // namespace zapfel::controls
