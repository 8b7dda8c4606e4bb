// A whole drivetrain set-up (core/drive_setup.h) as a data set file, for the
// overview and the command line.
//
// The file is a data set file as the main window writes it, with the set-up's
// real counts (up to 4 chainrings and 15 sprockets), and, only when the set-up
// holds something that layout cannot, an extension after the last sprocket:
//
//   Reiserad Rohloff                     the description: the set-up's name
//   348                                  radius in mm (see Rad below)
//   90                                   cadence
//   1                                    chainring count, the chainrings
//   40
//   1                                    sprocket count, the sprockets
//   16
//   [Zapfel-Antrieb]                     the marker: the extension begins
//   Kurbel=175
//   Nabe=Rohloff Speedhub 500/14
//   Nabe-Stufen=3315/11902 5304/16771 34255/95216 221/541 38896/83855 ...
//   Nabe-Grenze=1.9
//   Nabe-Quelle=Rohloff, Speedhub-Handbuch
//   Rad=ETRTO 37-622
//
// The main window reads nothing after the last sprocket, and reads only its
// 4 chainrings and 9 sprockets of the lists, so it loads such a file as
// before: the description, radius, cadence and the lists as far as its grids
// reach.
//
// The extension, one field a line (CR LF, like every line of the file, the
// marker's too), in the file's code page, Windows-1252, as the description;
// nothing is converted. Each line is Key=Value; blanks and control characters
// around key and value are dropped, blank lines are skipped, the keys may
// stand in any order but each at most once, and a line holds at most
// kMaxExtensionLine bytes and no LF but the one of its CR LF. A key that is
// not there leaves its default.
//
//   Kurbel=175            crank length in whole mm (100 .. 250), default 170
//   Getriebe=<name>       a gearbox at the crank: its name,
//   Getriebe-Stufen=<ratios>     its ratios, lowest first; or, stepless,
//   Getriebe-Stufenlos=<lowest> <highest>   the two ends of its range
//   Getriebe-Grenze=<ratio>      least ratio of chainring to sprocket it allows
//   Getriebe-Quelle=<text>       where that limit comes from
//   Nabe=, Nabe-Stufen=, Nabe-Stufenlos=, Nabe-Grenze=, Nabe-Quelle=
//                         the same for a hub behind the sprockets
//   Rad=ETRTO 37-622      the wheel by its ETRTO size (tyre width - bead seat)
//   Rad=Umfang 2150       the wheel by its circumference in mm
//   Rad=Reifen 37-622 (28")   one of the main window's tyres: the whole entry
//                         of its list, or its size alone ("Reifen 37-622")
//
// A ratio is a whole number, a decimal with a point or a comma, or a fraction
// ("1", "0.527", "15/22"); a list separates them by blanks (ScanRatios). A
// number (Kurbel, Umfang) is plain decimal digits (ParsePlainWhole). The
// wheel's text is WheelText's (core/wheel.h). Without Rad the
// radius line gives the wheel; with it the radius line holds the radius
// nearest to the wheel's circumference (RadiusFromCircumference), so that the
// main window loads about the same wheel, and the set-up takes the Rad line.
//
// The extension begins at the first line after the last sprocket that holds
// the marker alone (and blanks); the lines before it are notes and passed
// over, as the main window passes over everything after the last sprocket.
// A file without that line has no extension (an old file with a second data
// set after the first). A malformed extension is a SetupFileError naming its
// line, and nothing of the file is taken. Lines are counted as an editor
// shows them: a lone LF after the last sprocket ends a line too, and a marker
// line ending in one is refused as every line of the extension is.
//
// A file the main window holds whole (no extension, at most 9 sprockets) has
// its tooth lists read by the window's rule, which ends a list at its first
// count out of order. Any other file keeps every count it holds, checked as
// the set-up editor checks them (CheckSetup): a count out of order or out of
// its range is a SetupFileError on that count's line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/drive_setup.h"

namespace zapfel::files {

// The marker line that opens the extension.
inline constexpr std::string_view kSetupMarker = "[Zapfel-Antrieb]";
// The longest line of the extension, in bytes.
inline constexpr std::size_t kMaxExtensionLine = 1000;

// The bytes of the set-up's file: the layout, then the extension when the
// set-up holds a gearbox, a hub, a crank length other than 170 mm or a wheel
// not given by its radius. A set-up with none of these gives exactly the
// bytes WriteDataSetFile writes for the same data set. Throws Error when the
// file would not read back as the same set-up: a problem CheckSetup finds
// (its first; a set-up the main window holds whole keeps the window's wheel
// of any size above 0, as LoadSetup reads it), a wheel whose sizes are not those of how it was
// given, or a text with a line end or a Ctrl-Z in it, a unit's text with blanks at an end or too
// long for its line, a name longer than a load keeps.
std::string SetupFileBytes(const DriveSetup& setup);

// Writes SetupFileBytes to `path` (native path bytes) the safe way of the
// data sets. Throws Error, or FileError.
void WriteSetupFile(const std::string& path, const DriveSetup& setup);

// A set-up read from a file.
struct LoadedSetup {
  DriveSetup setup;
  // The file holds the extension.
  bool extended = false;
  // Its extension names the crank length (a Kurbel line), so that the
  // set-up's crank length is the file's own, not the default.
  bool crankGiven = false;
  // The main window, loading the same file, holds only part of the set-up:
  // it reads nothing after the last sprocket, and no more than 9 sprockets.
  bool WindowHoldsPart() const;
  // What of the set-up the main window does not hold, in words, UTF-8: "12
  // Zapfel, Nabe Rohloff Speedhub 500/14, Kurbel 175 mm, Rad ETRTO 37-622";
  // "" when WindowHoldsPart is false.
  std::string WindowLacks() const;
};

// Reads the file at `path` (native path bytes) as a whole set-up. The layout
// is read as the main window's load reads it, with room for 4 chainrings and
// 15 sprockets: the description as the name, the radius's wheel, the cadence
// limited to its range as the window's cadence field limits it (but see
// below for a set-up file), the tooth lists (see above: the window's rule for
// a file it holds whole, every count checked for any other); then the
// extension. The set-up is not checked otherwise: an incomplete one (no
// sprockets, say) loads as the main window loads it, and CheckSetup says what
// it lacks. A set-up file (WindowHoldsPart: an extension or more than 9
// sprockets) is held to the set-up's limits in its layout too: a cadence out
// of range, or a radius above 0 out of range without a Rad line, is a
// SetupFileError on its line. Throws the load's FileError or arithmetic
// fault; SetupFileError for a count above 4 chainrings or 15 sprockets, a
// tooth count refused, or a malformed extension.
LoadedSetup LoadSetup(const std::string& path);

}  // namespace zapfel::files
