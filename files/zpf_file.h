// ZPF data set files: the writer and the line reader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/gear_data_set.h"
#include "files/file_errors.h"

namespace zapfel::files {

// Writes the data set in the ZPF layout to `path` (native path bytes). The
// previous file is replaced only once the new one is completely on disk; where
// the folder lets no new file be made beside it, the file is written in place
// and its old content put back when the writing fails. Throws FileError.
void WriteDataSetFile(const std::string& path, const GearDataSet& data);

// Reads a ZPF file line by line, as the load command needs it.
class ZpfReader {
 public:
  // Opens an existing file for reading. Throws FileError.
  explicit ZpfReader(const std::string& path);
  ~ZpfReader();
  ZpfReader(const ZpfReader&) = delete;
  ZpfReader& operator=(const ZpfReader&) = delete;

  // The text up to the next CR or the end of text; never fails at the end.
  std::string ReadTextLine();
  // The same, keeping only the first `keep` bytes of the line: the rest is
  // read past, so a line of any length costs no more memory than that.
  std::string ReadTextLine(std::size_t keep);
  // The next whole number (0 at the end of text). Throws FileError(106) on a
  // malformed number, or FileError with the system's number on a read failure.
  std::int32_t ReadNumberLine();
  // True once the end of text is reached (the end of the file or a Ctrl-Z):
  // every further read gives "" or 0. Throws FileError on a read failure.
  bool AtEndOfText();
  // Releases the file. Throws FileError.
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zapfel::files
