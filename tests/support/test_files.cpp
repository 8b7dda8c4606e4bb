/*
 * Gives the tests real files to work on: temporary folders that go with their object, byte-exact
 * reads and writes, and a record of what reading a data set file hands over. ReadDataSet passes a
 * RecordingSink to ReadDataSetFile; the sink fills the Loaded that comes back, also when a
 * FileError stops the reading half-way. AsOrdinaryUser and FileSizeLimit make file operations fail
 * for real, the first by dropping root in a child process, the second by changing limits of the
 * test process until its destructor puts them back.
 */
#include "test_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "core/errors.h"
#include "files/zpf_reader.h"

namespace zapfel::test {

std::string Crlf(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Name, radius 335, cadence 90, then 3 chainrings (48, 38, 28) and 7 sprockets (12 to 28), each
// count right before its list. The value is built during static initialization, so initializers of
// globals in other source files must not use it.
const std::string kWinterrad = Crlf({"Winterrad", "335", "90", "3", "48", "38", "28", "7", "12",
                                     "14", "16", "18", "21", "24", "28"});

using namespace zapfel::files;

namespace {

// FTW_DNR marks a folder that could not be read; it gets its rights back too, so that the second
// walk can list it. Zero tells nftw to go on.
int MakeRemovable(const char* path, const struct stat* st, int type, struct FTW*) {
  if (type == FTW_D || type == FTW_DNR || type == FTW_DP) ::chmod(path, 0700);
  (void)st;
  return 0;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

}  // namespace

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp writes the real name over the six X, which is why it gets the string's own buffer. An
  // empty TMPDIR counts as unset.
  std::string templ = std::string(base && *base ? base : "/tmp") + "/zapfel-files-XXXXXX";
  if (::mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempFolder::~TempFolder() {
  // Tests take rights away from folders; give them back before removing.
  ::nftw(path_.c_str(), MakeRemovable, 16, FTW_PHYS);
  ::nftw(path_.c_str(), RemoveEntry, 16, FTW_PHYS | FTW_DEPTH);
}

std::vector<std::string> TempFolder::Entries(const std::string& sub) const {
  std::vector<std::string> names;
  DIR* dir = ::opendir(sub.empty() ? path_.c_str() : (*this / sub).c_str());
  // A folder that cannot be opened gives the same answer as an empty one.
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // A new file each time: rewriting a file in place makes some file systems
  // flush it to disk on close, which slows the many small files down.
  ::unlink(path.c_str());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

GearDataSet MakeDataSet(const std::string& description, std::int32_t radius, std::int32_t cadence,
                        const std::vector<std::int32_t>& chainrings,
                        const std::vector<std::int32_t>& sprockets) {
  GearDataSet data;
  data.Description = description;
  data.WheelRadius = radius;
  data.Cadence = cadence;
  data.ChainringCount = static_cast<std::int32_t>(chainrings.size());
  std::copy(chainrings.begin(), chainrings.end(), data.Chainrings.begin());
  data.SprocketCount = static_cast<std::int32_t>(sprockets.size());
  std::copy(sprockets.begin(), sprockets.end(), data.Sprockets.begin());
  return data;
}

void PrintTo(const Loaded& loaded, std::ostream* os) {
  *os << "{description \"";
  for (unsigned char c : loaded.description.substr(0, 80)) {
    if (c >= 32 && c < 127) {
      *os << c;
    } else {
      *os << "\\x" << std::hex << static_cast<int>(c) << std::dec;
    }
  }
  if (loaded.description.size() > 80) *os << "...(" << loaded.description.size() << " bytes)";
  *os << "\", numbers";
  for (auto n : loaded.numbers) *os << ' ' << n;
  *os << ", failure " << loaded.failure << "}";
}

namespace {

// Records every field in the order the reading hands it over.
class RecordingSink final : public DataSetSink {
 public:
  explicit RecordingSink(Loaded& loaded) : loaded_(loaded) {}
  void Description(const std::string& text) override { loaded_.description = text; }
  void Radius(std::int32_t radius) override { loaded_.numbers.push_back(radius); }
  void Cadence(std::int32_t cadence) override { loaded_.numbers.push_back(cadence); }
  void ChainringCount(std::int32_t count) override { loaded_.numbers.push_back(count); }
  void Chainring(int, std::int32_t teeth) override { loaded_.numbers.push_back(teeth); }
  void SprocketCount(std::int32_t count) override { loaded_.numbers.push_back(count); }
  void Sprocket(int, std::int32_t teeth) override { loaded_.numbers.push_back(teeth); }

 private:
  Loaded& loaded_;
};

}  // namespace

Loaded ReadDataSet(const std::string& path) {
  Loaded loaded;
  RecordingSink sink(loaded);
  try {
    ReadDataSetFile(path, sink);
  } catch (const FileError& e) {
    loaded.failure = e.Code();
  }
  return loaded;
}

std::optional<int> AsOrdinaryUser(const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  // Test failures noted in the child stay in its own copy of the memory, so the body has to report
  // through its return value.
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The user id goes last: without root the process could no longer change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
      ::_exit(255);
    }
    int result = 254;
    try {
      // Kept within 250 so that a result cannot be taken for 253 (the body threw) or 255 (root was
      // not given up); 300 would arrive as 250 and -1 as 0.
      result = std::clamp(body(), 0, 250);
    } catch (...) {
      result = 253;
    }
    ::_exit(result);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return std::nullopt;
  return WEXITSTATUS(status);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &old_);
  old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit changes, because an ordinary user could not raise a lowered hard limit
  // again in the destructor. A value above the hard limit makes setrlimit fail, and ok() is false.
  rlimit limit = old_;
  limit.rlim_cur = bytes;
  ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  ::signal(SIGXFSZ, old_handler_);
}

}  // namespace zapfel::test
