// The chart's file kinds and the texts made from their table.
#include "chart/file_kinds.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/german_text.h"

namespace zapfel::chart {

namespace {

// Finds a path's kind by comparing its lower-cased extension with the suffixes in kChartFileTypes,
// and builds the message texts from the same table, so a row added there reaches the lookup and
// the export message alike.
std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Changes ASCII letters only, whatever the locale; the bytes of a UTF-8 umlaut pass through.
std::string UpperCase(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::optional<ChartFileKind> ChartFileKindOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // Without the folders, a dot in one of their names cannot count: "a.png/chart" leaves "chart",
  // which has no extension.
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  // The last dot decides: "plan.svg.PNG" gives "png", while "chart." gives an empty extension that
  // matches no row.
  const std::string extension = LowerCase(name.substr(dot + 1));
  for (const ChartFileType& type : kChartFileTypes) {
    if (extension == type.suffix) return type.kind;
  }
  return std::nullopt;
}

const ChartFileType& TypeOf(ChartFileKind kind) {
  for (const ChartFileType& type : kChartFileTypes) {
    if (type.kind == kind) return type;
  }
  // Reached when an enum value has no row; OnCommandLine then throws too.
  throw std::logic_error("a chart file kind without its row in kChartFileTypes");
}

std::string CommandLineSuffixes() {
  // Pointers into the constexpr table, so that sorting leaves the dialog's order alone.
  std::vector<const ChartFileType*> offered;
  for (const ChartFileType& type : kChartFileTypes) {
    if (type.commandLinePlace > 0) offered.push_back(&type);
  }
  // Places 2, 1, 3 of png, svg, pdf become svg, png, pdf; places must differ, as std::sort keeps
  // no order among equals.
  std::sort(offered.begin(), offered.end(), [](const ChartFileType* a, const ChartFileType* b) {
    return a->commandLinePlace < b->commandLinePlace;
  });
  std::vector<std::string> suffixes;
  for (const ChartFileType* type : offered) suffixes.push_back(std::string(".") + type->suffix);
  return GermanList(suffixes);
}

std::string UnknownImageKindMessage() {
  return "unbekannte Bildart (" + CommandLineSuffixes() + ")";
}

std::string UnknownExportKindMessage() {
  std::vector<std::string> names;
  // Table order, with CSV, which the command line's list drops for its place 0.
  for (const ChartFileType& type : kChartFileTypes) names.push_back(UpperCase(type.suffix));
  return "Gespeichert wird nur als " + GermanList(names);
}

}  // namespace zapfel::chart
