// The program's face: Liberation Sans, the metric twin of Arial, or any
// sans-serif face where it is missing.
#pragma once

#include <QFont>

namespace zapfel::controls {

// The window's text height in pixels: every window of the program and every
// chart file it writes use it.
inline constexpr int kWindowFontPixels = 13;

// The face without a size; callers set pixels on screen, points on paper.
inline QFont SansSerifFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// The face at a height in pixels.
inline QFont SansSerifFont(int pixelSize) {
  QFont font = SansSerifFont();
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace zapfel::controls
