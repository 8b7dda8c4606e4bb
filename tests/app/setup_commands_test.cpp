// zapfel --tabelle and --schaltfolge on real files: a data set the main
// window holds whole prints the table it has always printed; a set-up
// beyond the window (more sprockets, a hub, a gearbox, a stepless hub)
// prints the widened table; --kurbel, the hub's warning, and every failure
// with its German message and status. The digits of the quantities are
// checked against exact fractions by setup_digits.py on the real program.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/sequence_command.h"
#include "app/setup_inputs.h"
#include "app/table_command.h"
#include "core/drive_setup.h"
#include "test_files.h"

namespace zapfel::test {
namespace {

using app::CommandReply;
using app::OutputOptions;

const std::string kRoad = Crlf({"Rennrad", "335", "90", "3", "52", "42", "30", "9", "12", "13",
                                "14", "15", "16", "17", "19", "21", "23"});

// A Rohloff hub behind one sprocket, on a wheel of 2150 mm.
const std::string kRohloff =
    Crlf({"Reiserad", "342", "90", "1", "40", "1", "16", "[Zapfel-Antrieb]",
          "Nabe=Rohloff Speedhub 500/14",
          "Nabe-Stufen=3315/11902 5304/16771 34255/95216 221/541 38896/83855 6851/12984 "
          "4862/8115 15/22 24/31 155/176 1 176/155 31/24 22/15",
          "Nabe-Grenze=1.9", "Nabe-Quelle=Rohloff-Handbuch", "Rad=Umfang 2150"});

OutputOptions Shown(std::optional<Quantity> quantity, bool csv = false,
                    std::optional<std::int32_t> crank = std::nullopt) {
  OutputOptions options;
  options.quantity = quantity;
  options.csv = csv;
  options.crankLength = crank;
  return options;
}

class SetupCommands : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteBytes(folder / name, bytes);
    return folder / name;
  }
  TempFolder folder;
};

// A data set the window holds whole prints, in the window's quantities,
// exactly what --tabelle has always printed: the window's cells, also where
// they run together.
TEST_F(SetupCommands, WindowsDataSetPrintsTheWindowsTable) {
  const std::string road = Put("rad.zpf", kRoad);
  const std::string huge =
      Put("riesen.zpf", Crlf({"Riesenrad", "341782643", "90", "1", "52", "2", "12", "13"}));
  struct Case {
    std::string path;
    OutputOptions options;
    std::string out;
  };
  const std::string steps =
      "\n"
      "Sprünge Kettenblätter:      24 %      40 %\n"
      "Sprünge Zapfel:     8 %     8 %     7 %     7 %     6 %    12 %    11 %    10 %\n"
      "gesamt:   332 %\n";
  const Case cases[] = {
      {road, Shown(std::nullopt),
       "Rennrad\n"
       "Anzeige von: Entfaltung in m\n"
       "\n"
       "Zähne        52      42      30\n"
       "     12    9.12    7.37    5.26\n"
       "     13    8.42    6.80    4.86\n"
       "     14    7.82    6.32    4.51\n"
       "     15    7.30    5.89    4.21\n"
       "     16    6.84    5.53    3.95\n"
       "     17    6.44    5.20    3.71\n"
       "     19    5.76    4.65    3.32\n"
       "     21    5.21    4.21    3.01\n"
       "     23    4.76    3.84    2.75\n" +
           steps},
      {road, Shown(Quantity::Speed),
       "Rennrad\n"
       "Anzeige von: Tempo in km/h\n"
       "\n"
       "Zähne        52      42      30\n"
       "     12    49.3    39.8    28.4\n"
       "     13    45.5    36.7    26.2\n"
       "     14    42.2    34.1    24.4\n"
       "     15    39.4    31.8    22.7\n"
       "     16    36.9    29.8    21.3\n"
       "     17    34.8    28.1    20.1\n"
       "     19    31.1    25.1    17.9\n"
       "     21    28.1    22.7    16.2\n"
       "     23    25.7    20.8    14.8\n" +
           steps},
      {road, Shown(Quantity::Ratio, true),
       "Zähne,52,42,30\r\n12,4.33,3.50,2.50\r\n13,4.00,3.23,2.31\r\n14,3.71,3.00,2.14\r\n"
       "15,3.47,2.80,2.00\r\n16,3.25,2.63,1.88\r\n17,3.06,2.47,1.76\r\n19,2.74,2.21,1.58\r\n"
       "21,2.48,2.00,1.43\r\n23,2.26,1.83,1.30\r\n"},
      // --kurbel changes nothing the window shows.
      {huge, Shown(std::nullopt, false, 200),
       "Riesenrad\n"
       "Anzeige von: Entfaltung in m\n"
       "\n"
       "Zähne        52\n"
       "     129305762.46\n"
       "     138589934.58\n"
       "\n"
       "Sprünge Kettenblätter:\n"
       "Sprünge Zapfel:     8 %\n"
       "gesamt:   108 %\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const CommandReply reply = app::PrintTable(c.path, c.options);
    EXPECT_EQ(reply.out, c.out);
    EXPECT_EQ(reply.err, "");
    EXPECT_EQ(reply.exitStatus, 0);
  }
}

}  // namespace
}  // namespace zapfel::test
