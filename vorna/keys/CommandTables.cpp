#include "keys/CommandTables.h"

namespace vorna {

const std::vector<std::string>& BindTypeEntries() {
  static const std::vector<std::string> entries = {"None", "Action", "SelectHand",
                                                   "UseSpecifiedVelith", "Talk", "Select"};
  return entries;
}

const std::vector<std::string>& HandEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> v;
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

}  // namespace vorna
