// The gear overview's tables (the shift sequence and the summary): read-only
// tables that the keyboard moves through and a screen reader reads cell by
// cell, written cell by cell so that an unchanged text costs nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <string>

class QTableWidget;
class QWidget;

namespace zapfel::window {

// A read-only table that a keyboard moves through row by row and Tab leaves,
// with rows as tall as the text needs and columns fitted by FitColumns. When
// it gets the keyboard it tells a screen reader its current cell too, not
// only the table: the rider hears where in it they are (the first gear when
// the overview opens) without moving first. `name` and `description` are
// what a screen reader says of it.
QTableWidget* MakeTable(QWidget* parent, const QString& name, const QString& description);

// Writes a cell (UTF-8), reusing its item: numbers right-aligned, words left.
// True when its text changed.
bool SetCell(QTableWidget* table, int row, int col, const std::string& text);

// Columns as wide as their texts, with room for two more digits, so that the
// values of a changed set-up still fit; true when any width changed.
bool FitColumns(QTableWidget* table);
bool FitColumn(QTableWidget* table, int column);

// The width at which the table shows every column whole: its row labels,
// columns and frame, and a vertical scroll bar when its rows do not all show.
int WidthOfAllColumns(const QTableWidget* table);

// The height at which the table shows every row whole: its header, rows and
// frame.
int HeightOfAllRows(const QTableWidget* table);

// Sets the labels of the columns (Qt::Horizontal) or rows (Qt::Vertical);
// true when any changed.
bool SetHeaderLabels(QTableWidget* table, Qt::Orientation orientation, const QStringList& labels);

}  // namespace zapfel::window
