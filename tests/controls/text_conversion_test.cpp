// Data texts and file names between their bytes and the widgets' QStrings.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "controls/control.h"
#include "qstring_print.h"

namespace zapfel::test {

using namespace zapfel::controls;

// Round trips through both conversion pairs, one for data texts in Windows-1252 and one for file
// names. Each pair is also held to fixed characters, since two matching mistakes would cancel out
// in a round trip.
TEST(TextConversion, EveryByteSurvivesTheWayToTheWidgetAndBack) {
  std::string all;
  // The counter is an int: an unsigned char would wrap to 0 after 255 and the loop would never
  // end.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString shown = FromCp1252(all);
  // Stops the test here on a wrong length, because the at() calls below need valid indexes up to
  // 0xE4.
  ASSERT_EQ(shown.size(), 256);
  EXPECT_TRUE(FitsCp1252(shown));
  EXPECT_EQ(ToCp1252(shown), all);
  EXPECT_EQ(shown.at(0x80), QChar(0x20AC));  // the euro sign
  EXPECT_EQ(shown.at(0x81), QChar(0x81));    // unassigned: the control character
  EXPECT_EQ(shown.at(0xE4), QChar(0xE4));    // ä
}

TEST(TextConversion, CharactersWithoutAByteBecomeQuestionMarks) {
  const struct {
    QString text;
    std::string bytes;
    bool fits;
  } cases[] = {
      {QStringLiteral("Köln – 2€"), "K\xF6ln \x96 2\x80", true},
      {QStringLiteral("α"), "?", false},
      {QStringLiteral("a☃b"), "a?b", false},
      {QString::fromUtf8("\xF0\x9F\x9A\xB2"), "??", false},  // a bicycle: two UTF-16 units
      {QString(), "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ToCp1252(c.text), c.bytes);
    // A lossy text still converts, so only this check tells a replaced character from a real
    // question mark.
    EXPECT_EQ(FitsCp1252(c.text), c.fits);
  }
}

TEST(TextConversion, FileNamesKeepTheirBytes) {
  for (const std::string path :
       {"/tmp/tour.zpf", "/home/jörg/Übersetzung.zpf", "/tmp/a b/[*].zpf"}) {
    EXPECT_EQ(ToFileName(FromFileName(path)), path);
  }
  // Pins the encoding to UTF-8: the two bytes C3 B6 must become the single character ö.
  EXPECT_EQ(FromFileName("/home/j\xC3\xB6rg"), QStringLiteral("/home/jörg"));
}

}  // namespace zapfel::test
