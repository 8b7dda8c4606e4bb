// ZPF data set files: the buffered line reader, and the reading of a whole
// data set in the load command's order.
#include "files/zpf_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_forms.h"
#include "files/file_errors.h"
#include "files/file_io.h"

namespace zapfel::files {

namespace {

constexpr unsigned char kCtrlZ = 26;
constexpr std::size_t kMaxTokenLength = 32;

// The first CR or Ctrl-Z in [begin, end), or `end` when there is none. Two
// memory scans instead of a look at every byte: reading past a line of
// megabytes costs little more than reading the file.
const char* FindLineStop(const char* begin, const char* end) {
  const std::size_t n = static_cast<std::size_t>(end - begin);
  const void* cr = std::memchr(begin, kCr, n);
  const char* stop = cr != nullptr ? static_cast<const char*>(cr) : end;
  const void* ctrlZ = std::memchr(begin, kCtrlZ, static_cast<std::size_t>(stop - begin));
  return ctrlZ != nullptr ? static_cast<const char*>(ctrlZ) : stop;
}

}  // namespace

struct ZpfReader::Impl {
  std::string path;
  int fd = -1;
  std::vector<char> buffer = std::vector<char>(kReadBlockSize);
  std::size_t pos = 0;         // next unread byte in buffer
  std::size_t len = 0;         // bytes held in buffer
  std::uint64_t size = 0;      // size of the file when it was opened
  std::uint64_t consumed = 0;  // bytes read from the file so far
  // The end of text has been reached: the physical end of the file, or a
  // Ctrl-Z (which stays unread for good).
  bool atEnd = false;
  // Line ends consumed so far (all of them only when counting), and the line
  // the last read stood on.
  bool countLines = false;
  std::uint64_t lineEnds = 0;
  std::uint64_t lastLine = 0;
  // When counting: the start of what the last SkipToNextLine passed over.
  std::string rest;

  // Makes sure a byte is at `pos`; false at the end of text.
  bool Fill() {
    if (atEnd) return false;
    if (pos == len) {
      if (fd < 0) {
        atEnd = true;
        return false;
      }
      ssize_t n;
      do {
        n = ::read(fd, buffer.data(), buffer.size());
      } while (n < 0 && errno == EINTR);
      if (n < 0) ThrowErrno(errno, path);
      pos = 0;
      len = static_cast<std::size_t>(n);
      consumed += len;
      if (n == 0) {
        atEnd = true;
        return false;
      }
    }
    if (static_cast<unsigned char>(buffer[pos]) == kCtrlZ) {
      atEnd = true;
      return false;
    }
    return true;
  }

  // Consumes up to and including the next CR, and one LF right after it.
  void SkipToNextLine() {
    rest.clear();
    while (Fill()) {
      const char* begin = buffer.data() + pos;
      const char* end = buffer.data() + len;
      const char* stop = FindLineStop(begin, end);
      if (countLines) {
        const std::size_t room = kKeptRestOfLine - std::min(kKeptRestOfLine, rest.size());
        rest.append(begin, std::min(static_cast<std::size_t>(stop - begin), room));
      }
      pos += static_cast<std::size_t>(stop - begin);
      if (stop != end && *stop == kCr) {
        ++pos;
        ++lineEnds;
        if (Fill() && buffer[pos] == kLf) ++pos;
        return;
      }
    }
  }
};

ZpfReader::ZpfReader(const std::string& path, Lines lines) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  impl_->countLines = lines == Lines::Counted;
  // Non-blocking so that a pipe without a writer cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) ThrowErrno(errno, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    ThrowErrno(err, path);
  }
  if (!S_ISREG(st.st_mode)) {
    // Folders, devices and pipes hold no data set; a folder is refused the
    // way a folder opened as a file is refused elsewhere.
    ::close(fd);
    throw FileError(kAccessDenied);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  impl_->fd = fd;
  impl_->size = static_cast<std::uint64_t>(st.st_size);
}

ZpfReader::~ZpfReader() {
  if (impl_ && impl_->fd >= 0) ::close(impl_->fd);
}

bool ZpfReader::AtEndOfText() { return !impl_->Fill(); }

std::uint64_t ZpfReader::LineOfLastRead() const { return impl_->lastLine; }

std::string_view ZpfReader::RestOfLastLine() const { return impl_->rest; }

std::string ZpfReader::ReadTextLine() { return ReadTextLine(std::string::npos); }

