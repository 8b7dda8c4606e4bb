// The program's errors: each carries the German message that the error box
// shows (UTF-8). No handler catches them; the window's event entry points and
// the edit-field writes decide where an error stops (controls/). The file and
// printer failures derive from Error in their own folders.
#pragma once

#include <stdexcept>
#include <string>

namespace zapfel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A message as the error box shows it, also on the command line: a message
// that ends in a character sorting after "." (a letter or a digit, say) gets a
// full stop; one that ends in "." or a character sorting before it keeps its
// end. Bytes compare unsigned, so a message ending in any non-ASCII character
// gets one too.
inline std::string ErrorBoxText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

// One of the three arithmetic faults: division by zero, overflow, invalid
// operation. The arithmetic (number_forms.h) raises it with one of these
// messages.
class ArithmeticError : public Error {
 public:
  using Error::Error;
};
inline constexpr const char* kDivisionByZeroMessage = "Fließkommadivision durch Null";
inline constexpr const char* kOverflowMessage = "Überlauf bei Fließkommaoperation";
inline constexpr const char* kInvalidOperationMessage = "Fehler bei Fließkommaoperation";

// The message shown for a failure that is none of the program's errors.
inline constexpr const char* kUnknownErrorMessage = "Unbekannter Fehler";

}  // namespace zapfel
