// Placeholder until the writer is shared.
#include "files/whole_file.h"

namespace zapfel::files {

void WriteWholeFile(const std::string&, std::string_view) {}

}  // namespace zapfel::files
