// The command line's tables side by side: --tabelle of a 3 × 7 data set (the
// window's table, as the command has always printed it) beside --tabelle and
// --schaltfolge of a 4 × 15 set-up. Each is timed two ways, in turns so that
// a busy machine slows all alike:
//   - the program as a user runs it (started, its output thrown away), the
//     median and the least of `runs` starts;
//   - the command's work alone, in this process (reading the file, the
//     gears, the texts), the median of 200 rounds of 20 calls.
// The data set files are written to $TMPDIR (or /tmp) and removed afterwards.
//
//   build-dir/bench/zapfel_command_line_bench build-dir/app/zapfel [runs]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/sequence_command.h"
#include "app/setup_inputs.h"
#include "app/table_command.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs the program with `arguments`, its output to /dev/null; the wall time
// in milliseconds, or a negative number when it did not end with status 0.
double RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string name = program;
  argv.push_back(name.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// Microseconds per call of `work`, the median of 200 rounds of 20 calls.
double InProcess(const std::function<std::size_t()>& work) {
  std::vector<double> rounds;
  std::size_t sink = 0;
  for (int round = 0; round < 200; ++round) {
    const Clock::time_point start = Clock::now();
    for (int call = 0; call < 20; ++call) sink += work();
    rounds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / 20);
  }
  if (sink == 0) std::puts("(nothing printed)");
  return Median(rounds);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Case {
  const char* label;
  std::vector<std::string> arguments;
  std::function<std::size_t()> work;
  std::vector<double> runs;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [runs]\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  const char* base = std::getenv("TMPDIR");
  std::string folder = std::string(base && *base ? base : "/tmp") + "/zapfel-cli-bench-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string small = folder + "/winter-3x7.zpf";
  const std::string large = folder + "/gross-4x15.zpf";
  const std::string smallBytes = Lines({"Winterrad", "335", "90", "3", "48", "38", "28", "7", "13",
                                        "15", "17", "19", "21", "24", "28"});
  const std::string largeBytes = Lines({"Vier mal fünfzehn",
                                        "335",
                                        "90",
                                        "4",
                                        "56",
                                        "48",
                                        "38",
                                        "28",
                                        "15",
                                        "9",
                                        "10",
                                        "11",
                                        "12",
                                        "13",
                                        "14",
                                        "15",
                                        "16",
                                        "17",
                                        "19",
                                        "21",
                                        "24",
                                        "28",
                                        "32",
                                        "36"});
  for (const auto& [path, bytes] : {std::pair{small, smallBytes}, std::pair{large, largeBytes}}) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      std::perror(path.c_str());
      return 1;
    }
    std::fclose(file);
  }

  std::vector<Case> cases = {
      {"--tabelle 3 × 7",
       {"--tabelle", small},
       [&] { return zapfel::app::PrintTable(small, {}).out.size(); },
       {}},
      {"--tabelle 4 × 15",
       {"--tabelle", large},
       [&] { return zapfel::app::PrintTable(large, {}).out.size(); },
       {}},
      {"--schaltfolge 4 × 15",
       {"--schaltfolge", large},
       [&] { return zapfel::app::PrintSequence(large, {}, {}).out.size(); },
       {}},
  };
  bool ok = true;
  for (int run = 0; run < runs && ok; ++run) {
    for (Case& c : cases) {
      const double ms = RunProgram(program, c.arguments);
      if (ms < 0) {
        std::fprintf(stderr, "%s %s did not succeed\n", program.c_str(), c.label);
        ok = false;
        break;
      }
      c.runs.push_back(ms);
    }
  }
  if (ok) {
    std::printf("%-22s %14s %14s %18s\n", "", "median in ms", "least in ms", "in process in µs");
    for (Case& c : cases) {
      std::printf("%-22s %14.1f %14.1f %18.1f\n", c.label, Median(c.runs),
                  *std::min_element(c.runs.begin(), c.runs.end()), InProcess(c.work));
    }
  }
  std::remove(small.c_str());
  std::remove(large.c_str());
  ::rmdir(folder.c_str());
  return ok ? 0 : 1;
}
