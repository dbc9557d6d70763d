/*
 * Keeps undo and redo as differences between pictures of the model. Record compares a new picture
 * with last_ and stores just the lines that differ, as a new step or merged into the last one.
 * index_ divides the steps: those below it are done, those from it on can be redone. Undo and Redo
 * move it, patch last_ and hand back the step; the caller must put its lines into the model, or
 * the next Record sees a fresh change.
 */
#include "form/EditHistory.h"

namespace vorna {

void EditHistory::Reset(ModelPicture now, bool saved, bool exported) {
  steps_.clear();
  index_ = 0;
  // Index 0 is the state before the first step, and -1 equals no index.
  saved_ = saved ? 0 : -1;
  exported_ = exported ? 0 : -1;
  last_ = std::move(now);
}

EditHistory::Recorded EditHistory::Record(ModelPicture now, const EditNote& note) {
  EditStep step;
  for (int h = 0; h < kHandCount; ++h) {
    const auto i = static_cast<std::size_t>(h);
    if (now.Hands[i] == last_.Hands[i]) continue;
    step.HandsBefore.emplace_back(h + 1, last_.Hands[i]);
    step.HandsAfter.emplace_back(h + 1, now.Hands[i]);
  }
  const std::size_t rows = std::min(now.Keys.size(), last_.Keys.size());
  for (std::size_t r = 0; r < rows; ++r) {
    if (now.Keys[r] == last_.Keys[r]) continue;
    step.KeysBefore.emplace_back(static_cast<int>(r + 1), last_.Keys[r]);
    step.KeysAfter.emplace_back(static_cast<int>(r + 1), now.Keys[r]);
  }
  if (now.Keys.size() != last_.Keys.size()) {
    // The key list was built meanwhile: nothing before it can be put back.
    Reset(std::move(now), false, false);
    return Recorded::Nothing;
  }
  // Returns before the list is cut, so an action that changed nothing leaves the undone steps
  // ready for Redo.
  if (step.HandsBefore.empty() && step.KeysBefore.empty()) return Recorded::Nothing;
  last_ = std::move(now);

  // Steps undone are gone once another change is made; so is any flag that
  // belonged to them.
  if (index_ < steps_.size()) steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(index_), steps_.end());
  // With five steps, two undone, index_ is 3: a saved mark at 5 is dropped, one at 3 stays.
  if (saved_ > static_cast<long>(index_)) saved_ = -1;
  if (exported_ > static_cast<long>(index_)) exported_ = -1;

  const long top = static_cast<long>(index_);
  // A marked step is not joined, because merging would alter the state that the file holds.
  if (note.joinTag != 0 && !steps_.empty() && steps_.back().JoinTag == note.joinTag && saved_ != top &&
      exported_ != top) {
    // Typing on in the same box: the step's Before stays, its After grows.
    EditStep& last = steps_.back();
    const auto merge = [](auto& before, auto& after, const auto& newBefore, const auto& newAfter) {
      for (std::size_t n = 0; n < newAfter.size(); ++n) {
        bool found = false;
        for (std::size_t o = 0; o < after.size(); ++o)
          if (after[o].first == newAfter[n].first) {
            after[o].second = newAfter[n].second;
            found = true;
          }
        // A line new to the step needs its own Before, or Undo would leave it changed.
        if (!found) {
          before.push_back(newBefore[n]);
          after.push_back(newAfter[n]);
        }
      }
    };
    merge(last.HandsBefore, last.HandsAfter, step.HandsBefore, step.HandsAfter);
    merge(last.KeysBefore, last.KeysAfter, step.KeysBefore, step.KeysAfter);
    return Recorded::Joined;
  }

  step.Name = note.name.empty() ? std::string("Edit") : note.name;
  step.JoinTag = note.joinTag;
  steps_.push_back(std::move(step));
  ++index_;
  if (steps_.size() > kLimit) {
    steps_.pop_front();
    --index_;
    // The 101st step pushes out the oldest, so a mark at 40 becomes 39, while one at 0 can no
    // longer be reached.
    saved_ = saved_ > 0 ? saved_ - 1 : -1;
    exported_ = exported_ > 0 ? exported_ - 1 : -1;
  }
  return Recorded::Step;
}

void EditHistory::Apply(const std::vector<std::pair<int, HandLine>>& hands,
                        const std::vector<std::pair<int, KeyLine>>& keys) {
  for (const auto& [hand, line] : hands) last_.Hands[static_cast<std::size_t>(hand - 1)] = line;
  for (const auto& [row, line] : keys) last_.Keys[static_cast<std::size_t>(row - 1)] = line;
}

const EditStep* EditHistory::Undo() {
  if (!CanUndo()) return nullptr;
  // The pointer leads into steps_ and is good until Record or Reset alters the list.
  const EditStep& step = steps_[--index_];
  Apply(step.HandsBefore, step.KeysBefore);
  return &step;
}

const EditStep* EditHistory::Redo() {
  if (!CanRedo()) return nullptr;
  const EditStep& step = steps_[index_++];
  Apply(step.HandsAfter, step.KeysAfter);
  return &step;
}

}  // namespace vorna
