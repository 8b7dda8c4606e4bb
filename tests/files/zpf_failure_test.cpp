// Failures of data set files with their numbers and messages, and the safe
// replacing of the old file by the save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "files/file_errors.h"
#include "files/zpf_reader.h"
#include "files/zpf_writer.h"
#include "test_files.h"

namespace zapfel::test {

using namespace zapfel::files;

namespace {

using test::AsOrdinaryUser;
using test::FileSizeLimit;
using test::MakeDataSet;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The data set that the saves write and the exact bytes they must leave: each number and each
// list's length on its own CR LF line, so 2 stands before 52 and 39. The new text is 40 bytes and
// kOldBytes is 20. The size limits below depend on these lengths, so recount them before changing
// the contents.
const GearDataSet kData = MakeDataSet("Neu", 340, 95, {52, 39}, {12, 13, 14});
const std::string kDataBytes = "Neu\r\n340\r\n95\r\n2\r\n52\r\n39\r\n3\r\n12\r\n13\r\n14\r\n";
const std::string kOldBytes = "Alt\r\n335\r\n90\r\n0\r\n0\r\n";

// The failure number of `action`, 0 when it succeeds.
int FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& e) {
    return e.Code();
  }
  return 0;
}

int SaveFailure(const std::string& path) {
  return FailureOf([&] { WriteDataSetFile(path, kData); });
}

int LoadFailure(const std::string& path) {
  // Reading a line and closing are part of the action, so a failure that shows itself only after
  // the opening is counted too.
  return FailureOf([&] {
    ZpfReader reader(path);
    reader.ReadTextLine();
    reader.Close();
  });
}

