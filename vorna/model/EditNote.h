#pragma once
// What a user's edit of the model was, as a component reports it: the name
// of the step an undo takes back ("Drop Fireball into Hand 2"), and for
// typing, a tag that lets the next keystroke on the same box join the step.
#include <string>

namespace vorna {

struct EditNote {
  std::string name;
  // Nonzero: consecutive edits with the same tag are one step (typing in one
  // key's text box).
  int joinTag = 0;
};

}  // namespace vorna
