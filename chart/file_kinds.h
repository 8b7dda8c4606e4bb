// The kinds of file the gear chart is written as, in one table: the export
// dialog's filters, the command line's image kinds and both doors' messages
// about a name of another kind read it. Plain C++, no Qt: the command line
// checks an image's name before Qt starts.
#pragma once

#include <optional>
#include <string>

namespace zapfel::chart {

enum class ChartFileKind { Png, Svg, Pdf, Csv };

struct ChartFileType {
  ChartFileKind kind;
  const char* suffix;  // the extension, lower case, without the dot
  const char* name;    // the export dialog's name of its filter
  // Where the command line lists it among the images it writes (1 first), 0
  // when it writes no such file. Its help and its messages have always named
  // the vector kind first, while the dialog offers the PNG first.
  int commandLinePlace;
};

// Every kind, in the order the export dialog offers them; the first is what
// a name gets when it has none of their extensions.
inline constexpr ChartFileType kChartFileTypes[] = {
    {ChartFileKind::Png, "png", "PNG-Bild", 2},
    {ChartFileKind::Svg, "svg", "SVG-Grafik", 1},
    {ChartFileKind::Pdf, "pdf", "PDF-Dokument", 3},
    {ChartFileKind::Csv, "csv", "CSV-Tabelle", 0},
};

// The kind a file name asks for by its extension (any letter case), or none.
// A name that is an extension alone (".png") is a hidden file without one.
std::optional<ChartFileKind> ChartFileKindOf(const std::string& path);

const ChartFileType& TypeOf(ChartFileKind kind);

// Whether --diagramm writes this kind.
inline bool OnCommandLine(ChartFileKind kind) { return TypeOf(kind).commandLinePlace > 0; }

// The command line's image kinds as its help names them: ".svg, .png oder .pdf".
std::string CommandLineSuffixes();

// What --diagramm says of an image name of another kind (after the name):
// "unbekannte Bildart (.svg, .png oder .pdf)".
std::string UnknownImageKindMessage();

// What the overview's export says of a name of no export kind:
// "Gespeichert wird nur als PNG, SVG, PDF oder CSV".
std::string UnknownExportKindMessage();

}  // namespace zapfel::chart