mode_t ModeOf(const std::string& path) {
  // lstat looks at the path itself and does not follow a link. If it fails, the test is marked as
  // failed and the zeroed struct gives mode 0. The mask drops the file type and keeps the
  // permission, set-id and sticky bits.
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

bool IsLink(const std::string& path) {
  struct stat st {};
  // With stat the link would be followed and never be reported as one. A missing path gives false.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// ------------------------------------------------------------ messages

TEST(FileError, CarriesNumberAndMessage) {
  // The first five numbers have words of their own; the others get the general text with the
  // number in it.
  const struct {
    int code;
    const char* message;
  } cases[] = {
      {2, "Datei nicht gefunden"},
      {3, "Ungültiger Dateiname"},
      {4, "Zu viele Dateien geöffnet"},
      {5, "Dateizugriff verweigert"},
      {106, "Ungültige numerische Eingabe"},
      {28, "I/O-Fehler 28"},
      {32, "I/O-Fehler 32"},
      {112, "I/O-Fehler 112"},
      {1005, "I/O-Fehler 1005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const FileError error(c.code);
    EXPECT_EQ(error.Code(), c.code);
    EXPECT_STREQ(error.what(), c.message);
    EXPECT_EQ(FileErrorMessage(c.code), c.message);
  }
}

TEST(FileError, SystemNumbersMapToTheTable) {
  TempFolder folder;
  const std::string in_folder = folder / "x.zpf";
  const std::string in_missing_folder = folder / "nix/x.zpf";
  // ENOENT alone does not settle the number: the path decides. The folder of "x.zpf" exists, so
  // the file is missing (2), while "nix" does not exist, so the name is bad (3). The table holds
  // references, so both strings must outlive it.
  const struct {
    int err;
    const std::string& path;
    int code;
  } cases[] = {
      {ENOENT, in_folder, 2},
      {ENOENT, in_missing_folder, 3},
      {ENOTDIR, in_folder, 3},
      {EMFILE, in_folder, 4},
      {ENFILE, in_folder, 4},
      {EACCES, in_folder, 5},
      {EPERM, in_folder, 5},
      {EROFS, in_folder, 5},
      {EISDIR, in_folder, 5},
      {ENOSPC, in_folder, 28},
      {EFBIG, in_folder, 27},
      {ENAMETOOLONG, in_folder, 36},
      // EIO is 5 on this system: it must not read as "access denied".
      {EIO, in_folder, 1005},
      {0, in_folder, 1005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(FileErrorCodeFromErrno(c.err, c.path), c.code);
  }
}

// ------------------------------------------------------------ opening

TEST(ZpfReader, OpeningFailsWithTheTableNumbers) {
  TempFolder folder;
  WriteBytes(folder / "datei", "x");
  ASSERT_EQ(::mkdir((folder / "ordner").c_str(), 0755), 0);
  // An ordinary blocking open of a pipe for reading waits until a writer comes, so a mistake here
  // would hang the test rather than fail it.
  ASSERT_EQ(::mkfifo((folder / "rohr").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("weg.zpf", (folder / "lose").c_str()), 0);
  // symlink does not check its target, so the first link of the loop can be made before the second
  // exists.
  ASSERT_EQ(::symlink("kreis2", (folder / "kreis1").c_str()), 0);
  ASSERT_EQ(::symlink("kreis1", (folder / "kreis2").c_str()), 0);
  const struct {
    const char* name;
    std::string path;
    int code;
  } cases[] = {
      {"missing file", folder / "weg.zpf", 2},
      {"missing folder", folder / "nix/weg.zpf", 3},
      {"file used as folder", folder / "datei/weg.zpf", 3},
      {"dangling link", folder / "lose", 2},
      {"folder", folder / "ordner", 5},
      {"pipe without writer (must not wait)", folder / "rohr", 5},
      {"device", "/dev/null", 5},
      {"link loop", folder / "kreis1", ELOOP},
      {"empty path", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadFailure(c.path), c.code);
  }
}

TEST(ZpfReader, TooManyOpenFilesGives4) {
  TempFolder folder;
  WriteBytes(folder / "a.zpf", kOldBytes);
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old_limit), 0);
  rlimit low = old_limit;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without special rights.
  low.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> fds;
  // Uses up every descriptor left under the limit; the loop ends when open returns -1.
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) fds.push_back(fd);
  // Both results are kept and checked later, because ReadBytes and Entries need free descriptors
  // themselves. No ASSERT may stand between lowering the limit and restoring it, as it would leave
  // the test with the limit still low.
  const int load = LoadFailure(folder / "a.zpf");
  const int save = SaveFailure(folder / "a.zpf");
  for (int fd : fds) ::close(fd);
  ::setrlimit(RLIMIT_NOFILE, &old_limit);
  EXPECT_EQ(load, kTooManyOpenFiles);
  EXPECT_EQ(save, kTooManyOpenFiles);
  EXPECT_EQ(ReadBytes(folder / "a.zpf"), kOldBytes);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a.zpf"});
}

// ------------------------------------------------------------ saving

TEST(WriteDataSetFile, FailuresLeaveTheFolderAsItWas) {
  TempFolder folder;
  WriteBytes(folder / "datei", kOldBytes);
  ASSERT_EQ(::mkdir((folder / "ordner").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("kreis2", (folder / "kreis1").c_str()), 0);
  ASSERT_EQ(::symlink("kreis1", (folder / "kreis2").c_str()), 0);
  // The link itself lies in a folder that exists, but its target does not. The save must give 3
  // for the target's folder, not judge by the place of the link.
  ASSERT_EQ(::symlink("nix/weg.zpf", (folder / "ins-leere").c_str()), 0);
  const struct {
    const char* name;
    std::string path;
    int code;
  } cases[] = {
      {"missing folder", folder / "nix/neu.zpf", 3},
      {"file used as folder", folder / "datei/neu.zpf", 3},
      {"target is a folder", folder / "ordner", 5},
      {"no file name", folder / "ordner/", 3},
      {"link into a missing folder", folder / "ins-leere", 3},
      {"link loop", folder / "kreis1", ELOOP},
  };
  // The listing is compared after each case, so a temporary file left behind shows up at once.
  // "ordner" is listed too, since a save aimed at a folder could leave something inside it.
  const auto before = folder.Entries();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaveFailure(c.path), c.code);
    EXPECT_EQ(folder.Entries(), before);
    EXPECT_EQ(folder.Entries("ordner"), std::vector<std::string>{});
  }
  EXPECT_EQ(ReadBytes(folder / "datei"), kOldBytes);
}

TEST(WriteDataSetFile, FullDeviceGivesTheSystemNumber) {
  // On Linux this device opens normally and every write to it fails with ENOSPC, so the case tests
  // a failure while writing, not while opening.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  try {
    WriteDataSetFile("/dev/full", kData);
    FAIL() << "writing to a full device succeeded";
  } catch (const FileError& e) {
    EXPECT_EQ(e.Code(), ENOSPC);
    EXPECT_STREQ(e.what(), "I/O-Fehler 28");
  }
}

