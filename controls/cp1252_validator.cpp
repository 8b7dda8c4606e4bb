/*
 * Judges a proposed text by comparing its refused characters and its length with the remembered
 * text.
 */
#include "controls/cp1252_validator.h"

#include "core/cp1252.h"

namespace zapfel::controls {

Cp1252Validator::Cp1252Validator(QObject* parent, Controls controls)
    : QValidator(parent), refuseControls_(controls == Controls::Refused) {}

int Cp1252Validator::CountRefused(const QString& text) const {
  int n = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((refuseControls_ && (u < 0x20 || u == 0x7F)) || Cp1252Byte(u) < 0) ++n;
  }
  return n;
}

QValidator::State Cp1252Validator::validate(QString& input, int&) const {
  // With two refused characters in the remembered text, an edit that leaves two or one passes, and
  // one that makes three is Invalid.
  if (CountRefused(input) > CountRefused(before_)) return Invalid;
  if (maxLength_ > 0 && input.size() > maxLength_ && input.size() > before_.size()) {
    return Invalid;
  }
  return Acceptable;
}

}  // namespace zapfel::controls
