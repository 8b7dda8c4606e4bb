// The program's errors: each carries the German message that the error box
// shows (UTF-8). No handler catches them; the window's event entry points and
// the edit-field writes decide where an error stops (ui/).
#pragma once

#include <stdexcept>
#include <string>

namespace zapfel {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// One of the three arithmetic faults: division by zero, overflow, invalid operation.
class ArithmeticError : public Error {
 public:
  using Error::Error;
};

// A failure of a data set file; Code() is the number of the failure table
// (2, 3, 4, 5, 106, or the operating system's own error number).
class FileError : public Error {
 public:
  explicit FileError(int code);
  int Code() const { return code_; }

 private:
  int code_;
};

// A failure of the printer service.
class PrintError : public Error {
 public:
  using Error::Error;
};

}  // namespace zapfel
