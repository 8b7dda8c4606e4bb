// Loading a huge data set file, read the way the load command reads it (the
// description cut to its first 32767 bytes): a file of one line without line
// breaks, and a short description followed by blanks only (1 GiB unless a
// size in MiB is given). Each file is written to $TMPDIR (or /tmp) and
// removed afterwards; it is read once before timing so that the page cache
// holds it.
//
//   build-dir/bench/zapfel_reader_bench [MiB] [runs]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/zpf_reader.h"

namespace {

// Adds up every field it is handed, so that nothing is left out.
class SummingSink final : public zapfel::files::DataSetSink {
 public:
  std::int64_t sum = 0;
  void Description(const std::string& text) override {
    sum += static_cast<std::int64_t>(text.size());
  }
  void Radius(std::int32_t radius) override { sum += radius; }
  void Cadence(std::int32_t cadence) override { sum += cadence; }
  void ChainringCount(std::int32_t count) override { sum += count; }
  void Chainring(int, std::int32_t teeth) override { sum += teeth; }
  void SprocketCount(std::int32_t count) override { sum += count; }
  void Sprocket(int, std::int32_t teeth) override { sum += teeth; }
};

// Reads the file as the load command does; returns something that depends
// on every field.
std::int64_t LoadLikeTheWindow(const std::string& path) {
  SummingSink sink;
  zapfel::files::ReadDataSetFile(path, sink);
  return sink.sum;
}

// Times loading a file of `head` followed by `mib` MiB of `fill`.
bool Measure(const char* label, const std::string& head, char fill, std::size_t mib, int runs) {
  const char* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/zapfel-reader-bench-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) {
    std::perror("mkstemp");
    return false;
  }
  bool written = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
  const std::vector<char> block(1 << 20, fill);
  for (std::size_t i = 0; written && i < mib; ++i) {
    written = ::write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
  }
  ::close(fd);
  if (!written) {
    std::perror("write");
    ::unlink(path.c_str());
    return false;
  }

  std::int64_t check = LoadLikeTheWindow(path);
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    check += LoadLikeTheWindow(path);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ::unlink(path.c_str());
  std::sort(seconds.begin(), seconds.end());
  std::printf("%s, %zu MiB: best %.3f s, median %.3f s (%d runs, %lld)\n", label, mib,
              seconds.front(), seconds[seconds.size() / 2], runs, static_cast<long long>(check));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1024;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const bool ok = Measure("one line without line breaks", "", 'A', mib, runs) &&
                  Measure("a description, then blanks only", "Lang\r\n", ' ', mib, runs);
  return ok ? 0 : 1;
}
