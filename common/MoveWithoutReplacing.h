#pragma once
// Moves a file or a folder to a new place without ever replacing what is
// there: a user's file that a newer version already keeps in the new place
// wins, and the old one is left alone. Within one file system the move is a
// rename; across file systems the whole of it is copied next to the new
// place first, put in place under its name, and only then is the old one
// removed. A move that fails leaves the old file or folder whole.
#include <string>

#include "AtomicFile.h"

namespace qen {

enum class MoveOutcome {
  NothingToMove,  // from does not exist
  Moved,
  NewPlaceWins,   // to exists already: nothing was done
  Failed,         // from is as it was; the error says why
};

// from and to are full paths without a trailing separator. The folders
// above to are made as needed.
MoveOutcome MoveWithoutReplacing(const std::string& from, const std::string& to, FileError* error = nullptr);

}  // namespace qen
