// zapfel --diagramm: the gear chart of a data set file, compared with up to
// three more, written as an SVG, PNG or PDF file without a window. Needs a
// QGuiApplication (the offscreen platform will do) for the fonts.
#pragma once

#include <string>
#include <vector>

namespace zapfel::app {

// What --diagramm prints: standard error and the exit status.
struct ChartReply {
  std::string err;
  int exitStatus = 0;
};

// Loads `file` and the `compared` files as the window loads them, and
// writes the chart of their developments (what the window shows after a
// load) to `image`, whose extension says the kind. The image is written
// safely: a failure leaves no partial file and keeps an old one. A file
// that cannot be read, an incomplete main data set, an unknown extension or
// a failed write gives a German message and status 1, with nothing written;
// so does an image that is one of the data set files itself;
// an incomplete compared data set is charted with its reason and noted.
ChartReply WriteChartFile(const std::string& file, const std::string& image,
                          const std::vector<std::string>& compared);

}  // namespace zapfel::app
