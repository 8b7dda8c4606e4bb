// The one validator of the edit fields, the spin edit and the grid's cell
// editor: typed or pasted text keeps to what a data text can hold.
#pragma once

#include <QString>
#include <QValidator>

namespace zapfel::controls {

// Refuses an edit that adds a refused character: one that Windows-1252 cannot
// hold, and with RefuseControls also a control character (a line break or a
// Ctrl-Z would break the line layout of a data set file). It compares with the
// text before the edit (Remember), so a text written from code with such
// characters can still be shortened by the user. With a typing limit it
// refuses an edit that grows the text past it, for the same reason compared
// with the text before.
class Cp1252Validator : public QValidator {
 public:
  enum class Controls { Allowed, Refused };

  Cp1252Validator(QObject* parent, Controls controls);

  void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
  // The text in place before the next edit.
  void Remember(const QString& text) { before_ = text; }

  State validate(QString& input, int&) const override;

 private:
  int CountRefused(const QString& text) const;

  QString before_;
  int maxLength_ = 0;  // 0: no limit
  bool refuseControls_;
};

}  // namespace zapfel::controls
