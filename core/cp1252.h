// Windows-1252, the code page of every data text: the description, the grid
// texts, the lines of a data set file and the printed page.
#pragma once

#include <string>
#include <string_view>

namespace zapfel {

// The character of a byte. The five bytes without a character (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) give the control character of the same number, so that
// every byte survives the way to a character and back.
char16_t Cp1252Char(unsigned char byte);

// The byte of a character, or -1 when Windows-1252 has none for it.
int Cp1252Byte(char16_t c);

// Bytes as UTF-8 text, character by character as Cp1252Char gives them.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace zapfel
