// zapfel --schaltfolge: the shift sequence of a data set file and of up to
// three compared ones, and their summary side by side, without a window:
// the rows the gear overview shows (SequenceRows, SummaryRows), with its
// digits. Plain C++, no Qt.
#pragma once

#include <string>
#include <vector>

#include "app/setup_inputs.h"

namespace zapfel::app {

// The text: for each set-up a line "Schaltfolge: NAME" and its sequence as
// an aligned table ("Rang", "Gang", the quantity, "Stufe in %", "Merkmale"),
// then "Zusammenfassung" and the summary, a column per set-up. A column of
// numbers is aligned on the right, any other on the left. With `csv` the
// same tables as CSV (RFC 4180): each set-up's sequence with its header row,
// then the summary, separated by an empty line.
//
// The set-ups are named by their files' names. A file that cannot be read
// or is beyond a set-up (the first such), or a main set-up that cannot give
// a sequence, gives its German message on standard error and status 1, and
// nothing on standard output. A compared set-up that cannot gives its
// reason in the summary and a note on standard error; so does a hub's limit
// warning, which never stops the output.
CommandReply PrintSequence(const std::string& file, const std::vector<std::string>& compared,
                           const OutputOptions& options);

}  // namespace zapfel::app
