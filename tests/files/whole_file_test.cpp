// Writing any bytes as a whole file: the exported images, PDF and CSV are
// saved the way data sets are, so a failure leaves no partial file and keeps
// the old one.
#include "files/whole_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "test_files.h"

namespace zapfel::test {
namespace {

using files::FileError;
using files::WriteWholeFile;

// Bytes as an image file has them: every byte value, NULs and CR LF inside,
// and longer than one block of the writer's reads.
std::string BinaryBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 256) & 0xff);
  return bytes;
}

TEST(WriteWholeFile, LeavesEitherTheNewFileOrTheOldOne) {
  const std::string old_bytes = "%PDF-1.4 alt\r\n";
  const std::string big = BinaryBytes(200 * 1024);
  const struct {
    const char* name;
    std::optional<std::string> old;  // the file before, none when missing
    std::string bytes;
    rlim_t limit;  // 0 for none
    int code;
    std::optional<std::string> after;  // the file after, none when missing
  } cases[] = {
      {"new file", std::nullopt, big, 0, 0, big},
      {"old file replaced by a longer one", old_bytes, big, 0, 0, big},
      {"old file replaced by a shorter one", big, old_bytes, 0, 0, old_bytes},
      {"empty content", old_bytes, "", 0, 0, std::string()},
      {"failure part-way keeps the old file", old_bytes, big, 4096, EFBIG, old_bytes},
      {"failure part-way leaves no new file", std::nullopt, big, 4096, EFBIG, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder / "bild.png";
    if (c.old) WriteBytes(path, *c.old);
    int code = 0;
    {
      std::optional<FileSizeLimit> limit;
      if (c.limit != 0) {
        limit.emplace(c.limit);
        ASSERT_TRUE(limit->ok());
      }
      try {
        WriteWholeFile(path, c.bytes);
      } catch (const FileError& e) {
        code = e.Code();
      }
    }
    EXPECT_EQ(code, c.code);
    if (c.after) {
      EXPECT_EQ(ReadBytes(path), *c.after);
      EXPECT_EQ(folder.Entries(), std::vector<std::string>{"bild.png"});
    } else {
      EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
    }
  }
}

TEST(WriteWholeFile, RefusesWhatIsNoFileToWrite) {
  TempFolder folder;
  WriteBytes(folder / "alt.svg", "<svg/>");
  const struct {
    const char* name;
    std::string path;
    int code;
    const char* message;
  } cases[] = {
      {"missing folder", folder / "fehlt/bild.svg", 3, "Ungültiger Dateiname"},
      {"a folder", folder.Path(), 5, "Dateizugriff verweigert"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      WriteWholeFile(c.path, "<svg/>");
      ADD_FAILURE() << "the write succeeded";
    } catch (const FileError& e) {
      EXPECT_EQ(e.Code(), c.code);
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"alt.svg"});
  }
}

}  // namespace
}  // namespace zapfel::test
