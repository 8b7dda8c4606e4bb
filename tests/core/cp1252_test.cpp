// Windows-1252: every byte's character, every character's byte, and bytes as
// UTF-8 text.
#include "core/cp1252.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zapfel::test {
namespace {

struct HighByte {
  unsigned char byte;
  char16_t character;
};

// The bytes 0x80 .. 0x9F. The five without a character of their own travel as
// the control character of the same number.
constexpr HighByte kHighBytes[] = {
    {0x80, u'\u20AC'},  // euro sign
    {0x81, u'\u0081'},  // unassigned
    {0x82, u'\u201A'}, {0x83, u'\u0192'}, {0x84, u'\u201E'}, {0x85, u'\u2026'}, {0x86, u'\u2020'},
    {0x87, u'\u2021'}, {0x88, u'\u02C6'}, {0x89, u'\u2030'}, {0x8A, u'\u0160'}, {0x8B, u'\u2039'},
    {0x8C, u'\u0152'}, {0x8D, u'\u008D'},  // unassigned
    {0x8E, u'\u017D'}, {0x8F, u'\u008F'},  // unassigned
    {0x90, u'\u0090'},                     // unassigned
    {0x91, u'\u2018'}, {0x92, u'\u2019'}, {0x93, u'\u201C'}, {0x94, u'\u201D'}, {0x95, u'\u2022'},
    {0x96, u'\u2013'}, {0x97, u'\u2014'}, {0x98, u'\u02DC'}, {0x99, u'\u2122'}, {0x9A, u'\u0161'},
    {0x9B, u'\u203A'}, {0x9C, u'\u0153'}, {0x9D, u'\u009D'},  // unassigned
    {0x9E, u'\u017E'}, {0x9F, u'\u0178'},
};

TEST(Cp1252Test, HighBytesBothWays) {
  static_assert(std::size(kHighBytes) == 32);
  for (int i = 0; i < 32; ++i) {
    const HighByte& h = kHighBytes[i];
    ASSERT_EQ(h.byte, 0x80 + i);
    EXPECT_EQ(Cp1252Char(h.byte), h.character) << std::hex << int{h.byte};
    EXPECT_EQ(Cp1252Byte(h.character), int{h.byte}) << std::hex << int{h.byte};
  }
}

TEST(Cp1252Test, AsciiAndLatin1BytesAreTheirOwnCharacters) {
  for (int b = 0; b < 0x100; ++b) {
    if (b >= 0x80 && b <= 0x9F) continue;
    EXPECT_EQ(Cp1252Char(static_cast<unsigned char>(b)), static_cast<char16_t>(b)) << b;
    EXPECT_EQ(Cp1252Byte(static_cast<char16_t>(b)), b) << b;
  }
}

TEST(Cp1252Test, CharactersWithoutAByte) {
  const char16_t none[] = {
      u'\u0080',  // the control character whose number is the euro sign's byte
      u'\u0082', u'\u0098', u'\u009F', u'\u0100', u'\u0153' + 1,
      u'\u0400', u'\u20AD', u'\u2028', u'\uFFFD', u'\uFFFF',
  };
  for (const char16_t c : none) EXPECT_EQ(Cp1252Byte(c), -1) << std::hex << int{c};

  // Over all characters: exactly 256 have a byte, and each goes back to it.
  int withByte = 0;
  for (int c = 0; c <= 0xFFFF; ++c) {
    const int b = Cp1252Byte(static_cast<char16_t>(c));
    if (b < 0) continue;
    ++withByte;
    ASSERT_LE(b, 0xFF) << c;
    ASSERT_EQ(Cp1252Char(static_cast<unsigned char>(b)), c) << c;
  }
  EXPECT_EQ(withByte, 256);
}

TEST(Cp1252Test, BytesAsUtf8) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"Zapfel 52/12", "Zapfel 52/12"},
      {"Flie\xDF"
       "kommadivision",
       "Flie\xC3\x9F"
       "kommadivision"},
      {"\xDC"
       "berlauf",
       "\xC3\x9C"
       "berlauf"},
      {"\x80 5", "\xE2\x82\xAC 5"},
      {"\x99\x9F\xFF\xA0", "\xE2\x84\xA2\xC5\xB8\xC3\xBF\xC2\xA0"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
      {"28\" \x84gut\x93", "28\" \xE2\x80\x9Egut\xE2\x80\x9C"},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(Cp1252ToUtf8(bytes), utf8) << bytes;
}

}  // namespace
}  // namespace zapfel::test
