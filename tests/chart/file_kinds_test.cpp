// The chart's file kinds: the kind a name asks for, and the texts made from
// the table of kinds. A plain test without Qt, as the command line checks an
// image's name before Qt starts.
#include "chart/file_kinds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zapfel::chart {
namespace {

TEST(ChartFileKindOf, ReadsTheExtensionInAnyCase) {
  const struct {
    std::string path;
    std::optional<ChartFileKind> kind;
  } cases[] = {
      {"bild.png", ChartFileKind::Png},
      {"/home/rad/Bild.PNG", ChartFileKind::Png},
      {"gänge.svg", ChartFileKind::Svg},
      {"a.b/übersicht.Pdf", ChartFileKind::Pdf},
      {"folge.csv", ChartFileKind::Csv},
      {"bild.jpg", std::nullopt},
      {"bild.svgz", std::nullopt},
      {"bild", std::nullopt},
      {"bild.", std::nullopt},
      {"ordner.png/bild", std::nullopt},
      {".png", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ChartFileKindOf(c.path), c.kind);
  }
}

// The command line writes the images and names them as its help always did;
// the overview writes every kind and names them in its dialog's order.
TEST(ChartFileTypes, GiveBothDoorsTheirKindsAndMessages) {
  EXPECT_TRUE(OnCommandLine(ChartFileKind::Png));
  EXPECT_TRUE(OnCommandLine(ChartFileKind::Svg));
  EXPECT_TRUE(OnCommandLine(ChartFileKind::Pdf));
  EXPECT_FALSE(OnCommandLine(ChartFileKind::Csv));
  EXPECT_EQ(CommandLineSuffixes(), ".svg, .png oder .pdf");
  EXPECT_EQ(UnknownImageKindMessage(), "unbekannte Bildart (.svg, .png oder .pdf)");
  EXPECT_EQ(UnknownExportKindMessage(), "Gespeichert wird nur als PNG, SVG, PDF oder CSV");
  for (const ChartFileType& type : kChartFileTypes) {
    SCOPED_TRACE(type.suffix);
    EXPECT_EQ(ChartFileKindOf(std::string("bild.") + type.suffix), type.kind);
    EXPECT_EQ(&TypeOf(type.kind), &type);
  }
}

}  // namespace
}  // namespace zapfel::chart
