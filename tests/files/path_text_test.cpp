// The file's name for the title and the path shortened to the label's width.
#include "files/path_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zapfel::test {

using namespace zapfel::files;

namespace {

TEST(FileNameOnly, TakesTheTextAfterTheLastSeparator) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\Daten\\tour.zpf", "tour.zpf"},
      {"/home/anna/tour.zpf", "tour.zpf"},
      {"tour.zpf", "tour.zpf"},
      {"", ""},
      {"C:tour.zpf", "C:tour.zpf"},  // the colon is no separator here
      {"C:\\Daten\\", ""},
      {"a/b\\c.zpf", "c.zpf"},
      {"a\\b/c.zpf", "c.zpf"},
      {"/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameOnly(c.path), c.name) << c.path;
  }
}

int SevenPixelsEach(std::string_view text) { return 7 * static_cast<int>(text.size()); }

// Each case lists the path and what every further cut leaves, down to the
// bare name. For any width the result is the first of these that fits, or
// the last one when none fits.
struct ShortenCase {
  std::vector<std::string> stages;
};

TEST(ShortenPath, CutsLeadingFoldersUntilThePathFits) {
  const ShortenCase cases[] = {
      {{"C:\\Programme\\Rad\\Daten\\tour.zpf", "C:\\...\\Rad\\Daten\\tour.zpf",
        "C:\\...\\Daten\\tour.zpf", "C:\\...\\tour.zpf", "...\\tour.zpf", "tour.zpf"}},
      {{"/home/anna/Rad/tour.zpf", "/.../anna/Rad/tour.zpf", "/.../Rad/tour.zpf", "/.../tour.zpf",
        ".../tour.zpf", "tour.zpf"}},
      {{"Rad/Daten/tour.zpf", ".../Daten/tour.zpf", ".../tour.zpf", "tour.zpf"}},
      {{"Rad\\tour.zpf", "...\\tour.zpf", "tour.zpf"}},
      {{"C:tour.zpf", "tour.zpf"}},
      {{"C:\\tour.zpf", "C:tour.zpf", "tour.zpf"}},
      {{"/tour.zpf", "tour.zpf"}},
      {{"\\\\server\\freigabe\\tour.zpf", "\\...\\server\\freigabe\\tour.zpf",
        "\\...\\freigabe\\tour.zpf", "\\...\\tour.zpf", "...\\tour.zpf", "tour.zpf"}},
      // Mixed separators: a marker keeps the separator of the folder it replaces.
      {{"C:/Daten\\Rad/tour.zpf", "C:/...\\Rad/tour.zpf", "C:/.../tour.zpf", ".../tour.zpf",
        "tour.zpf"}},
      // A folder starting with "." loses its first four characters as if it
      // were a marker.
      {{"/.a/b/c/t.zpf", "/.../c/t.zpf", "/.../t.zpf", ".../t.zpf", "t.zpf"}},
      // A colon splits off the name as it does after a drive.
      {{"/home/t:1.zpf", "/.../t:1.zpf", "/1.zpf", "1.zpf"}},
      {{"tour.zpf"}},
      {{""}},
  };
  for (const auto& c : cases) {
    const auto& stages = c.stages;
    SCOPED_TRACE(stages.front());
    std::vector<int> widths = {-1, 0, 100000};
    for (const auto& s : stages) {
      widths.push_back(SevenPixelsEach(s));
      widths.push_back(SevenPixelsEach(s) - 1);
    }
    for (int width : widths) {
      std::string expected = stages.back();
      for (const auto& s : stages) {
        if (SevenPixelsEach(s) <= width) {
          expected = s;
          break;
        }
      }
      EXPECT_EQ(ShortenPath(stages.front(), width, SevenPixelsEach), expected) << width;
    }
  }
}

TEST(ShortenPath, WidthIsMeasuredByTheGivenFunction) {
  // Wide capitals: the measure, not the number of characters, decides.
  auto measure = [](std::string_view text) {
    int width = 0;
    for (char c : text) width += (c >= 'A' && c <= 'Z') ? 20 : 5;
    return width;
  };
  const std::string path = "/WWW/aaa/t.zpf";
  EXPECT_EQ(ShortenPath(path, measure(path), measure), path);
  EXPECT_EQ(ShortenPath(path, measure(path) - 1, measure), "/.../aaa/t.zpf");
}

TEST(ShortenPath, AlwaysEndsAndKeepsTheName) {
  std::mt19937 random(7);
  const std::string alphabet = "ab\\/.:";
  for (int n = 0; n < 20000; ++n) {
    std::string path(random() % 24, 'a');
    for (char& c : path) c = alphabet[random() % alphabet.size()];
    const int width = static_cast<int>(random() % 30) * 7;
    const std::string result = ShortenPath(path, width, SevenPixelsEach);
    const std::size_t name_start = path.find_last_of("\\/:");
    const std::string name = name_start == std::string::npos ? path : path.substr(name_start + 1);
    ASSERT_TRUE(SevenPixelsEach(result) <= width || result == name) << path << " " << width;
    ASSERT_TRUE(result.size() >= name.size() &&
                result.compare(result.size() - name.size(), name.size(), name) == 0)
        << path << " -> " << result;
  }
}

}  // namespace
}  // namespace zapfel::test
