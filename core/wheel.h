// The wheel of a set-up: how it was given (a radius, one of the main window's
// tyres, an ETRTO size or a circumference), the sizes the computation takes
// from it, the sizes a rider's wheel can have, and its text as a set-up file
// writes and reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/exact_ratio.h"

namespace zapfel {

// How the wheel was given.
enum class WheelGiven {
  Radius,         // a radius in mm, as the main window's radius field
  Tire,           // one of the main window's tyres (kTireList)
  Etrto,          // an ETRTO size: tyre width and bead seat diameter in mm
  Circumference,  // a circumference in mm, typed
};

// The wheel with the sizes the computation uses. Build it with the functions
// below; each fills in the sizes derived from what was given.
//
//   given          radius (whole mm)          circumference (whole mm)          diameter (exact)
//   Radius         r                          CircumferenceFromRadius(r)        2 r
//   Tire           RoundHalfEven(D × 0.5)     CircumferenceFromRadius(radius)   2 radius
//   Etrto          RoundHalfEven(D × 0.5)     RoundHalfEven(D × 3.1415926)      D = bead + 2 width
//   Circumference  RadiusFromCircumference(C) C                                 C / 3.1415926
//
// Radius and tyre are the main window's wheel (a tyre's radius is the one
// RadiusFromTireText gives for its entry, D its TireSize's diameter); the
// ETRTO size keeps its exact diameter (an odd one is not rounded to a whole
// radius first), and 3.1415926 is half the program's factor 6.2831852, so an
// even D gives the circumference of the radius D / 2. Development and speed
// use the circumference, gear inches and gain ratio the exact diameter.
struct Wheel {
  WheelGiven given = WheelGiven::Radius;
  std::int32_t radius = 0;         // mm
  std::int32_t circumference = 0;  // mm
  int tire = -1;                   // Tire: the index into kTireList
  std::int32_t etrtoWidth = 0;     // Etrto: tyre width, mm
  std::int32_t etrtoBead = 0;      // Etrto: bead seat diameter, mm

  friend bool operator==(const Wheel&, const Wheel&) = default;
};

Wheel WheelFromRadius(std::int32_t radius);
// index 0 .. kTireCount - 1 (std::out_of_range otherwise).
Wheel WheelFromTire(int index);
Wheel WheelFromEtrto(std::int32_t width, std::int32_t bead);
Wheel WheelFromCircumference(std::int32_t circumference);

// The wheel's diameter in mm, exactly (see Wheel).
ExactRatio WheelDiameter(const Wheel& wheel);

// ---------------------------------------------------------------------------
// The sizes a wheel of a set-up may have
//
// From a 12" child's wheel to a 36" wheel with a fat tyre, with room to
// spare: a circumference of 500 to 4000 mm, and the radii whose
// circumference (CircumferenceFromRadius) lies in that range. The main
// window's own wheel is not held to them.
inline constexpr std::int32_t kMinWheelCircumference = 500;
inline constexpr std::int32_t kMaxWheelCircumference = 4000;
inline constexpr std::int32_t kMinWheelRadius = 80;
inline constexpr std::int32_t kMaxWheelRadius = 636;
// Tyre width and bead seat diameter of an ETRTO size: three digits each.
inline constexpr std::int32_t kMinEtrtoSize = 1;
inline constexpr std::int32_t kMaxEtrtoSize = 999;

// ---------------------------------------------------------------------------
// Texts

// An ETRTO size as written on the tyre: width, "-", bead seat diameter
// ("37-622"), each kMinEtrtoSize .. kMaxEtrtoSize, blanks around allowed;
// nothing for any other text.
struct EtrtoSize {
  std::int32_t width = 0;
  std::int32_t bead = 0;

  friend bool operator==(const EtrtoSize&, const EtrtoSize&) = default;
};
std::optional<EtrtoSize> ParseEtrto(std::string_view text);
std::string FormatEtrto(std::int32_t width, std::int32_t bead);

// The one message for a text ParseEtrto does not read, naming the text; and
// the rule it ends with, for a field left empty.
std::string NotAnEtrtoSize(std::string_view text);
inline constexpr std::string_view kEtrtoRule =
    "; sie wird als Reifenbreite-Felgendurchmesser in mm geschrieben, etwa 37-622.";

// The ETRTO size at the start of tyre entry `index` of kTireList ("37-622
// (28\")" gives 37 and 622); index 0 .. kTireCount - 1.
EtrtoSize TireSize(int index);

// A wheel size in mm as a rider writes it: decimal digits, blanks around.
// Nothing for any other text (the range is the checker's).
std::optional<std::int32_t> ParseWheelSize(std::string_view text);

// The wheel as a set-up file's Rad value: "ETRTO 37-622", "Umfang 2150",
// "Reifen " and the tyre's whole entry; "" for a wheel given by its radius,
// which the file holds in its radius line.
std::string WheelText(const Wheel& wheel);

// The wheel of a text WheelText writes; a tyre also by its size alone
// ("Reifen 37-622"). A malformed text gives no wheel and the message that
// says why, UTF-8. The sizes are not checked against their range here.
struct WheelReading {
  std::optional<Wheel> wheel;
  std::string problem;
};
WheelReading ParseWheelText(std::string_view text);

}  // namespace zapfel