std::string ZpfReader::ReadTextLine(std::size_t keep) {
  Impl& r = *impl_;
  r.lastLine = r.lineEnds + 1;
  std::string text;
  while (r.Fill()) {
    const char* begin = r.buffer.data() + r.pos;
    const char* end = r.buffer.data() + r.len;
    const char* stop = FindLineStop(begin, end);
    const std::size_t room = keep - std::min(keep, text.size());
    text.append(begin, std::min(static_cast<std::size_t>(stop - begin), room));
    r.pos += static_cast<std::size_t>(stop - begin);
    if (stop != end) break;  // a CR or a Ctrl-Z: the text ends here
  }
  r.SkipToNextLine();
  return text;
}

std::int32_t ZpfReader::ReadNumberLine() {
  Impl& r = *impl_;
  // Blanks, control characters and line ends before the number, a buffer at
  // a time; a Ctrl-Z stops it (Fill then reports the end of text).
  while (r.Fill()) {
    const char* const begin = r.buffer.data() + r.pos;
    const char* const end = r.buffer.data() + r.len;
    const char* p = begin;
    // Eight bytes at a time while none of them is above 32 or a Ctrl-Z, so
    // that megabytes of blanks take about as long as reading them.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, sizeof w);
      // Adding 95 to the lower seven bits sets the top bit of a byte above
      // 32 (without a carry into the next byte); bytes of 128 or more have
      // it already.
      const std::uint64_t above = (((w & ~kHighBits) + 95 * kOnes) | w) & kHighBits;
      // Some byte is a Ctrl-Z when w ^ 26 has a zero byte.
      const std::uint64_t x = w ^ (kCtrlZ * kOnes);
      const std::uint64_t ctrlZ = (x - kOnes) & ~x & kHighBits;
      if ((above | ctrlZ) != 0) break;
      p += 8;
    }
    while (p != end && static_cast<unsigned char>(*p) <= 32 &&
           static_cast<unsigned char>(*p) != kCtrlZ) {
      ++p;
    }
    if (r.countLines) r.lineEnds += static_cast<std::uint64_t>(std::count(begin, p, kCr));
    r.pos += static_cast<std::size_t>(p - begin);
    if (p != end) break;
  }
  r.lastLine = r.lineEnds + 1;
  std::int32_t value = 0;
  if (r.Fill()) {
    std::array<char, kMaxTokenLength> token{};
    std::size_t length = 0;
    while (length < kMaxTokenLength && r.Fill() &&
           static_cast<unsigned char>(r.buffer[r.pos]) > 32) {
      token[length++] = r.buffer[r.pos++];
    }
    const ParseWholeResult parsed = ParseWhole(std::string_view(token.data(), length));
    if (!parsed.ok) throw FileError(kInvalidNumericInput);
    value = parsed.value;
  }
  r.SkipToNextLine();
  return value;
}

void ZpfReader::Close() {
  Impl& r = *impl_;
  if (r.fd < 0) return;
  const int fd = r.fd;
  r.fd = -1;
  r.atEnd = true;
  if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, r.path);
}

namespace {

// Reads `count` entries of a tooth list; the data set holds `limit` of them
// and the rest are read and dropped. At the end of the text every further
// read is 0, so the dropping stops there instead of reading nothing a great
// many times. The counter is wider than the count so that a count of
// 2147483647 in a file that really holds that many lines cannot wrap.
template <typename StoreFn>
void ReadToothList(ZpfReader& reader, std::int32_t count, int limit, StoreFn store) {
  for (std::int64_t i = 1; i <= count; ++i) {
    if (i > limit && reader.AtEndOfText()) break;
    const std::int32_t teeth = reader.ReadNumberLine();
    if (i <= limit) store(static_cast<int>(i), teeth);
  }
}

}  // namespace

void ReadDataSetFile(const std::string& path, DataSetSink& sink) {
  ZpfReader reader(path);
  sink.Opened();
  ReadDataSetFields(reader, sink, ToothListLimits{});
  reader.Close();
}

void ReadDataSetFields(ZpfReader& reader, DataSetSink& sink, ToothListLimits limits) {
  sink.Description(reader.ReadTextLine(kMaxLoadedDescription));
  sink.Radius(reader.ReadNumberLine());
  sink.Cadence(reader.ReadNumberLine());
  const std::int32_t chainrings = reader.ReadNumberLine();
  sink.ChainringCount(chainrings);
  ReadToothList(reader, chainrings, limits.chainrings,
                [&sink](int n, std::int32_t teeth) { sink.Chainring(n, teeth); });
  const std::int32_t sprockets = reader.ReadNumberLine();
  sink.SprocketCount(sprockets);
  ReadToothList(reader, sprockets, limits.sprockets,
                [&sink](int n, std::int32_t teeth) { sink.Sprocket(n, teeth); });
}

}  // namespace zapfel::files
