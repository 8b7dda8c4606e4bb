#include "ui/control.h"

#include <QVariant>
#include <QWidget>
#include <array>

namespace zapfel::ui {

namespace {

constexpr const char* kHintProperty = "zapfelHint";

// Unicode code points of the bytes 0x80..0x9F in Windows-1252; 0 marks the five
// bytes without a character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a character, or -1.
int Cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  // The unassigned bytes travel as the control characters of the same number.
  if (c <= 0x9F && kCp1252High[c - 0x80] == 0) return c;
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] != 0 && kCp1252High[i] == c) return 0x80 + i;
  }
  return -1;
}

}  // namespace

QString FromCp1252(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (unsigned char b : bytes) {
    if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80] != 0) {
      text += QChar(kCp1252High[b - 0x80]);
    } else {
      // The five unassigned bytes pass through as the control characters of
      // the same number, so that every byte survives a round trip.
      text += QChar(static_cast<char16_t>(b));
    }
  }
  return text;
}

std::string ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const int b = Cp1252Byte(c.unicode());
    bytes += static_cast<char>(b >= 0 ? b : '?');
  }
  return bytes;
}

bool FitsCp1252(const QString& text) {
  for (QChar c : text) {
    if (Cp1252Byte(c.unicode()) < 0) return false;
  }
  return true;
}

Control::Control(QWidget* widget) : widget_(widget) {}

void Control::SetHint(const QString& hint) { widget_->setProperty(kHintProperty, hint); }

QString Control::Hint() const { return widget_->property(kHintProperty).toString(); }

void Control::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void Control::SetFont(const QFont& font) { widget_->setFont(font); }

QString Control::HintAt(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    const QString hint = w->property(kHintProperty).toString();
    if (!hint.isEmpty()) return hint;
    if (w->isWindow()) break;
  }
  return {};
}

}  // namespace zapfel::ui
