/*
 * Puts one write fault on a file, runs a command against it, and reports what the command said and
 * changed, then runs it again with the fault lifted. FaultOnFile must be built while the file is
 * still intact, because its constructor records what Undo puts back. RunCommandUnderFault drives
 * the sequence; when the command runs in a forked child, the outcome travels back as one string
 * through Encode and Decode.
 */
#include "FaultKit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "AtomicFile.h"
#include "ChildProcess.h"
#include "FolderState.h"
#include "ScriptedPrompter.h"
#include "ProgramFixtures.h"

namespace fs = std::filesystem;

namespace qen::robustness {

const char* NameOf(WriteFault fault) {
  switch (fault) {
    case WriteFault::ReadOnlyFolder: return "ReadOnlyFolder";
    case WriteFault::ReadOnlyFile: return "ReadOnlyFile";
    case WriteFault::MissingFolder: return "MissingFolder";
    case WriteFault::FolderInPlace: return "FolderInPlace";
    case WriteFault::FullDiskAtStart: return "FullDiskAtStart";
    case WriteFault::FullDiskMidway: return "FullDiskMidway";
  }
  return "";
}

bool NeedsUnprivileged(WriteFault fault) {
  return fault == WriteFault::ReadOnlyFolder || fault == WriteFault::ReadOnlyFile;
}

std::string ReasonOf(WriteFault fault) {
  switch (fault) {
    case WriteFault::ReadOnlyFolder:
    case WriteFault::ReadOnlyFile: return std::strerror(EACCES);
    case WriteFault::MissingFolder: return std::strerror(ENOENT);
    case WriteFault::FolderInPlace: return std::strerror(EISDIR);
    case WriteFault::FullDiskAtStart:
    case WriteFault::FullDiskMidway: return std::strerror(ENOSPC);
  }
  return "";
}

namespace {
// Does nothing unless the process is root, since an ordinary user may not give files away.
void Chown(const std::string& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), kNobodyUid, kNobodyGid) != 0)
    throw std::runtime_error("chown " + path + ": " + std::strerror(errno));
}
}  // namespace

FaultOnFile::FaultOnFile(const std::string& root, std::string file, WriteFault fault)
    : file_(std::move(file)), folder_(fs::path(file_).parent_path().string()), fault_(fault) {
  existed_ = fs::is_regular_file(file_);
  if (existed_) saved_ = ReadFileBytes(file_);
  // The unprivileged user owns what it is to be refused, so that it can undo
  // the fault itself.
  if (NeedsUnprivileged(fault_)) {
    Chown(folder_);
    if (existed_) Chown(file_);
    // ... and can reach it: every folder from the test's own down to it.
    std::string top = root;
    while (top.size() > 1 && top.back() == '/') top.pop_back();
    // With root "/tmp/t/" and folder_ "/tmp/t/game/System", this opens "/tmp/t/game", then
    // "/tmp/t", and stops. The trailing slash is cut from top because parent paths carry none, so
    // "/tmp/t" would otherwise never match.
    for (fs::path p = fs::path(folder_).parent_path(); p.string().rfind(top, 0) == 0; p = p.parent_path()) {
      ::chmod(p.c_str(), 0755);
      if (p.string() == top) break;
    }
  }
}

FaultOnFile::~FaultOnFile() {
  if (applied_) {
    // Undo can throw from its filesystem calls, and an exception leaving a destructor would end
    // the test process.
    try {
      Undo();
    } catch (...) {
    }
  }
}

void FaultOnFile::Apply() {
  // Set before the switch, so that a throw halfway, say with the file removed but the folder not
  // yet created, still makes the destructor call Undo.
  applied_ = true;
  switch (fault_) {
    case WriteFault::ReadOnlyFolder:
      if (::chmod(folder_.c_str(), 0555) != 0) throw std::runtime_error("chmod folder");
      break;
    case WriteFault::ReadOnlyFile:
      if (!existed_) throw std::runtime_error("a read-only file needs a file: " + file_);
      if (::chmod(file_.c_str(), 0444) != 0) throw std::runtime_error("chmod file");
      break;
    case WriteFault::MissingFolder:
      stash_ = folder_ + ".away";
      fs::rename(folder_, stash_);
      break;
    case WriteFault::FolderInPlace:
      fs::remove(file_);
      fs::create_directories(file_);
      // With a file inside, the folder cannot go by a plain remove, and losing keep.txt would show
      // in the before-and-after comparison.
      WriteFileBytes(file_ + "/keep.txt", "a file inside the folder");
      break;
    case WriteFault::FullDiskAtStart:
      SetAtomicWriteFailAfterBytes(0);
      break;
    case WriteFault::FullDiskMidway:
      // Every file the programs write is longer than this.
      SetAtomicWriteFailAfterBytes(20);
      break;
  }
}