TEST(WriteDataSetFile, FailurePartWayKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder / "satz.zpf";
  WriteBytes(path, kOldBytes);
  // Under the common mask 022 a newly made file would have 0644, so 0640 afterwards shows that the
  // old file's bits survived.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  int code = 0;
  {
    // 10 of the 40 new bytes fit. At this limit the system also sends SIGXFSZ, which ends a
    // process by default, so EFBIG comes back only while that signal is ignored, caught or
    // blocked. The block ends the limit object before the checks.
    FileSizeLimit limit(10);  // the new content is longer
    ASSERT_TRUE(limit.ok());
    code = SaveFailure(path);
  }
  EXPECT_EQ(code, EFBIG);
  EXPECT_EQ(FileErrorMessage(code), "I/O-Fehler 27");
  EXPECT_EQ(ReadBytes(path), kOldBytes);
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"satz.zpf"});
}

TEST(WriteDataSetFile, ReplacingKeepsThePermissionBits) {
  // None of these modes is 0644, which a new file gets under the common mask 022, so a save that
  // forgets to carry the bits over is noticed there.
  for (mode_t mode : {0600u, 0640u, 0664u, 0755u}) {
    SCOPED_TRACE(mode);
    TempFolder folder;
    const std::string path = folder / "satz.zpf";
    WriteBytes(path, kOldBytes);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    WriteDataSetFile(path, kData);
    EXPECT_EQ(ReadBytes(path), kDataBytes);
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"satz.zpf"});
  }
}

TEST(WriteDataSetFile, NewFileFollowsTheFileCreationMask) {
  for (mode_t mask : {022u, 077u, 002u}) {
    SCOPED_TRACE(mask);
    TempFolder folder;
    // The mask belongs to the whole process, so it is put back right after the save. For 022 the
    // file must get 0666 & ~022 = 0644, for 077 it is 0600, and for 002 it is 0664.
    const mode_t old_mask = ::umask(mask);
    WriteDataSetFile(folder / "neu.zpf", kData);
    ::umask(old_mask);
    EXPECT_EQ(ModeOf(folder / "neu.zpf"), 0666u & ~mask);
    EXPECT_EQ(ReadBytes(folder / "neu.zpf"), kDataBytes);
  }
}

TEST(WriteDataSetFile, BareNameIsSavedInTheCurrentFolder) {
  TempFolder folder;
  char old_cwd[4096];
  ASSERT_NE(::getcwd(old_cwd, sizeof old_cwd), nullptr);
  ASSERT_EQ(::chdir(folder.Path().c_str()), 0);
  WriteBytes("satz.zpf", kOldBytes);
  // A name without a slash has no folder part to put a new file in. SaveFailure turns a FileError
  // into a number, so the way back to the old folder is taken even when the save fails.
  const int code = SaveFailure("satz.zpf");
  ASSERT_EQ(::chdir(old_cwd), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadBytes(folder / "satz.zpf"), kDataBytes);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"satz.zpf"});
}

