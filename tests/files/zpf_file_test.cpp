// The ZPF layout: the exact bytes written and what the reader makes of any
// bytes it is given.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "files/zpf_reader.h"
#include "files/zpf_writer.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::files;

namespace {

using test::Loaded;
using test::MakeDataSet;
using test::ReadBytes;
using test::ReadDataSet;
using test::TempFolder;
using test::WriteBytes;

// Pins down the layout of a ZPF file from both sides: the bytes WriteDataSetFile leaves on disk,
// and what reading makes of valid, cut and random bytes. Write cases go through a file and back,
// so the two sides are also checked against each other. Whole files are read with ReadDataSet and
// compared as a Loaded, which holds the description, the numbers in file order and a failure code.
// Tests of single reads drive a ZpfReader themselves, where each read begins at the place the one
// before it left. Files live in a TempFolder and share no state between tests.
const Loaded kWinterradLoaded{"Winterrad", {335, 90, 3, 48, 38, 28, 7, 12, 14, 16, 18, 21, 24, 28}};

// ------------------------------------------------------------------ writing

struct WriteCase {
  const char* name;
  GearDataSet data;
  // Compared byte for byte, so the CR LF behind each field, the last one included, is part of the
  // expectation.
  std::string bytes;
  int read_failure = 0;  // what reading the file back fails with
};

TEST(WriteDataSetFile, WritesTheExactBytesAndReadsBack) {
  // The lists hold entries which the counts set below deny. An entry that got into the file would
  // show at once, as the expected lines are just x, -5, 0, -1 and 0.
  GearDataSet negative = MakeDataSet("x", -5, 0, {52, 42}, {12});
  negative.ChainringCount = -1;  // entries of a count of 0 or less are not written
  negative.SprocketCount = 0;
  // A count stands on the line before its entries: "Sommer" has 2 before 52 and 39, then 3 before
  // 12, 13 and 14. An empty list still has its count line, 0.
  const WriteCase cases[] = {
      {"winter", MakeDataSet("Winterrad", 335, 90, {48, 38, 28}, {12, 14, 16, 18, 21, 24, 28}),
       kWinterrad},
      {"two chainrings, three sprockets: ten lines",
       MakeDataSet("Sommer", 340, 95, {52, 39}, {12, 13, 14}),
       "Sommer\r\n340\r\n95\r\n2\r\n52\r\n39\r\n3\r\n12\r\n13\r\n14\r\n"},
      {"empty description, empty lists", MakeDataSet("", 335, 90, {}, {}),
       "\r\n335\r\n90\r\n0\r\n0\r\n"},
      {"blanks and 8-bit characters kept",
       MakeDataSet("  Rad f\xFCr \xC4sten  ", 300, 80, {30}, {11}),
       "  Rad f\xFCr \xC4sten  \r\n300\r\n80\r\n1\r\n30\r\n1\r\n11\r\n"},
      {"negative numbers and counts", negative, "x\r\n-5\r\n0\r\n-1\r\n0\r\n"},
      {"extreme numbers",
       MakeDataSet(std::string(120, 'a'), std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max(), {0, 0, 0, 0},
                   {1, 2, 3, 4, 5, 6, 7, 8, 9}),
       std::string(120, 'a') + "\r\n-2147483648\r\n2147483647\r\n4\r\n0\r\n0\r\n0\r\n0\r\n9\r\n" +
           "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n",
       // The reader accepts -2147483647 at the least.
       kInvalidNumericInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder / "satz.zpf";
    WriteDataSetFile(path, c.data);
    EXPECT_EQ(ReadBytes(path), c.bytes);
    // The writer may leave nothing else in the folder, such as a temporary or backup file.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"satz.zpf"});

    if (c.read_failure != 0) {
      // The radius is the first number of the file. When it fails, no number has been read yet,
      // but the description before it is kept.
      EXPECT_EQ(ReadDataSet(path), (Loaded{c.data.Description, {}, c.read_failure}));
      continue;
    }
    // The numbers are put together in the order of the file. "Sommer" becomes 340, 95, 2, 52, 39,
    // 3, 12, 13, 14.
    Loaded expected{c.data.Description,
                    {c.data.WheelRadius, c.data.Cadence, c.data.ChainringCount}};
    // With a count of -1 or 0 the loop makes no turn, so the "negative" case expects -5, 0, -1, 0:
    // the counts come back as written, without entries.
    for (int i = 0; i < c.data.ChainringCount; ++i)
      expected.numbers.push_back(c.data.Chainrings[i]);
    expected.numbers.push_back(c.data.SprocketCount);
    for (int i = 0; i < c.data.SprocketCount; ++i) expected.numbers.push_back(c.data.Sprockets[i]);
    EXPECT_EQ(ReadDataSet(path), expected);
  }
}

TEST(WriteDataSetFile, ReplacesALongerFileCompletely) {
  TempFolder folder;
  const std::string path = folder / "satz.zpf";
  // The old content is more than 5000 bytes long and the new one 17. If the file were overwritten
  // in place without being shortened, the old tail would still be there.
  WriteBytes(path, kWinterrad + std::string(5000, 'z'));
  WriteDataSetFile(path, MakeDataSet("", 335, 90, {}, {}));
  EXPECT_EQ(ReadBytes(path), "\r\n335\r\n90\r\n0\r\n0\r\n");
}

TEST(WriteDataSetFile, CountBeyondTheArraysWritesOnlyTheEntriesHeldAndTheirNumber) {
  GearDataSet data = MakeDataSet("d", 1, 2, {4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  data.ChainringCount = 6;
  data.SprocketCount = 1000;
  TempFolder folder;
  WriteDataSetFile(folder / "a.zpf", data);
  EXPECT_EQ(
      ReadBytes(folder / "a.zpf"),
      "d\r\n1\r\n2\r\n4\r\n4\r\n3\r\n2\r\n1\r\n9\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n");
}

// ------------------------------------------------------------------ reading

struct ReadCase {
  const char* name;
  std::string bytes;
  // On a failure the numbers stop at the last one that was read: {335} with 106 means that the
  // radius came through and the cadence did not.
  Loaded expected;
};

// A number is the first token of its line after leading blanks, and the rest of the line is
// dropped. Once the text has ended, each further number is 0, which is why a file of three lines
// gives 335, 90 and two counts of 0.
TEST(ZpfReader, ReadsADataSetByTheLineRules) {
  const std::string head = "d\r\n335\r\n90\r\n";
  // A token is cut after 32 characters: 30 zeros and 52 give 52, 31 zeros and 52 give 5, 33 zeros
  // give 0. Entries beyond the array must still be numbers, although they are dropped: of 11
  // sprockets the tenth disappears and the eleventh, x, fails with 106. The dropping also keeps
  // the place in the file: after a chainring count of 5 and five entries, the next line, 2, is the
  // sprocket count.
  const ReadCase cases[] = {
      {"winter", kWinterrad, kWinterradLoaded},
      {"radius with blanks and unit", "d\r\n  335 mm\r\n90\r\n", {"d", {335, 90, 0, 0}}},
      {"radius with a tab and unit", "d\r\n335\tmm\r\n90\r\n", {"d", {335, 90, 0, 0}}},
      {"unit glued to the number", "d\r\n335mm\r\n90\r\n", {"d", {}, 106}},
      {"letters only", "d\r\nmm\r\n90\r\n", {"d", {}, 106}},
      {"plus sign", "d\r\n+335\r\n90\r\n", {"d", {335, 90, 0, 0}}},
      {"hexadecimal", "d\r\n$14F\r\n90\r\n", {"d", {335, 90, 0, 0}}},
      {"lone minus", "d\r\n335\r\n-\r\n", {"d", {335}, 106}},
      {"lone dollar", "d\r\n$\r\n", {"d", {}, 106}},
      {"sign before dollar", "d\r\n-$1\r\n", {"d", {}, 106}},
      {"8-bit characters in a number", "d\r\n33\xB5\r\n", {"d", {}, 106}},
      {"malformed chainring", head + "2\r\n52\r\n4x\r\n", {"d", {335, 90, 2, 52}, 106}},
      {"text after a sprocket", head + "0\r\n1\r\n1 2\r\n", {"d", {335, 90, 0, 1, 1}}},
      {"blank lines before the count",
       head + "\r\n   \r\n\t\r\n2\r\n52\r\n39\r\n1\r\n12\r\n",
       {"d", {335, 90, 2, 52, 39, 1, 12}}},
      {"control characters before a number", "d\r\n\x01\x02\x1f\x7f 5\r\n", {"d", {}, 106}},
      {"NUL bytes before a number", std::string("d\r\n\0\0 335\r\n", 11), {"d", {335, 0, 0, 0}}},
      {"ends after the cadence", head, {"d", {335, 90, 0, 0}}},
      {"ends without the last line break", "d\r\n335\r\n90", {"d", {335, 90, 0, 0}}},
      {"ends in the middle of the description", "Winte", {"Winte", {0, 0, 0, 0}}},
      {"empty file", "", {"", {0, 0, 0, 0}}},
      {"Ctrl-Z after the last line", kWinterrad + "\x1a", kWinterradLoaded},
      {"Ctrl-Z and more after the last line", kWinterrad + "\x1a\r\n7\r\n", kWinterradLoaded},
      {"Ctrl-Z in the middle",
       "d\r\n335\r\n9\x1a"
       "0\r\n2\r\n52\r\n39\r\n",
       {"d", {335, 9, 0, 0}}},
      {"Ctrl-Z in the description", "Win\x1aterrad\r\n335\r\n", {"Win", {0, 0, 0, 0}}},
      {"Ctrl-Z at the start", "\x1aWinterrad\r\n335\r\n", {"", {0, 0, 0, 0}}},
      {"CR line ends", "Winterrad\r335\r90\r3\r48\r38\r28\r7\r12\r14\r16\r18\r21\r24\r28\r",
       kWinterradLoaded},
      {"LF line ends",
       "Winterrad\n335\n90\n3\n48\n",
       {"Winterrad\n335\n90\n3\n48\n", {0, 0, 0, 0}}},
      {"CR LF LF: the second LF belongs to the next line", "a\r\n\nb\r\n335\r\n", {"a", {}, 106}},
      {"chainring count 0", head + "0\r\n1\r\n12\r\n", {"d", {335, 90, 0, 1, 12}}},
      {"chainring count -1", head + "-1\r\n1\r\n12\r\n", {"d", {335, 90, -1, 1, 12}}},
      {"sprocket count -7", head + "1\r\n30\r\n-7\r\n12\r\n", {"d", {335, 90, 1, 30, -7}}},
      {"text after the last sprocket", kWinterrad + "Sommerrad\r\n340\r\n", kWinterradLoaded},
      {"33 nonzero digits", "d\r\n" + std::string(33, '1') + "\r\n90\r\n", {"d", {}, 106}},
      {"33 zeros then 52", "d\r\n" + std::string(33, '0') + "52\r\n90\r\n", {"d", {0, 90, 0, 0}}},
      {"token cut after 32 characters",
       "d\r\n" + std::string(31, '0') + "52\r\n90\r\n",
       {"d", {5, 90, 0, 0}}},
      {"32 characters exactly",
       "d\r\n" + std::string(30, '0') + "52\r\n90\r\n",
       {"d", {52, 90, 0, 0}}},
      {"description with blanks at both ends", "  Rad  \r\n1\r\n", {"  Rad  ", {1, 0, 0, 0}}},
      {"long description",
       std::string(300, 'L') + "\r\n1\r\n",
       {std::string(300, 'L'), {1, 0, 0, 0}}},
      {"more than 4 chainrings: the fifth is read and dropped",
       head + "5\r\n9\r\n8\r\n7\r\n6\r\n5\r\n2\r\n1\r\n2\r\n",
       {"d", {335, 90, 5, 9, 8, 7, 6, 2, 1, 2}}},
      {"more than 9 sprockets: the rest is read and dropped",
       head + "0\r\n11\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\nx\r\n",
       {"d", {335, 90, 0, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 106}},
      {"a huge count stops dropping at the end of the text",
       head + "2147483647\r\n1\r\n2\r\n3\r\n4\r\n5\r\n",
       {"d", {335, 90, 2147483647, 1, 2, 3, 4, 0}}},
      {"a description longer than the load keeps",
       std::string(40000, 'L') + "\r\n1\r\n",
       {std::string(kMaxLoadedDescription, 'L'), {1, 0, 0, 0}}},
      {"out of range", "d\r\n2147483648\r\n", {"d", {}, 106}},
      {"range limits", "d\r\n-2147483647\r\n$FFFFFFFF\r\n", {"d", {-2147483647, -1, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "a.zpf", c.bytes);
    EXPECT_EQ(ReadDataSet(folder / "a.zpf"), c.expected);
  }
}

// Single reads: 'T' is ReadTextLine, 'N' ReadNumberLine (its result as
// decimal text, "!106" for the failure).
struct StepCase {
  const char* name;
  std::string bytes;
  std::string steps;
  // One entry for each step, in order. NumbersTheLinesItReads puts line numbers here in place of
  // the values read.
  std::vector<std::string> results;
};

TEST(ZpfReader, EachReadEndsAtTheRightPlace) {
  // The first case traced: "a" ends at a CR, "b\nc" at the next CR, the empty text at the CR LF
  // behind it, and "d" at the end of the text. In "x\r\x1a\n5" the LF does not follow the CR
  // directly, so the Ctrl-Z stays in place and hides the 5.
  const StepCase cases[] = {
      {"lone CR ends a line, lone LF does not",
       "a\rb\nc\r\r\nd",
       "TTTTT",
       {"a", "b\nc", "", "d", ""}},
      {"only one LF after a CR is consumed", "a\r\n\nb\r\n", "TTT", {"a", "\nb", ""}},
      {"the rest of a number's line is skipped", "12 34\r\n56\r\n", "NN", {"12", "56"}},
      {"a number skips blank lines, a text line does not", "\r\n\r\n7\r\nx\r\n", "NT", {"7", "x"}},
      {"a text line after a number starts on the next line",
       "7 rest\r\nnext\r\n",
       "NT",
       {"7", "next"}},
      {"reads at the end give empty texts and 0", "5", "NNTTN", {"5", "0", "", "", "0"}},
      {"Ctrl-Z is never consumed", "\x1a\r\n5\r\n", "TNTN", {"", "0", "", "0"}},
      {"Ctrl-Z right after a CR", "x\r\x1a\n5", "TTN", {"x", "", "0"}},
      {"Ctrl-Z before a CR on the same line",
       "ab\x1a"
       "cd\r\n5\r\n",
       "TTN",
       {"ab", "", "0"}},
      {"Ctrl-Z ends a token",
       "12\x1a"
       "3\r\n",
       "NN",
       {"12", "0"}},
      {"a failed number", "x1\r\n", "N", {"!106"}},
      {"tab inside a text line", "\ta b\t\r\n", "T", {"\ta b\t"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "a.zpf", c.bytes);
    // One reader serves all steps of a case, because the position carried from one read to the
    // next is what is tested.
    ZpfReader reader(folder / "a.zpf");
    std::vector<std::string> results;
    for (char step : c.steps) {
      if (step == 'T') {
        results.push_back(reader.ReadTextLine());
      } else {
        // A failure is recorded as the result of its step, so it is compared like a value.
        try {
          results.push_back(std::to_string(reader.ReadNumberLine()));
        } catch (const FileError& e) {
          results.push_back("!" + std::to_string(e.Code()));
        }
      }
    }
    EXPECT_EQ(results, c.results);
  }
}

// With counted lines, the line each read stood on: a line ends at a CR (with
// the LF after it), the blank lines a number passes over count, a lone LF
// does not end a line.
TEST(ZpfReader, NumbersTheLinesItReads) {
  const StepCase cases[] = {
      {"one field a line", "d\r\n335\r\n90\r\n", "TNNN", {"1", "2", "3", "4"}},
      {"blank lines before a number", "d\r\n\r\n \t\r\n\r335\r\nx\r\n", "TNT", {"1", "5", "6"}},
      {"a lone LF is no line end", "a\nb\r\n7\r\n", "TN", {"1", "2"}},
      {"the rest of a number's line", "1 2\r\n3\r\n", "NN", {"1", "2"}},
      {"at the end of text", "7\r\n", "NNT", {"1", "2", "2"}},
      {"blank lines across a block boundary",
       "d\r\n" + std::string(70000, ' ') + "\r\n" + std::string(70000, '\r') + "5\r\n",
       "TN",
       {"1", "70003"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteBytes(folder / "a.zpf", c.bytes);
    ZpfReader reader(folder / "a.zpf", ZpfReader::Lines::Counted);
    // No line has been read yet; the first one is number 1.
    EXPECT_EQ(reader.LineOfLastRead(), 0u);
    std::vector<std::string> lines;
    for (char step : c.steps) {
      if (step == 'T') {
        reader.ReadTextLine();
      } else {
        reader.ReadNumberLine();
      }
      lines.push_back(std::to_string(reader.LineOfLastRead()));
    }
    EXPECT_EQ(lines, c.results);
  }
}

TEST(ZpfReader, ReadsAcrossBlockBoundaries) {
  // Line ends, Ctrl-Z and tokens at every offset around a 64 KiB boundary.
  for (std::size_t length = 65520; length <= 65540; ++length) {
    SCOPED_TRACE(length);
    TempFolder folder;
    const std::string description(length, 'x');
    // With a length of 65535 the CR is the last byte of the first 64 KiB and its LF the first byte
    // after them; with 65524 the Ctrl-Z is that first byte. The "0" needs a literal of its own,
    // since a hexadecimal escape takes in every hexadecimal digit that follows it.
    WriteBytes(folder / "a.zpf", description + "\r\n\r\n 335 \r\n" +
                                     "9\x1a"
                                     "0\r\n");
    // The cadence is 9 and not 90, as the Ctrl-Z ends the text between the two digits.
    EXPECT_EQ(ReadDataSet(folder / "a.zpf"),
              (Loaded{description.substr(0, kMaxLoadedDescription), {335, 9, 0, 0}}));
    // Here the boundary moves through a number: with a length of 65531 the token 4711 is split
    // into 47 and 11. The cadence is 0 because its token is cut after 32 zeros, long before the 8.
    WriteBytes(folder / "b.zpf", "d\r\n" + std::string(length, ' ') + "4711\r\n" +
                                     std::string(length, '0') + "8\r\n");
    EXPECT_EQ(ReadDataSet(folder / "b.zpf"), (Loaded{"d", {4711, 0, 0, 0}}));
  }
}

TEST(ZpfReader, SkipsRunsOfBlanksUpToWhatFollowsThem) {
  // Blank runs are passed over several bytes at a time: what ends them must
  // be found at every offset, bytes above 127 included.
  const std::string blanks(" \t\r\n\x01\x1f\x19\x1b \0", 10);
  const struct {
    const char* name;
    std::string after;
    std::string result;  // of the number read, "!106" for the failure
  } cases[] = {
      {"a digit", "7", "7"},
      {"a Ctrl-Z",
       "\x1a"
       "5",
       "0"},
      {"a non-breaking space (160)", "\xa0", "!106"},
      {"the character 128", "\x80", "!106"},
      {"the character 127", "\x7f", "!106"},
      {"the character 33", "!", "!106"},
      {"the end of the file", "", "0"},
  };
  for (const auto& c : cases) {
    // The run starts at offset 3, behind the first line, so the character that ends it moves from
    // offset 3 to 43.
    for (std::size_t run = 0; run <= 40; ++run) {
      SCOPED_TRACE(std::string(c.name) + ", after " + std::to_string(run) + " blanks");
      std::string bytes = "d\r\n";
      // The ten blanks are repeated in a circle: a run of 12 is the whole set, then a space and a
      // tab.
      for (std::size_t i = 0; i < run; ++i) bytes += blanks[i % blanks.size()];
      TempFolder folder;
      // The line break added here is one more blank to the number read. The case without a
      // following character therefore still reaches the end of the file and gives 0.
      WriteBytes(folder / "a.zpf", bytes + c.after + "\r\n");
      ZpfReader reader(folder / "a.zpf");
      EXPECT_EQ(reader.ReadTextLine(), "d");
      std::string result;
      try {
        result = std::to_string(reader.ReadNumberLine());
      } catch (const FileError& e) {
        result = "!" + std::to_string(e.Code());
      }
      EXPECT_EQ(result, c.result);
    }
  }
}

TEST(ZpfReader, ReadsAHugeLineWhole) {
  TempFolder folder;
  const std::string line(10 * 1024 * 1024, 'y');
  WriteBytes(folder / "a.zpf", line);
  ZpfReader reader(folder / "a.zpf");
  EXPECT_EQ(reader.ReadTextLine(), line);
  // The line has no line break, so nothing is left behind it.
  EXPECT_EQ(reader.ReadNumberLine(), 0);
  reader.Close();
}

TEST(ZpfReader, KeepsOnlyThePartOfALineAskedForAndReadsOn) {
  TempFolder folder;
  // Lines that end in every way, across block boundaries, and at the end.
  const std::string huge(3 * 65536 + 17, 'y');
  WriteBytes(folder / "a.zpf", huge + "\r\n335\r\n" + huge + "\r" +
                                   "ab\x1a"
                                   "cd\r\n");
  ZpfReader reader(folder / "a.zpf");
  // Only ten characters are kept, but the whole line is consumed with its CR LF. Otherwise the
  // next read would meet a "y" and fail with 106 instead of giving 335.
  EXPECT_EQ(reader.ReadTextLine(10), std::string(10, 'y'));
  EXPECT_EQ(reader.ReadNumberLine(), 335);
  // A limit above the length of the line changes nothing, and this time a lone CR ends the line.
  EXPECT_EQ(reader.ReadTextLine(huge.size() + 5), huge);
  // Even with a limit of 0 the read moves on, past "ab" up to the Ctrl-Z. That counts as the end
  // of the text although "cd" follows in the file.
  EXPECT_EQ(reader.ReadTextLine(0), "");
  EXPECT_TRUE(reader.AtEndOfText());
  EXPECT_EQ(reader.ReadTextLine(3), "");
  reader.Close();
}

TEST(ZpfReader, ReadsNothingAfterClose) {
  TempFolder folder;
  WriteBytes(folder / "a.zpf", kWinterrad);
  ZpfReader reader(folder / "a.zpf");
  EXPECT_EQ(reader.ReadTextLine(), "Winterrad");
  reader.Close();
  // A closed reader answers like one at the end of the text: 0 and not the 335 of the next line.
  EXPECT_EQ(reader.ReadNumberLine(), 0);
  EXPECT_EQ(reader.ReadTextLine(), "");
  // Closing a second time is allowed.
  reader.Close();
}

// ------------------------------------------------------------ bad input

// Every way a valid file can be cut short reads without failure, and a
// Ctrl-Z at that place hides everything after it.
TEST(ZpfReader, EveryPrefixOfAFileReadsAsAShortFile) {
  const std::string full = kWinterrad;
  TempFolder folder;
  // The last turn takes the file whole, so the Ctrl-Z is also tried behind the last byte.
  for (std::size_t k = 0; k <= full.size(); ++k) {
    SCOPED_TRACE(k);
    WriteBytes(folder / "cut.zpf", full.substr(0, k));
    const Loaded cut = ReadDataSet(folder / "cut.zpf");
    // A cut within a number leaves a shorter number, not a malformed one: the first 13 bytes end
    // in "33", which is read as the radius.
    EXPECT_EQ(cut.failure, 0);
    // The 9 is the length of "Winterrad"; a shorter prefix ends within the description.
    EXPECT_EQ(cut.description, full.substr(0, std::min<std::size_t>(k, 9)));
    WriteBytes(folder / "z.zpf", full.substr(0, k) + "\x1a" + full.substr(k));
    EXPECT_EQ(ReadDataSet(folder / "z.zpf"), cut);
  }
}

TEST(ZpfReader, NastyFilesGiveValuesOr106) {
  // The file with the huge count ends right behind it, so reading has to stop with the text and
  // not go through 2147483647 entries.
  std::vector<std::pair<std::string, std::string>> files = {
      {"NUL bytes", std::string(100000, '\0')},
      {"NUL bytes and line ends", std::string("\0\r\n\0\r\0\n", 7)},
      {"very long digit run", "d\r\n" + std::string(200000, '7')},
      {"very long blank run", "d\r\n" + std::string(200000, ' ') + "1"},
      {"huge counts", "d\r\n1\r\n2\r\n2147483647\r\n"},
      {"only CRs", std::string(70000, '\r')},
      {"only LFs", std::string(70000, '\n')},
      {"all bytes",
       [] {
         // Byte 13, a CR, ends the description and byte 26, the Ctrl-Z, ends the text. The number
         // reads see only the 12 control characters between them.
         std::string s;
         for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
         return s;
       }()},
  };
  // The seed is fixed and the values are taken by remainder, not through a distribution, whose
  // results may differ between standard libraries. A name such as "number junk 17" therefore
  // stands for the same bytes in every run.
  std::mt19937 random(20240501);
  for (int n = 0; n < 40; ++n) {
    // Lengths run from 0 to 2999, so an empty file can occur too.
    std::string junk(random() % 3000, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    files.emplace_back("binary junk " + std::to_string(n), junk);
  }
  // Drawing only from digits, signs, blanks, line ends and Ctrl-Z gets far more files past the
  // first number than plain random bytes would. The NUL is appended separately because the literal
  // would end at it.
  const std::string alphabet = std::string("0123456789$+-aF \t\r\n\x1a\xff") + '\0';
  for (int n = 0; n < 400; ++n) {
    std::string junk(random() % 120, '\0');
    for (char& c : junk) c = alphabet[random() % alphabet.size()];
    files.emplace_back("number junk " + std::to_string(n), junk);
  }
  TempFolder folder;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    WriteBytes(folder / "junk.zpf", bytes);
    const Loaded loaded = ReadDataSet(folder / "junk.zpf");
    EXPECT_TRUE(loaded.failure == 0 || loaded.failure == kInvalidNumericInput) << loaded.failure;
  }
}

}  // namespace
}  // namespace zapfel::test
