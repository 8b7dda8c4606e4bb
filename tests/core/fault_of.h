// Test helper: the message of the arithmetic error a call throws.
#pragma once

#include <functional>
#include <string>

#include "core/errors.h"

namespace zapfel::test {

// Runs f and gives the message of the ArithmeticError it throws ("" when none).
inline std::string FaultOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ArithmeticError& e) {
    return e.what();
  }
  return "";
}

}  // namespace zapfel::test
