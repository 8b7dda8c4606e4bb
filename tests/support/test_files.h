// Real files for the file and load/save tests: a fresh folder per test,
// byte-exact reading and writing, data set files to write, and running a step
// with the rights of an ordinary user.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/gear_data_set.h"

namespace zapfel::test {

// A new empty folder under $TMPDIR (or /tmp), removed with everything in it
// when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Names of the entries of `sub` (the folder itself when empty), sorted.
  std::vector<std::string> Entries(const std::string& sub = "") const;

 private:
  std::string path_;
};

// The lines of a data set file, each ended by CR LF.
std::string Crlf(std::initializer_list<std::string> lines);

// A winter bike's data set file: three chainrings, seven sprockets.
extern const std::string kWinterrad;

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A data set with the given inputs and counts matching the lists.
GearDataSet MakeDataSet(const std::string& description, std::int32_t radius, std::int32_t cadence,
                        const std::vector<std::int32_t>& chainrings,
                        const std::vector<std::int32_t>& sprockets);

// What reading a file in the load command's order gave: the description (cut
// as the load cuts it), every number handed over in the order read (entries
// past the data set's lists are dropped), and the failure number that
// stopped the reading (0 when none).
struct Loaded {
  std::string description;
  std::vector<std::int32_t> numbers;
  int failure = 0;
  friend bool operator==(const Loaded&, const Loaded&) = default;
};
void PrintTo(const Loaded& loaded, std::ostream* os);
// Reads the file as the load command does (ReadDataSetFile). Failures other
// than FileError propagate.
Loaded ReadDataSet(const std::string& path);

// Runs `body` as an ordinary user: directly when the tests are not run by
// root, else in a child process that has given up root for the unprivileged
// user 65534. Returns the body's result (0..250), or nothing when root's
// rights could not be given up.
std::optional<int> AsOrdinaryUser(const std::function<int()>& body);

// Lets files of this process grow to at most `bytes` while it lives, so that
// a write fails part-way with EFBIG (the signal that would end the process
// is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  sighandler_t old_handler_{};
  bool ok_ = false;
};

}  // namespace zapfel::test
