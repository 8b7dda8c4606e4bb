// Loading a huge data set file: the time the reader takes for a file of one
// line without line breaks (1 GiB unless a size in MiB is given), read the way
// the load command reads it, with the description cut to its first 32767
// bytes. The file is written to $TMPDIR (or /tmp) and removed afterwards; it
// is read once before timing so that the page cache holds it.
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

#include "files/zpf_file.h"

namespace {

constexpr std::size_t kMaxLoadedDescription = 32767;

// Reads every field in the load command's order; returns something that
// depends on all of it so that nothing is left out.
std::int64_t LoadLikeTheWindow(const std::string& path) {
  zapfel::files::ZpfReader reader(path);
  std::int64_t sum = static_cast<std::int64_t>(reader.ReadTextLine(kMaxLoadedDescription).size());
  for (int i = 0; i < 3; ++i) sum += reader.ReadNumberLine();
  sum += reader.ReadNumberLine();
  reader.Close();
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1024;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  const char* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/zapfel-reader-bench-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) {
    std::perror("mkstemp");
    return 1;
  }
  const std::vector<char> block(1 << 20, 'A');
  for (std::size_t i = 0; i < mib; ++i) {
    if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
      std::perror("write");
      ::close(fd);
      ::unlink(path.c_str());
      return 1;
    }
  }
  ::close(fd);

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
  std::printf("load of a %zu MiB file of one line: best %.3f s, median %.3f s (%d runs, %lld)\n",
              mib, seconds.front(), seconds[seconds.size() / 2], runs,
              static_cast<long long>(check));
  return 0;
}