TEST(WriteDataSetFile, WritesThroughSymbolicLinks) {
  // A relative link target counts from the folder that holds the link, not from the current one.
  // In the chain, links/satz.zpf leads to links/zwischen and from there to daten/satz.zpf.
  const struct {
    const char* name;
    const char* link;         // made in the folder "links"
    const char* link_target;  // the text of that link
    const char* second_link;  // made in "links" too when not empty
    const char* second_target;
    const char* file;  // the file written, relative to the test folder
    bool file_exists;
  } cases[] = {
      {"relative link", "satz.zpf", "../daten/satz.zpf", "", "", "daten/satz.zpf", true},
      {"absolute link", "satz.zpf", "@/daten/satz.zpf", "", "", "daten/satz.zpf", true},
      {"chain of links", "satz.zpf", "zwischen", "zwischen", "../daten/satz.zpf", "daten/satz.zpf",
       true},
      {"dangling link", "satz.zpf", "../daten/neu.zpf", "", "", "daten/neu.zpf", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ASSERT_EQ(::mkdir((folder / "links").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder / "daten").c_str(), 0755), 0);
    // The test folder's path is not known when the table is written, so a leading "@" stands for
    // it: "@/daten/satz.zpf" becomes that path followed by "/daten/satz.zpf".
    auto text = [&](std::string t) { return t[0] == '@' ? folder.Path() + t.substr(1) : t; };
    const std::string link = folder / "links" + "/" + c.link;
    ASSERT_EQ(::symlink(text(c.link_target).c_str(), link.c_str()), 0);
    if (*c.second_link) {
      ASSERT_EQ(
          ::symlink(text(c.second_target).c_str(), (folder / "links/" + c.second_link).c_str()), 0);
    }
    const std::string file = folder / c.file;
    if (c.file_exists) {
      WriteBytes(file, kOldBytes);
      ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    }
    WriteDataSetFile(link, kData);
    // Renaming a new file onto the link's own name would replace the link by a plain file and
    // leave the real file old; this check and the next catch that.
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(ReadBytes(file), kDataBytes);
    if (c.file_exists) {
      EXPECT_EQ(ModeOf(file), 0604u);
    }
    const std::string file_name = std::string(c.file).substr(std::string("daten/").size());
    // One entry only: a temporary file beside the target must be gone.
    EXPECT_EQ(folder.Entries("daten"), std::vector<std::string>{file_name});
  }
}

TEST(WriteDataSetFile, RootKeepsTheOwnerOfAReplacedFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file of another user";
  TempFolder folder;
  const std::string path = folder / "satz.zpf";
  WriteBytes(path, kOldBytes);
  // A file newly made by root would belong to root, so these ids remain only if the save hands the
  // owner and group over to the replacement.
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  WriteDataSetFile(path, kData);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(path), kDataBytes);
}

// ------------------------------------------------------------ rights