void FaultOnFile::Undo() {
  applied_ = false;
  switch (fault_) {
    case WriteFault::ReadOnlyFolder:
      ::chmod(folder_.c_str(), 0755);
      break;
    case WriteFault::ReadOnlyFile:
      ::chmod(file_.c_str(), 0644);
      break;
    case WriteFault::MissingFolder:
      // The command may have made the folder anew, and a rename onto a folder that is not empty
      // fails.
      if (fs::exists(folder_)) fs::remove_all(folder_);
      fs::rename(stash_, folder_);
      break;
    case WriteFault::FolderInPlace:
      fs::remove_all(file_);
      if (existed_) WriteFileBytes(file_, saved_);
      break;
    case WriteFault::FullDiskAtStart:
    case WriteFault::FullDiskMidway:
      SetAtomicWriteFailAfterBytes(-1);
      break;
  }
}

std::string FaultOnFile::ProveItBites() const {
  if (fault_ == WriteFault::ReadOnlyFolder) {
    const std::string probe = folder_ + "/probe";
    // O_EXCL makes the probe fail rather than open an existing file, so the unlink below removes
    // only a file made here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
      return "the folder is writable for this user";
    }
  }
  if (fault_ == WriteFault::ReadOnlyFile) {
    const int fd = ::open(file_.c_str(), O_WRONLY);
    if (fd >= 0) {
      ::close(fd);
      return "the file is writable for this user";
    }
  }
  return {};
}

}  // namespace qen::robustness

namespace qen::robustness {
namespace {

// A few texts in one, for the way back from the forked child.
constexpr char kField = '\x1e';
constexpr char kItem = '\x1f';

// Ends every item with kItem instead of putting it between items, so an empty list (no bytes) and
// a list of one empty text (a single kItem) stay distinct.
std::string JoinItems(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += i + kItem;
  return out;
}

std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == kItem) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

std::string Encode(const FaultOutcome& o) {
  return o.problem + kField + JoinItems(o.messages) + kField + o.stateBefore + kField + o.stateAfter + kField +
         o.filesChanged + kField + JoinItems(o.retryMessages) + kField + (o.doneAfterUndo ? "1" : "0");
}

FaultOutcome Decode(const std::string& text) {
  std::vector<std::string> f;
  std::size_t start = 0;
  // Runs one step past the end so that the last field, which has no kField after it, is stored
  // too. Six separators give seven fields; an empty text gives one and is reported as garbled.
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == kField) {
      f.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  FaultOutcome o;
  if (f.size() != 7) {
    o.problem = "garbled outcome: " + text;
    return o;
  }
  o.problem = f[0];
  o.messages = SplitItems(f[1]);
  o.stateBefore = f[2];
  o.stateAfter = f[3];
  o.filesChanged = f[4];
  o.retryMessages = SplitItems(f[5]);
  o.doneAfterUndo = f[6] == "1";
  return o;
}

std::vector<std::string> MessagesSince(const qen::ScriptedPrompter& prompter, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < prompter.shown.size(); ++i)
    if (prompter.shown[i].kind == "message") out.push_back(prompter.shown[i].text);
  return out;
}

}  // namespace

FaultOutcome RunCommandUnderFault(const std::string& root, qen::ScriptedPrompter& prompter, FaultOnFile& fault,
                                  bool unprivileged, const std::function<void()>& command,
                                  const std::function<std::string()>& state, const std::function<bool()>& done) {
  fault.Apply();
  auto body = [&] {
    FaultOutcome o;
    o.problem = fault.ProveItBites();
    if (!o.problem.empty()) return o;
    // Taken after Apply, so the fault's own changes, such as a renamed folder, do not count as the
    // command's.
    const FolderState faulted = ReadFolderState(root);
    o.stateBefore = state();
    std::size_t shown = prompter.shown.size();
    command();
    o.messages = MessagesSince(prompter, shown);
    o.stateAfter = state();
    const FolderState now = ReadFolderState(root);
    if (!now.SameContent(faulted)) o.filesChanged = DescribeDifference(faulted, now);
    // SameContent ignores temporaries, so a leftover one has to be looked for separately.
    if (!now.temporaries.empty()) o.filesChanged += "temporary file left: " + now.temporaries.front();
    // In an unprivileged child this chmod works because the constructor made that user the owner.
    fault.Undo();
    shown = prompter.shown.size();
    command();
    o.retryMessages = MessagesSince(prompter, shown);
    o.doneAfterUndo = done();
    return o;
  };
  if (!unprivileged) return body();
  const ForkedOutcome forked = RunForked([&] { return Encode(body()); }, {.unprivileged = true});
  // The child's Undo left this process's applied_ set, and a child that ended early may have
  // undone nothing. Repeating the chmod does no harm for the two read-only faults.
  fault.Undo();
  if (!forked.completed) {
    FaultOutcome o;
    o.problem = forked.output;
    return o;
  }
  return Decode(forked.output);
}

}  // namespace qen::robustness
