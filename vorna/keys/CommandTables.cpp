/*
 * Supplies the fixed lists of bind types and commands, and the sorting and lookup that go with
 * them. Each list is built on the first call and then shared by reference for the rest of the run.
 * SortedForDisplay orders a copy without regard to ASCII case, while FindComboIndex matches case
 * exactly, and its result is a position in the very vector it was given, so an index from an
 * unsorted list does not fit the sorted one.
 */
#include "keys/CommandTables.h"

#include <algorithm>

#include "FixedText.h"

namespace vorna {

const std::vector<std::string>& BindTypeEntries() {
  static const std::vector<std::string> entries = {"None", "Action", "SelectHand",
                                                   "UseSpecifiedVelith", "Talk", "Select"};
  return entries;
}

const std::vector<std::string>& HandEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> v;
    // Gives "SelectHand 0" to "SelectHand 9", so the numbers in the commands start at 0.
    for (int i = 0; i < 10; ++i) v.push_back("SelectHand " + std::to_string(i));
    return v;
  }();
  return entries;
}

const std::vector<std::string>& OrdinaryActions() {
  static const std::vector<std::string> entries = {
      "AllAmmo", "Brightness", "CenterView", "Drop", "DropTainted", "Exit", "Fire", "Flush", "Fly",
      "FollowCam", "FOV 10 | OnRelease FOV 90", "FreeLook", "Ghost",
      "GiveItem Brindle.SpectatorCamera", "GiveItem Brindle.FollowCam", "God", "HoldCamera", "Jump",
      "Load", "LookDown", "LookUp", "MoveBackward", "MoveForward", "NextHand", "NextInventory",
      "Pause", "PlayTaunt 1", "PlayTaunt 2", "PlayTaunt 3", "PlayTaunt 4", "PlayTaunt 5",
      "PlayTaunt 6", "PlayTaunt -1", "PrevHand", "PrevInventory", "QuickLoad", "QuickSave", "Save",
      "SCFollow", "SCNextNPC", "SCPrevNPC", "SCPrevPlayer", "SCRefresh", "SelectClosestPawn",
      "ServerEditCitadel", "ShowHelp", "ShowInventoryInfo", "ShowMenu", "ShowMissionObjectives",
      "ShowScores", "SShot", "Strafe", "StrafeLeft", "StrafeRight", "Talk",
      "Teleport | OnRelease UnTeleport", "ToggleFullscreen", "TurnLeft", "TurnRight", "Type",
      "ViewUp | NextView", "ViewDown | PrevView", "Walk"};
  return entries;
}

const std::vector<std::string>& AdvancedActions() {
  static const std::vector<std::string> entries = [] {
    // Starts from a copy, leaving the ordinary list as it was; the extras follow at the end, so
    // the result is not in alphabetical order until it is sorted.
    std::vector<std::string> v = OrdinaryActions();
    for (const char* extra :
         {"AllVelith", "AllArtifacts", "EditHitActor", "FlushDecals", "KillAllPawns", "Meteor",
          "NPCStats", "NumNodes", "ShowPaths", "ShowTeams", "ShowViewTrace", "Stat global",
          "Stat fps", "Stat hardware", "Stat mesh", "Stat occlusion", "Stat zone", "TestNodes",
          "TestPaths", "ToggleShowClass", "ToggleShowHitActors", "ToggleShowHitAnimInfo",
          "TraceToggleShowCylinder"})
      v.emplace_back(extra);
    return v;
  }();
  return entries;
}

namespace {
// Folds only A to Z; other bytes, such as those of UTF-8 letters, pass unchanged whatever the
// locale.
unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; }
}  // namespace

bool DisplayLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Without folding, "FOV 10" would come before "FollowCam", as capitals have lower codes;
    // folded, "fol" precedes "fov".
    return Fold(static_cast<unsigned char>(x)) < Fold(static_cast<unsigned char>(y));
  });
}

std::vector<std::string> SortedForDisplay(std::vector<std::string> entries) {
  // The order of DisplayLess, with each entry folded once rather than at
  // every comparison (strings compare their characters as unsigned, as
  // DisplayLess does).
  std::vector<std::string> folded(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    folded[i].resize(entries[i].size());
    std::transform(entries[i].begin(), entries[i].end(), folded[i].begin(),
                   [](char c) { return static_cast<char>(Fold(static_cast<unsigned char>(c))); });
  }
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts positions rather than texts, and stably, so entries that differ only in case keep their
  // given order: "Walk", "exit", "EXIT" gives the order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return folded[a] < folded[b]; });
  std::vector<std::string> sorted;
  sorted.reserve(entries.size());
  // Each position occurs once in order, so no entry is moved from twice; entries is this
  // function's own copy.
  for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
  return sorted;
}

int FindComboIndex(std::string_view search, const std::vector<std::string>& entries) {
  if (entries.empty()) return -1;
  const std::string wanted = qen::TrimBlanks(search);
  // The first match wins if entries repeat, and -1 means none was found.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (qen::TrimBlanks(entries[i]) == wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace vorna
