#pragma once
// The controls of the main window whose state matters, and that state.
#include <cstdint>
#include <string>
#include <vector>

#include "ServerSettings.h"

namespace tarnhold {

// Text boxes (the path box, the server names and the four password boxes).
enum class TextBox {
  QenPath,
  ArenaServerName,
  CitadelServerName,
  ArenaAdminPassword,
  ArenaGamePassword,
  CitadelAdminPassword,
  CitadelGamePassword,
};
inline constexpr int kTextBoxCount = 7;

// The nine numeric boxes.
enum class NumericBox {
  ArenaKillsToWin,
  ArenaTimeLimit,
  ArenaPlayerCountLimit,
  ArenaMaxClientFrameRate,
  CitadelTimeLimit,
  CitadelKillsToWin,
  CitadelPlayerCountLimit,
  MaxTeamSize,
  CitadelMaxClientFrameRate,
};
inline constexpr int kNumericBoxCount = 9;

// The drop-down lists.
enum class ListBox { ArenaSelectMap, CitadelSelectMap, CycleArenaLevels, CycleCitadelLevels, AutoTeamSelection };
inline constexpr int kListBoxCount = 5;

// The up-downs of the Citadel tab, each with a value label at its left.
enum class UpDown { NumberOfCitadels, SealsToWin, SealsPerCitadel };
inline constexpr int kUpDownCount = 3;

inline constexpr int kArenaTab = 0;
inline constexpr int kCitadelTab = 1;

struct ListState {
  std::vector<std::string> items;
  int index = -1;  // -1: nothing selected
  std::string Text() const { return index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string(); }
};

struct UpDownState {
  int min = 0;
  int max = 0;
  int value = 0;
};

struct NumericBoxInfo {
  int maxLength;                       // characters
  int upper;                           // highest accepted value (the lowest is 0)
  std::int16_t ServerSettings::*field;
};
NumericBoxInfo InfoOf(NumericBox box);

// 0: no limit.
int MaxLengthOf(TextBox box);

// "Value must be between 0 and N".
std::string RangeMessage(int upper);

}  // namespace tarnhold
