#pragma once
// Every write of a user's file goes through here: a temporary file in the same
// folder, flushed and synced, renamed over the target, the target's permissions
// kept. A failure leaves the old file untouched.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qen {

#ifdef _WIN32
// The system's own text for a Windows error code, in UTF-8.
std::string WindowsErrorText(unsigned long code, const std::string& subject = {});
#endif

struct FileError {
  std::string path;    // the file the user asked for
  std::string reason;  // the system's reason, e.g. "Permission denied"
  // Windows: another program held the file open without sharing what was
  // asked (or, for a replacement, open at all) for longer than a moment.
  bool inUse = false;
  std::string Describe() const { return path + ": " + reason; }
};

struct AtomicWriteOptions {
  // Permissions for a file that does not exist yet (an existing file keeps its
  // own). std::nullopt: the usual default (0666 less umask).
  std::optional<unsigned> newFileMode;
  // Asked once the new content is safely on disk, just before it replaces
  // the file: false leaves the file as it is and the write fails ("Operation
  // canceled"). For a writer whose content was made from the file as it was,
  // which another program may have rewritten meanwhile.
  std::function<bool()> beforeReplace;
  // Windows: when set and the file exists, the file that is replaced is kept
  // under this name after a write that succeeded (a second name given to it
  // just before the replacement; where the volume has no hard links, it is
  // moved there by ReplaceFileW), so that what it held at the moment it was
  // replaced can be looked at; the caller removes it. After a failed write
  // the name is not the caller's: it may still name the target's file, and
  // the next write takes it away. Not used elsewhere.
  std::string keepReplacedAs;
};

// Writes bytes as the whole new content of path. Returns true on success; on
// failure fills *error (when given) and leaves path as it was.
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     FileError* error = nullptr, const AtomicWriteOptions& options = {});

#ifdef _WIN32
// Whether a program holds the file at path open now (to write it, or to read
// it), told without opening the file: Windows checks sharing both ways, so
// any open that could tell would, while it lasts, refuse that program's next
// open of the file. For a moment the file has a second name, path + ".open",
// taken away again at once, or as soon as the holder lets go within a
// moment; one that outlasts that goes with the next look, with
// DropSecondNamesLeft, or with RemoveSecondName. False when it is not open,
// or when that cannot be told (no hard links on the volume).
bool HeldOpen(const std::string& path);

// Takes away name, a name of VORNA's own that may be a second name of a file
// another program holds open, without opening that file; waits up to waitMs
// for the holder to let go. True when the name is gone.
bool RemoveSecondName(const std::string& name, int waitMs = 0);

// The second names the looks and writes could not take away so far (their
// file was held open), taken away now, waiting up to waitMs for their
// holders. True when none is left.
bool DropSecondNamesLeft(int waitMs);
#endif

// Reads a whole file. False (with the reason) when it cannot be opened or read.
// Windows: the read lets other programs read, write, rename and delete the
// file meanwhile; a program holding it without sharing reading is waited for
// a moment.
bool ReadWholeFile(const std::string& path, std::string& bytes, FileError* error = nullptr);

// Test seam: when set to n >= 0, the next atomic writes fail as a full disk
// would after n bytes of the temporary file (ENOSPC), until reset with -1.
void SetAtomicWriteFailAfterBytes(long long n);

}  // namespace qen
