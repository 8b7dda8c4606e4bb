// zapfel --diagramm: the gear chart of a data set file, compared with up to
// three more, written as an SVG, PNG or PDF file without a window. Writing
// needs a QGuiApplication (the offscreen platform will do) for the fonts;
// checking the image's name does not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/setup_inputs.h"

namespace zapfel::app {

// What --diagramm prints: standard error and the exit status.
struct ChartReply {
  std::string err;
  int exitStatus = 0;
};

// The reply to an image name whose extension is none of the kinds --diagramm
// writes (chart::UnknownImageKindMessage, status 1), or none. Needs no Qt
// application, so the name can be checked before one starts.
std::optional<ChartReply> RefuseImageKind(const std::string& image);

// Reads `file` and the `compared` files as whole set-ups (LoadCommandFile,
// CommandInput) and writes the chart of their gears in the quantity of
// `options` (the window's after a load when none) to `image`, whose
// extension says the kind, in the style of the overview's export
// (chart::ExportStyle): the same file the overview's "Speichern unter…"
// writes for the same set-ups. The image is written safely: a failure leaves
// no partial file and keeps an old one. An unknown extension, a file that
// cannot be read or is beyond a set-up (the first such), an image that is one
// of the data set files itself, an incomplete main set-up or a failed write
// gives a German message and status 1, in this order, with nothing written;
// an incomplete compared set-up is charted with its reason and noted, and a
// hub's limit warning is noted.
ChartReply WriteChartFile(const std::string& file, const std::string& image,
                          const std::vector<std::string>& compared, const OutputOptions& options);

}  // namespace zapfel::app
