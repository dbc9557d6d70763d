/*
 * Maps control names to help bar sentences and builds the line that tells where a copy was kept.
 * MainForm::PointerOver passes on whatever text comes back, an empty one included, and does
 * nothing on nullopt.
 */
#include "form/HelpTexts.h"

namespace vorna {

std::optional<std::string> HelpTextFor(std::string_view name) {
  if (name == "lstArtifactList")
    return "Left click and drag to an empty slot to add this artifact. Right click to add to the last slot.";
  // A prefix test, so "cmdHand3" and "cmdHand10" share one text. Names compare case-sensitively.
  if (name.starts_with("cmdHand"))
    return "Left click to delete this artifact from the hand. Drag an artifact on to this button to place it in this slot.";
  if (name.starts_with("cmdKeyBinding"))
    return "Left click to delete this artifact from the key. Drag an artifact on to this button to place it in this slot.";
  if (name == "lstKeyBindings")
    return "Left click on a key to edit it. Select the Bind Type from the drop down and set the Action, Hand or Artifact(s) to be triggered.";
  if (name == "chkAdvanced") return "Check here if you want view the advanced action commands.";
  if (name == "optTalkSay") return "Select this option if you want your message to be seen by everyone.";
  if (name == "optTalkTeamSay")
    return "Select this option if you want your message to be seen only by your team mates.";
  if (name == "txtTalkMessage") return "Enter your message here.";
  // These return a text that is present but empty, which clears the bar. Falling through to
  // nullopt would leave the previous control's help showing.
  for (std::string_view blank : {"frmMain", "tabMain", "tabHands", "fraArtifactDisplay", "fraKeyBindings",
                                 "lblArtifactTitle", "lblArtifactDescription", "lblKeyDesc", "lblBindDesc",
                                 "lblKeyToBind"})
    if (name == blank) return std::string();
  return std::nullopt;  // the drop-downs and everything else leave the bar alone
}

std::string KeptCopyText(const std::string& folder) { return "A copy of User.ini was kept in " + folder + "."; }

}  // namespace vorna
