/*
 * Gives the limits of the main window's input boxes and ties each numeric box to the
 * ServerSettings field it edits, so the Arena and Citadel boxes for one setting share one field.
 */
#include "Controls.h"

namespace tarnhold {

NumericBoxInfo InfoOf(NumericBox box) {
  switch (box) {
    case NumericBox::ArenaKillsToWin:
    case NumericBox::CitadelKillsToWin:
      return {3, 100, &ServerSettings::KillsToWin};
    case NumericBox::ArenaTimeLimit:
    case NumericBox::CitadelTimeLimit:
      return {2, 60, &ServerSettings::TimeLimit};
    case NumericBox::ArenaPlayerCountLimit:
    case NumericBox::CitadelPlayerCountLimit:
      return {2, 16, &ServerSettings::PlayerCountLimit};
    case NumericBox::ArenaMaxClientFrameRate:
    case NumericBox::CitadelMaxClientFrameRate:
      return {2, 30, &ServerSettings::MaxClientFrameRate};
    case NumericBox::MaxTeamSize:
      return {1, 4, &ServerSettings::MaxTeamSize};
  }
  // Reached only when box is none of the values listed above. The field is then null, so a new
  // NumericBox needs its own case before it is used.
  return {0, 0, nullptr};
}

int MaxLengthOf(TextBox box) {
  switch (box) {
    case TextBox::QenPath:
      return 255;
    case TextBox::ArenaServerName:
      return 0;
    case TextBox::CitadelServerName:
      return 50;
    case TextBox::ArenaAdminPassword:
    case TextBox::ArenaGamePassword:
    case TextBox::CitadelAdminPassword:
    case TextBox::CitadelGamePassword:
      return 25;
  }
  return 0;
}

std::string RangeMessage(int upper) { return "Value must be between 0 and " + std::to_string(upper); }

}  // namespace tarnhold
