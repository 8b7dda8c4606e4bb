// The data set files the commands without a window read (--tabelle,
// --schaltfolge, --diagramm): each file as a whole set-up, with what the
// options --anzeige and --kurbel add to it. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/drive_setup.h"
#include "core/gear_chart.h"
#include "core/gear_data_set.h"
#include "files/setup_file.h"

namespace zapfel::app {

// What --anzeige, --kurbel and --csv said.
struct OutputOptions {
  // The quantity shown; none for what the window shows after a load.
  std::optional<Quantity> quantity;
  // The crank length of a set-up whose file names none (no Kurbel line).
  std::optional<std::int32_t> crankLength;
  bool csv = false;
};

// The quantity asked for, else the one the window shows after a load.
Quantity ShownQuantity(const OutputOptions& options);

// What a command prints: standard output, standard error, exit status.
struct CommandReply {
  std::string out;
  std::string err;
  int exitStatus = 0;
};

// The start of every line the commands write on standard error about a
// file: "zapfel: PATH: ".
std::string MessagePrefix(const std::string& path);

// A file read for a command, or why it could not be: a file that cannot be
// read gives the window's message, a file beyond a set-up's limits or with a
// malformed extension the reader's message naming the line (files/
// setup_file.h), each after MessagePrefix and ending with a line end.
struct CommandFile {
  std::optional<files::LoadedSetup> loaded;
  std::string failure;
};

// Reads the file at `path` as a whole set-up; when its extension names no
// crank length, `crankLength` (when given) is the set-up's.
CommandFile LoadCommandFile(const std::string& path, std::optional<std::int32_t> crankLength);

// The set-up of a loaded file as the chart model takes it for `quantity`,
// named `name`: a set-up the main window holds whole as the window's
// (WindowHeldInput), any other by CheckSetup. The overview judges its
// compared files alike.
ChartInput CommandInput(const files::LoadedSetup& loaded, Quantity quantity, std::string name);

// "zapfel: PATH: unvollständiger Datensatz: keine Zapfel": why a set-up
// gives no gears, after MessagePrefix.
std::string IncompleteLine(const std::string& path, const std::string& missing);

}  // namespace zapfel::app