// Cases that need permission bits to count; root does not heed them, so
// there they run in a child process that has given up root.
TEST(FileRights, AccessDeniedGives5AndKeepsTheOldFile) {
  // The folder's bits and the file's bits count separately. Mode 0777 on the folder would allow a
  // write-protected file to be replaced by renaming, yet the save must refuse it. Mode 0111
  // forbids listing but lets a known name be opened, so loading succeeds; 0666 lacks the search
  // bit, so the file cannot be reached.
  const struct {
    const char* name;
    mode_t folder_mode;
    mode_t file_mode;  // 0 for no file
    bool save;
    int code;
    std::string expected_bytes;  // of the file afterwards
  } cases[] = {
      {"write-protected file", 0777, 0444, true, 5, kOldBytes},
      {"folder without write permission", 0555, 0, true, 5, ""},
      {"unreadable file", 0777, 0200, false, 5, kOldBytes},
      {"unreadable folder", 0111, 0644, false, 0, kOldBytes},
      {"folder without search permission", 0666, 0644, false, 5, kOldBytes},
      // The old file is written into directly when no new file can be put
      // beside it, as before.
      {"writable file in a folder without write permission", 0555, 0666, true, 0, kDataBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Another user must be able to pass through the test folder to reach "box".
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::string box = folder / "box";
    const std::string path = box + "/satz.zpf";
    ASSERT_EQ(::mkdir(box.c_str(), 0777), 0);
    if (c.file_mode != 0) {
      WriteBytes(path, kOldBytes);
      ASSERT_EQ(::chmod(path.c_str(), c.file_mode), 0);
    }
    // Set last, because a folder without write permission would not let an ordinary user create
    // the file. chmod also gives the exact mode, whatever the mask took from mkdir.
    ASSERT_EQ(::chmod(box.c_str(), c.folder_mode), 0);
    const std::optional<int> code = AsOrdinaryUser([&] {
      // Without this check an unreachable test folder would also give 5, and several cases would
      // pass for the wrong reason. 252 is a number that no case expects.
      if (::access(folder.Path().c_str(), X_OK) != 0)
        return 252;  // the test folder is out of reach
      return c.save ? SaveFailure(path) : LoadFailure(path);
    });
    if (!code) GTEST_SKIP() << "cannot give up root here to check permission bits";
    if (*code == 252) GTEST_SKIP() << "the test folder is out of an ordinary user's reach";
    EXPECT_EQ(*code, c.code);
    // Opens the folder again so that the checks work for an ordinary user too. The file's mode is
    // read before the chmod below changes it.
    ASSERT_EQ(::chmod(box.c_str(), 0755), 0);
    if (c.file_mode != 0) {
      EXPECT_EQ(ModeOf(path), c.file_mode);
      ASSERT_EQ(::chmod(path.c_str(), 0644), 0);  // so that the test may read it
      EXPECT_EQ(ReadBytes(path), c.expected_bytes);
    }
    EXPECT_EQ(folder.Entries("box"),
              c.file_mode != 0 ? std::vector<std::string>{"satz.zpf"} : std::vector<std::string>{});
  }
}

// A folder that lets nobody create files but a file that may be written:
// the save writes into the file itself, and a failure part-way (here the
// file-size limit) must leave the old file byte for byte.
TEST(FileRights, FailedSaveIntoTheFileItselfPutsTheOldBytesBack) {
  const std::string long_old =
      "Alt und lang" + std::string(60, '.') + "\r\n335\r\n90\r\n0\r\n0\r\n";
  // The lengths make the cases: the new text is 40 bytes, the old ones 20 or 89, the limit 30.
  // With 20 old bytes the write stops at 30 and the file must shrink back to 20. With 89, bytes
  // from 30 on could not be written back under the limit, so the file must not be cut short before
  // the new text is in. Without a failure, 89 must shrink to 40 and 20 must grow to 40.
  const struct {
    const char* name;
    std::string old_bytes;
    rlim_t limit;  // 0 for none
    int code;
    std::string expected_bytes;
  } cases[] = {
      {"new content longer than the old", kOldBytes, 30, EFBIG, kOldBytes},
      {"limit below the old file's end: even the restore is cut there", long_old, 30, EFBIG,
       long_old},
      {"no failure, the old file longer", long_old, 0, 0, kDataBytes},
      {"no failure, the old file shorter", kOldBytes, 0, 0, kDataBytes},
  };
  // Guards the cases that need an old file longer than the new text, should either text be
  // changed.
  ASSERT_GT(long_old.size(), kDataBytes.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const std::string box = folder / "box";
    const std::string path = box + "/satz.zpf";
    ASSERT_EQ(::mkdir(box.c_str(), 0777), 0);
    WriteBytes(path, c.old_bytes);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // No new file can be put in this folder, which forces the save to write into the old one.
    ASSERT_EQ(::chmod(box.c_str(), 0555), 0);
    const std::optional<int> code = AsOrdinaryUser([&] {
      if (::access(folder.Path().c_str(), X_OK) != 0) return 252;
      if (c.limit == 0) return SaveFailure(path);
      // The limit is set inside the action, so it covers the save and not the preparation above.
      // 251 tells a limit that could not be set from a failed save.
      FileSizeLimit limit(c.limit);
      return limit.ok() ? SaveFailure(path) : 251;
    });
    if (!code) GTEST_SKIP() << "cannot give up root here to check permission bits";
    if (*code == 252) GTEST_SKIP() << "the test folder is out of an ordinary user's reach";
    ASSERT_NE(*code, 251) << "cannot set the file-size limit";
    EXPECT_EQ(*code, c.code);
    if (c.code == EFBIG) {
      EXPECT_EQ(FileErrorMessage(*code), "I/O-Fehler 27");
    }
    ASSERT_EQ(::chmod(box.c_str(), 0755), 0);
    EXPECT_EQ(ReadBytes(path), c.expected_bytes);
    EXPECT_EQ(ModeOf(path), 0666u);
    EXPECT_EQ(folder.Entries("box"), std::vector<std::string>{"satz.zpf"});
  }
}

}  // namespace
}  // namespace zapfel::test
