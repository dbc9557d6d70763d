#pragma once
// The steps a user can take back: each keeps the hands and keys it changed,
// as they were before and after. The history compares the model after each
// user action with the model after the last one, so every change a user
// makes is a step, however it was made, and a change made by no user action
// (a new game folder, a catalogue that lost an artifact) starts it afresh.
// It also knows which step the configuration was last saved or exported
// at, so that undoing back to it makes the configuration saved or exported
// again.
#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "hands/HandEditor.h"
#include "keys/KeyEditor.h"
#include "model/EditNote.h"

namespace vorna {

// The whole model as the history compares it.
struct ModelPicture {
  std::array<HandLine, kHandCount> Hands;  // [hand 0..9]
  std::vector<KeyLine> Keys;               // [row 0..163]
};

struct EditStep {
  std::string Name;
  int JoinTag = 0;
  std::vector<std::pair<int, HandLine>> HandsBefore, HandsAfter;  // hand 1..10
  std::vector<std::pair<int, KeyLine>> KeysBefore, KeysAfter;     // row 1..164
};

class EditHistory {
 public:
  static constexpr std::size_t kLimit = 100;  // older steps are forgotten

  // No steps; now is the model every later action is compared with.
  void Reset(ModelPicture now, bool saved, bool exported);

  enum class Recorded { Nothing, Step, Joined };
  // After a user action: a step when the model differs from the last one
  // (joined to the last step when both carry the same join tag and nothing
  // was saved or exported in between). A flag the form cleared stays with
  // the step it was set at: the file still holds the model of that step.
  Recorded Record(ModelPicture now, const EditNote& note);
  // The configuration was saved (a ConfigFile written or opened) or exported
  // (the game's file written or read back) at the step now reached.
  void MarkSaved() { saved_ = static_cast<long>(index_); }
  void MarkExported() { exported_ = static_cast<long>(index_); }

  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ < steps_.size(); }
  std::string UndoName() const { return CanUndo() ? steps_[index_ - 1].Name : std::string(); }
  std::string RedoName() const { return CanRedo() ? steps_[index_].Name : std::string(); }
  std::size_t Count() const { return steps_.size(); }
  std::size_t Index() const { return index_; }

  // The step to take back (its Before to put in place), or nullptr; the
  // model compared with afterwards is the step's Before.
  const EditStep* Undo();
  const EditStep* Redo();  // the step to take again (its After)
  // The flags as they belong to the step now reached.
  bool SavedHere() const { return saved_ == static_cast<long>(index_); }
  bool ExportedHere() const { return exported_ == static_cast<long>(index_); }

 private:
  void Apply(const std::vector<std::pair<int, HandLine>>& hands, const std::vector<std::pair<int, KeyLine>>& keys);

  std::deque<EditStep> steps_;
  std::size_t index_ = 0;  // steps_[0 .. index_) are done
  long saved_ = -1;        // the index the configuration was saved at; -1: none reachable
  long exported_ = -1;
  ModelPicture last_;
};

}  // namespace vorna
