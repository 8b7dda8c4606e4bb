// A data set with two chainrings and nine sprockets in development display, its
// grid texts, and the page it prints with a line step of 65 pixels.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <ostream>
#include <string>

#include "core/gear_data_set.h"
#include "print/summary.h"
#include "qstring_print.h"

namespace zapfel::test {

struct WorkedExample {
  GearDataSet data;
  // StringGrid3 row 0 and ErgebnisGitter [col][row], Windows-1252.
  std::array<std::string, kMaxChainrings> chainringCells{"52", "39", "", ""};
  std::array<std::array<std::string, kMaxSprockets>, kMaxChainrings> resultCells{};
  int readCalls = 0;
  // What the tooth grids hold, as the reading puts it into the data set.
  std::array<std::int32_t, kMaxSprockets> gridSprockets{12, 13, 14, 15, 16, 17, 19, 21, 23};
  int gridChainrings = 2;
  int gridSprocketCount = 9;
  bool ready = true;

  WorkedExample() {
    data.FileName = "C:\\Daten\\Sommer.zpf";
    data.Description = "Sommerrad 2x9";
    data.WheelRadius = 335;
    data.WheelCircumference = 2105;
    data.Cadence = 90;
    data.ShowDevelopment = true;
    const char* developments[2][9] = {
        {"9.12", "8.42", "7.82", "7.30", "6.84", "6.44", "5.76", "5.21", "4.76"},
        {"6.84", "6.32", "5.86", "5.47", "5.13", "4.83", "4.32", "3.91", "3.57"}};
    for (int c = 0; c < 2; ++c) {
      for (int r = 0; r < 9; ++r) resultCells[c][r] = "    " + std::string(developments[c][r]);
    }
  }

  print::SummarySource Source() {
    return print::SummarySource{data,
                                [this] {
                                  ++readCalls;
                                  data.ChainringCount = gridChainrings;
                                  data.Chainrings = {52, 39, 0, 0};
                                  data.SprocketCount = gridSprocketCount;
                                  data.Sprockets = gridSprockets;
                                  return ready;
                                },
                                [this](int col) { return chainringCells.at(col); },
                                [this](int col, int row) { return resultCells.at(col).at(row); }};
  }

  static QStringList HeadLines() {
    return {
        QStringLiteral("VadIrezudazavezor"),       QStringLiteral("Datei: C:\\Daten\\Sommer.zpf"),
        QStringLiteral("Sommerrad 2x9"),           QStringLiteral("Radius: 335mm; Umfang: 2105mm"),
        QStringLiteral("Trittfrequenz: 90 1/min"), QStringLiteral("Anzeige von: Entfaltung in m")};
  }

  static QStringList TableLines() {
    return {QStringLiteral("         52      39      "), QStringLiteral("1  12    9.12    6.84"),
            QStringLiteral("2  13    8.42    6.32"),     QStringLiteral("3  14    7.82    5.86"),
            QStringLiteral("4  15    7.30    5.47"),     QStringLiteral("5  16    6.84    5.13"),
            QStringLiteral("6  17    6.44    4.83"),     QStringLiteral("7  19    5.76    4.32"),
            QStringLiteral("8  21    5.21    3.91"),     QStringLiteral("9  23    4.76    3.57")};
  }

  // Line numbers k of the page, each line drawn at y = k * a.
  static constexpr std::array<int, 16> kLineSteps = {0,  2,  3,  4,  5,  6,  8,  9,
                                                     10, 11, 12, 13, 14, 15, 16, 17};
};

}  // namespace zapfel::test
