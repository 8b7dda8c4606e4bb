// The data set files the page's browser tests compare its downloads with
// are the bytes the desktop program writes for the same set-ups.
#include <gtest/gtest.h>

#include <string>

#include "core/drive_presets.h"
#include "core/drive_setup.h"
#include "files/setup_file.h"
#include "test_files.h"

namespace zapfel::files {
namespace {

TEST(WebFixtures, AreTheDesktopProgramsBytes) {
  DriveSetup rohloff;
  rohloff.name = "Reiserad Rohloff";
  rohloff.chainrings = {40};
  rohloff.sprockets = {16};
  rohloff.hub = UnitPresetNamed("Rohloff Speedhub 500/14");
  rohloff.wheel = WheelFromCircumference(2150);
  DriveSetup tour;
  tour.name = "Tour \xe4";  // Windows-1252
  tour.chainrings = {52, 42, 30};
  tour.sprockets = {12, 13, 14, 15, 16, 17, 19, 21, 23};
  tour.wheel = WheelFromRadius(335);
  const std::string folder = ZAPFEL_WEB_FIXTURES;
  EXPECT_EQ(test::ReadBytes(folder + "/reiserad-rohloff.zpf"), SetupFileBytes(rohloff));
  EXPECT_EQ(test::ReadBytes(folder + "/tour.zpf"), SetupFileBytes(tour));
}

}  // namespace
}  // namespace zapfel::files
