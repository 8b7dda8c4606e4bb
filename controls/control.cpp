/*
 * Converts text between Windows-1252 bytes and QString, and passes a control's settings on to the
 * Qt widget it wraps. The hint is stored on the widget itself as a dynamic property, so HintAt
 * needs no Control object: it can start from a part inside a composite control and climb the
 * parents.
 */
#include "controls/control.h"

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "core/cp1252.h"

namespace zapfel::controls {

namespace {
constexpr const char* kHintProperty = "zapfelHint";
}  // namespace

QString FromCp1252(const std::string& bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  // The unsigned loop variable keeps high bytes positive; as a signed char, 0x80 would arrive as
  // -128.
  for (unsigned char b : bytes) text += QChar(Cp1252Char(b));
  return text;
}

std::string ToCp1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(text.size()));
  for (QChar c : text) {
    const int b = Cp1252Byte(c.unicode());
    // A character without a code becomes '?' and cannot be recovered; FitsCp1252 tells beforehand.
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

QString FromFileName(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string ToFileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

Control::Control(QWidget* widget) : widget_(widget) {}

void Control::SetHint(const QString& hint) { widget_->setProperty(kHintProperty, hint); }

QString Control::Hint() const { return widget_->property(kHintProperty).toString(); }

void Control::SetAccessibleName(const QString& name) {
  widget_->setAccessibleName(name);
  for (QLineEdit* edit : widget_->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    edit->setAccessibleName(name);
  }
}

void Control::SetAccessibleDescription(const QString& description) {
  widget_->setAccessibleDescription(description);
  for (QLineEdit* edit : widget_->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
    edit->setAccessibleDescription(description);
  }
}

QString Control::AccessibleName() const { return widget_->accessibleName(); }

QString Control::AccessibleDescription() const { return widget_->accessibleDescription(); }

void Control::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

void Control::SetFont(const QFont& font) { widget_->setFont(font); }

QString Control::HintAt(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    const QString hint = w->property(kHintProperty).toString();
    // An empty hint counts as none, so the search goes on to the parent.
    if (!hint.isEmpty()) return hint;
    // Tested after the hint, so a window's own hint still counts, but a dialog takes none from its
    // parent window.
    if (w->isWindow()) break;
  }
  return {};
}

}  // namespace zapfel::controls
