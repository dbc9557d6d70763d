// The shared writers under faults: a read-only folder, a read-only file, a
// missing folder, a folder where the file should be, a full disk. Each write
// fails with the path the caller gave and the system's reason, and leaves
// every file as it was, without a temporary file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "AtomicFile.h"
#include "ChildProcess.h"
#include "FolderState.h"
#include "ProfileFile.h"
#include "TempDir.h"

namespace qen::robustness {
namespace {

namespace fs = std::filesystem;

// The 68 bytes of the starting profile. Jump is the value the writers change; the comment, Fire,
// [Other] and the CRLF endings are there to show any damage to the rest.
const std::string kOldBytes =
    "; kept\r\n[Engine.Input]\r\nJump=Space\r\nFire=LeftMouse\r\n\r\n[Other]\r\nA=1\r\n";

enum class Writer { WriteFileAtomic, WriteProfileString, ProfileDocumentSave };
enum class Fault { ReadOnlyFolder, ReadOnlyFile, MissingFolder, FolderInPlace, FullDiskAtStart, FullDiskMidway, FullDiskLastByte };

const char* Name(Writer w) {
  switch (w) {
    case Writer::WriteFileAtomic: return "WriteFileAtomic";
    case Writer::WriteProfileString: return "WriteProfileString";
    case Writer::ProfileDocumentSave: return "ProfileDocumentSave";
  }
  return "";
}

const char* Name(Fault f) {
  switch (f) {
    case Fault::ReadOnlyFolder: return "ReadOnlyFolder";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::MissingFolder: return "MissingFolder";
    case Fault::FolderInPlace: return "FolderInPlace";
    case Fault::FullDiskAtStart: return "FullDiskAtStart";
    case Fault::FullDiskMidway: return "FullDiskMidway";
    case Fault::FullDiskLastByte: return "FullDiskLastByte";
  }
  return "";
}

// Shown by name in test names and messages.
void PrintTo(Writer w, std::ostream* os) { *os << Name(w); }
void PrintTo(Fault f, std::ostream* os) { *os << Name(f); }

// The result of one write. A forked body can only hand back a string, so Encode puts the flag, the
// path and the reason on three lines, such as "0", "/t/User.ini" and "Permission denied", and
// Decode reads them back. Neither path nor reason may contain a line break, or the fields would
// shift.
struct Outcome {
  bool ok = true;
  FileError error;
  std::string Encode() const { return std::string(ok ? "1" : "0") + "\n" + error.path + "\n" + error.reason; }
  static Outcome Decode(const std::string& text) {
    Outcome o;
    std::istringstream in(text);
    std::string flag;
    std::getline(in, flag);
    o.ok = flag == "1";
    std::getline(in, o.error.path);
    std::getline(in, o.error.reason);
    return o;
  }
};

// The bytes each writer would put into the file.
std::string NewBytes(Writer w) {
  if (w == Writer::WriteFileAtomic) return std::string(20000, 'n');
  ProfileDocument doc;
  doc.LoadBytes(kOldBytes);
  // Must stay the same edit as in Write below, because the full-disk limits are derived from this
  // size: a limit at or above what the writer really puts out would never be reached.
  doc.Write("Engine.Input", "Jump", std::string(300, 'J'));
  return doc.Bytes();
}

Outcome Write(Writer w, const std::string& path) {
  Outcome o;
  switch (w) {
    case Writer::WriteFileAtomic:
      o.ok = WriteFileAtomic(path, NewBytes(w), &o.error);
      break;
    case Writer::WriteProfileString:
      o.ok = WriteProfileString(path, "Engine.Input", "Jump", std::string(300, 'J'), &o.error);
      break;
    case Writer::ProfileDocumentSave: {
      ProfileDocument doc;
      // Built from memory rather than loaded from path, so that Save is the step that meets the
      // fault; with a missing folder a Load would fail first.
      doc.LoadBytes(kOldBytes);
      doc.Write("Engine.Input", "Jump", std::string(300, 'J'));
      o.ok = doc.Save(path, &o.error);
      break;
    }
  }
  return o;
}

// Changes the owner of the one path given, without descending, so callers name the folder and the
// file separately. Without root it does nothing: the body then runs as ourselves, who already own
// what the test created.
void ChownTree(const std::string& path) {
  if (::geteuid() != 0) return;
  ASSERT_EQ(::chown(path.c_str(), kNobodyUid, kNobodyGid), 0) << path;
}

// In the unprivileged child: the fault is real for this user, so the test
// cannot pass by accident.
std::string ProveCannotCreateIn(const std::string& folder) {
  const std::string probe = folder + "probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return "the folder is writable for this user";
  }
  // An empty string means the fault is proven. Only EACCES counts: ENOENT, say, would mean that
  // the folder is not there at all.
  return errno == EACCES ? "" : std::string("probe: ") + std::strerror(errno);
}

// Proves two things: the file refuses writing and its folder allows creating. The second matters
// because replacing a file by rename needs permission on the folder only, so a writer that ignored
// the file's own mode would succeed here.
std::string ProveCannotWrite(const std::string& file, const std::string& folder) {
  const int fd = ::open(file.c_str(), O_WRONLY);
  if (fd >= 0) {
    ::close(fd);
    return "the file is writable for this user";
  }
  const std::string probe = folder + "probe";
  const int pfd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (pfd < 0) return "the folder is not writable, so the case would test the folder";
  ::close(pfd);
  ::unlink(probe.c_str());
  return "";
}

class CommonWriteFault : public ::testing::TestWithParam<std::tuple<Writer, Fault>> {
 protected:
  // A failed ASSERT leaves the test body early, before its own reset; this one keeps the byte
  // limit from reaching the next test.
  void TearDown() override { SetAtomicWriteFailAfterBytes(-1); }
};

TEST_P(CommonWriteFault, FailsWithPathAndReasonAndChangesNothing) {
  const auto [writer, fault] = GetParam();
  qen::test::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  std::string folder = dir.path() + "System/";
  fs::create_directories(folder);
  std::string path = folder + "User.ini";
  dir.Write("System/User.ini", kOldBytes);
  int expected = 0;
  bool unprivileged = false;
  std::function<std::string()> prove = [] { return std::string(); };

  switch (fault) {
    case Fault::ReadOnlyFolder:
      // The unprivileged user becomes the owner, so the owner bits of 0555 decide and the missing
      // write bit is the reason for the refusal.
      ChownTree(folder);
      ChownTree(path);
      ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
      expected = EACCES;
      unprivileged = true;
      prove = [folder] { return ProveCannotCreateIn(folder); };
      break;
    case Fault::ReadOnlyFile:
      // The folder goes to the unprivileged user as well and keeps its write permission, which
      // ProveCannotWrite insists on.
      ChownTree(folder);
      ChownTree(path);
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
      expected = EACCES;
      unprivileged = true;
      prove = [path, folder] { return ProveCannotWrite(path, folder); };
      break;
    case Fault::MissingFolder:
      path = dir.path() + "Absent/User.ini";
      expected = ENOENT;
      break;
    case Fault::FolderInPlace:
      fs::remove(path);
      dir.Write("System/User.ini/keep.txt", "a file inside the folder");
      expected = EISDIR;
      break;
    case Fault::FullDiskAtStart:
      SetAtomicWriteFailAfterBytes(0);
      expected = ENOSPC;
      break;
    case Fault::FullDiskMidway:
      SetAtomicWriteFailAfterBytes(static_cast<long long>(NewBytes(writer).size() / 2));
      expected = ENOSPC;
      break;
    case Fault::FullDiskLastByte:
      // Everything but the last byte fits, 19999 of 20000 for WriteFileAtomic, so a writer that
      // missed a shortfall at the very end would report success.
      SetAtomicWriteFailAfterBytes(static_cast<long long>(NewBytes(writer).size() - 1));
      expected = ENOSPC;
      break;
  }
  // Taken after the fault is set up, so that only the writer's own changes count as differences.
  const FolderState before = ReadFolderState(dir.path());

  Outcome outcome;
  if (unprivileged) {
    // The child has its own memory, so the outcome comes back as text. The proof runs there too,
    // just before the write, because only that process has the reduced rights; a failed proof
    // throws, and the assertion below then shows the problem.
    const ForkedOutcome forked = RunForked(
        [&, writer = writer] {
          const std::string problem = prove();
          if (!problem.empty()) throw std::runtime_error(problem);
          return Write(writer, path).Encode();
        },
        {.unprivileged = true});
    ASSERT_TRUE(forked.completed) << forked.output;
    outcome = Outcome::Decode(forked.output);
  } else {
    outcome = Write(writer, path);
  }
  SetAtomicWriteFailAfterBytes(-1);

  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error.path, path);
  EXPECT_EQ(outcome.error.reason, std::strerror(expected));
  EXPECT_NE(outcome.error.Describe().find(path), std::string::npos);
  const FolderState after = ReadFolderState(dir.path());
  EXPECT_TRUE(after.SameContent(before)) << DescribeDifference(before, after);
  EXPECT_TRUE(after.temporaries.empty()) << after.temporaries.front();
}

