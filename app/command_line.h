// The program's command line: zapfel [DATEI]; zapfel --tabelle DATEI,
// zapfel --schaltfolge DATEI [--vergleich DATEI]... and zapfel --diagramm
// DATEI BILD [--vergleich DATEI]..., each with [--anzeige ANZEIGE]
// [--kurbel MM], the first two with [--csv]; zapfel --help, zapfel --version.
// Read before the application object exists, so that the answers need no
// display. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_setup.h"

namespace zapfel::app {

struct CommandLine {
  enum class Action {
    OpenWindow,     // start the window; load `file` when there is one
    PrintHelp,      // --help
    PrintVersion,   // --version
    PrintTable,     // --tabelle: the table of `file`, as CSV when `csv`
    PrintSequence,  // --schaltfolge: the shift sequences of `file` and the `compared`
                    // files and their summary, as CSV when `csv`
    WriteChart,     // --diagramm: the chart of `file` and the `compared` files into `image`
    Misuse,         // an unknown option or more than one file; `problem` says which
  };
  Action action = Action::OpenWindow;
  std::optional<std::string> file;
  // --anzeige; without it the quantity the window shows after a load.
  std::optional<Quantity> quantity;
  // --kurbel: the crank length, in mm, of a set-up whose file names none.
  std::optional<std::int32_t> crankLength;
  bool csv = false;
  // --diagramm: the image file to write.
  std::optional<std::string> image;
  // --diagramm and --schaltfolge: the data sets compared with `file` (at most
  // kMaxComparedSetups).
  std::vector<std::string> compared;
  std::string problem;  // one German line, without the program's name
};

// Reads the arguments that follow the program's name, in the GNU manner:
// options may stand before or after the file; "--" ends the options, so that
// "zapfel -- --help" loads a file named --help, and an option naming a file
// right before it takes the file after it ("--tabelle -- -x.zpf"). The first --help or --version
// decides, unless an unknown option comes before it. "-" (standard input)
// cannot be loaded: a file of that name is written as ./-.
// With --diagramm the first file named is the image. "--vergleich DATEI"
// names a compared file, and once it is given, the further files named are
// compared files too ("--vergleich b.zpf c.zpf").
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What the program prints instead of opening its window: the text, where it
// goes, and the exit status (0 for help and version, 2 for a misuse).
struct Reply {
  std::string text;
  bool toStandardError = false;
  int exitStatus = 0;
};
Reply ReplyWithoutWindow(const CommandLine& commandLine);

// The path a file named on the command line is loaded under: absolute, as the
// file dialog gives it, with "." and empty parts taken out; ".." stays
// (currentFolder is absolute).
std::string AbsoluteFilePath(const std::string& path, const std::string& currentFolder);

// "1.0.0": the program's version, from the project's version in CMake.
const char* ProgramVersion();

}  // namespace zapfel::app
