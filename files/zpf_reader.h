// ZPF data set files: the line reader, and the reading of a whole data set in
// the load command's order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/gear_data_set.h"
#include "files/file_errors.h"

namespace zapfel::files {

// The longest description a load takes over; the rest of a longer first line
// is read past and dropped. Typing gives at most 80 characters and saving
// writes the description as it is, so only a file made by other means comes
// near this. A description field lays out its whole text whenever it is
// drawn, and a file that is one line of megabytes would otherwise leave the
// window unusable for seconds at every repaint.
inline constexpr std::size_t kMaxLoadedDescription = 32767;

// The most of a line's rest a counting reader keeps (RestOfLastLine).
inline constexpr std::size_t kKeptRestOfLine = 4096;

// Reads a ZPF file line by line. A line ends at a CR, or at a CR LF.
class ZpfReader {
 public:
  // Whether the reader numbers the lines it reads (LineOfLastRead). Counting
  // costs a look at every blank byte a number read passes over, so only a
  // reading whose messages name lines asks for it.
  enum class Lines { Uncounted, Counted };

  // Opens an existing file for reading. Throws FileError.
  explicit ZpfReader(const std::string& path, Lines lines = Lines::Uncounted);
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
  // With Lines::Counted: the line, counted from 1, on which the text of the
  // last read began, or its number stood after the blank lines it passed
  // over (the line after the last line end for a read at the end of text);
  // 0 before the first read.
  std::uint64_t LineOfLastRead() const;
  // With Lines::Counted: what the last number read passed over after the
  // number up to the line end (" Zähne" of "16 Zähne"), at most
  // kKeptRestOfLine bytes of it; "" after a text read and without counting.
  std::string_view RestOfLastLine() const;
  // Releases the file. Throws FileError.
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Where the fields of a data set file go as they are read, one call per
// field in the file's order. A call may throw; the reading then ends there.
class DataSetSink {
 public:
  // The file is open and nothing of it is read yet.
  virtual void Opened() {}
  // The description, cut to kMaxLoadedDescription bytes.
  virtual void Description(const std::string& text) = 0;
  virtual void Radius(std::int32_t radius) = 0;
  virtual void Cadence(std::int32_t cadence) = 0;
  // The counts as the file states them (any whole number, also 0 or less or
  // more than the data set holds).
  virtual void ChainringCount(std::int32_t count) = 0;
  // Chainring n, n = 1 .. the reading's limit; entries beyond are read and
  // dropped.
  virtual void Chainring(int n, std::int32_t teeth) = 0;
  virtual void SprocketCount(std::int32_t count) = 0;
  // Sprocket n, n = 1 .. the reading's limit; entries beyond are read and
  // dropped.
  virtual void Sprocket(int n, std::int32_t teeth) = 0;

 protected:
  ~DataSetSink() = default;
};

// How many entries of each tooth list a reading hands to its sink.
struct ToothListLimits {
  int chainrings = kMaxChainrings;
  int sprockets = kMaxSprockets;
};

// Reads the data set file at `path` (native path bytes) in the load order:
// opens it, the description, the radius, the cadence, the chainring count
// and that many chainrings, the sprocket count and that many sprockets, and
// closes it. A count of 0 or less reads no entries; entries past the data
// set's limits are read and dropped until the end of the text (every further
// read would give 0). Anything after the last sprocket is never read. The
// first failure ends the reading: FileError with the failure's number (2, 3,
// 4, 5, 106 or the system's), or whatever the sink threw.
void ReadDataSetFile(const std::string& path, DataSetSink& sink);

// The same fields from a reader that has read nothing yet, handing the
// entries up to `limits` to the sink (without Opened()); the reader stays
// open just after the last sprocket's line, for what a file may hold beyond.
void ReadDataSetFields(ZpfReader& reader, DataSetSink& sink, ToothListLimits limits);

}  // namespace zapfel::files