INSTANTIATE_TEST_SUITE_P(
    AllWritersAllFaults, CommonWriteFault,
    ::testing::Combine(::testing::Values(Writer::WriteFileAtomic, Writer::WriteProfileString,
                                         Writer::ProfileDocumentSave),
                       ::testing::Values(Fault::ReadOnlyFolder, Fault::ReadOnlyFile, Fault::MissingFolder,
                                         Fault::FolderInPlace, Fault::FullDiskAtStart, Fault::FullDiskMidway,
                                         Fault::FullDiskLastByte)),
    [](const auto& info) {
      return std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
    });

// A real full file system: a small tmpfs mounted in the child's own mount
// table, filled up, then written to.
TEST(CommonWriteFaultRealDisk, FullFileSystemLeavesTheFileAsItWas) {
  qen::test::TempDir dir;
  const std::string mountPoint = dir.path() + "small/";
  fs::create_directories(mountPoint);
  // The mount exists only in the child's mount table and goes with it, so the snapshots have to be
  // taken and compared inside the body; the parent sees just the report.
  const ForkedOutcome forked = RunForked(
      [&] {
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
          throw std::runtime_error(std::string("mount: ") + std::strerror(errno));
        const std::string path = mountPoint + "User.ini";
        if (!WriteFileAtomic(path, kOldBytes)) throw std::runtime_error("cannot write the old file");
        // Fill what is left.
        const int fd = ::open((mountPoint + "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'f');
        // Goes on after short writes and stops at the first one that stores nothing.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        const FolderState before = ReadFolderState(mountPoint);
        std::string report;
        for (Writer w : {Writer::WriteFileAtomic, Writer::WriteProfileString, Writer::ProfileDocumentSave}) {
          const Outcome o = Write(w, path);
          const FolderState after = ReadFolderState(mountPoint);
          // A plain refusal gives the writer's name, the path and the reason; a change or a
          // leftover temporary adds words that break the exact comparison in the parent.
          report += std::string(Name(w)) + ": " + (o.ok ? "written" : o.error.Describe()) +
                    (after.SameContent(before) ? "" : " CHANGED " + DescribeDifference(before, after)) +
                    (after.temporaries.empty() ? "" : " TEMPORARY LEFT") + "\n";
        }
        return report;
      },
      {.ownMounts = true});
  // Mounting needs rights that many systems withhold, so a failure that mentions mount skips the
  // test; other failures of the body go on to the assertion.
  if (!forked.completed && forked.output.find("mount") != std::string::npos)
    GTEST_SKIP() << "no small file system here (" << forked.output << "); the failure seam covers a full disk";
  ASSERT_TRUE(forked.completed) << forked.output;
  const std::string full = std::strerror(ENOSPC);
  const std::string path = mountPoint + "User.ini";
  EXPECT_EQ(forked.output, "WriteFileAtomic: " + path + ": " + full + "\n" + "WriteProfileString: " + path + ": " +
                               full + "\n" + "ProfileDocumentSave: " + path + ": " + full + "\n");
}

// Reading never needs more than read access, and a file that cannot be read
// is not replaced by a write that would lose its other lines.
TEST(CommonReadFault, UnreadableFileIsReportedAndKept) {
  qen::test::TempDir dir;
  // Other users may create files here, so a refused write comes from the file itself and not from
  // the folder.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.File("User.ini");
  dir.Write("User.ini", kOldBytes);
  ChownTree(path);
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);  // write-only
  const FolderState before = ReadFolderState(dir.path());
  const ForkedOutcome forked = RunForked(
      [&] {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd >= 0) {
          ::close(fd);
          throw std::runtime_error("the file is readable for this user");
        }
        std::ostringstream out;
        ProfileDocument doc;
        FileError loadError;
        // Operands of << are evaluated left to right since C++17, so Load has filled loadError
        // before Describe reads it. The bool prints as 0 on failure.
        out << "load " << doc.Load(path, &loadError) << " " << loadError.Describe() << "\n";
        out << "read " << ReadProfileString(path, "Engine.Input", "Jump", "dflt", 255) << "\n";
        FileError writeError;
        // The file is writable and so is its folder: a writer that took the unreadable file for an
        // empty one could replace it and lose Fire and [Other].
        out << "write " << WriteProfileString(path, "Engine.Input", "Jump", "X", &writeError) << " "
            << writeError.Describe() << "\n";
        return out.str();
      },
      {.unprivileged = true});
  ASSERT_TRUE(forked.completed) << forked.output;
  const std::string denied = path + ": " + std::strerror(EACCES);
  EXPECT_EQ(forked.output, "load 0 " + denied + "\nread dflt\nwrite 0 " + denied + "\n");
  const FolderState after = ReadFolderState(dir.path());
  EXPECT_TRUE(after.SameContent(before)) << DescribeDifference(before, after);
}

// No fork is needed, since the refusal depends on the kind of entry and not on permissions. On
// Linux a folder can be opened for reading and only the read fails with EISDIR, so a Load that
// checked just the open would miss it.
TEST(CommonReadFault, FolderInPlaceOfAProfile) {
  qen::test::TempDir dir;
  dir.MakeDir("User.ini");
  ProfileDocument doc;
  FileError error;
  EXPECT_FALSE(doc.Load(dir.File("User.ini"), &error));
  EXPECT_EQ(error.Describe(), dir.File("User.ini") + ": " + std::strerror(EISDIR));
  EXPECT_EQ(ReadProfileString(dir.File("User.ini"), "S", "k", "dflt", 255), "dflt");
  EXPECT_TRUE(fs::is_directory(dir.File("User.ini")));
}

}  // namespace
}  // namespace qen::robustness
