#include "Cp1252.h"
#include "FixedText.h"
#include "OneLine.h"
#include "keys/KeyEditor.h"
#include "model/KeyTable.h"

namespace vorna {

namespace {
// The profile reader takes blanks and tabs off a value, but not inside one
// pair of enclosing quote marks. The game's command parser skips them there
// too, so a quoted value is taken as the text between its blanks: the model
// then holds nothing that an export could not give back.
std::string TrimBlanksAndTabs(std::string_view v) {
  const std::size_t b = v.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return std::string(v.substr(b, v.find_last_not_of(" \t") - b + 1));
}

// False when the value is one of the other forms of the grammar.
bool ReadsAsAction(std::string_view v) {
  const std::string_view word = v.substr(0, v.find(' '));
  return !v.empty() && word != "SelectHand" && word != "UseSpecifiedVelith" && word != "Say" && word != "TeamSay" &&
         word != "Select";
}

void ClearSlot(KeyCommand& slot) {
  SetField(slot.Command, {}, kCommandWidth);
  SetField(slot.Param, {}, kParamWidth);
}
}  // namespace

void KeyEditor::ReadKeys(const KeyValues& values) {
  const ArtifactCatalogue::Pin pin(catalogue_.File());  // one check of the catalogue for the whole read
  for (std::size_t i = 0; i < values.size(); ++i) ParseBinding(values[i], KeyTable()[i].ConfigKey);
  Touch(kKeyRows | kPanel);
}

std::string KeyEditor::NextCommandArg() {
  const std::size_t bar = s_.PendingCommands.find(" | ");
  if (bar == std::string::npos) return {};
  const std::string piece = s_.PendingCommands.substr(0, bar);
  s_.PendingCommands.erase(0, bar + 3);
  const std::size_t blank = piece.find(' ');
  // "UseSpecifiedVelith  X" names X, as the game reads it and as the writer
  // gives it back: the class name comes without surrounding blanks.
  return qen::TrimBlanks(blank == std::string::npos ? std::string_view(piece)
                                                    : std::string_view(piece).substr(blank + 1));
}

void KeyEditor::ParseBinding(std::string_view value, std::string_view configKey) {
  const ArtifactCatalogue::Pin pin(catalogue_.File());
  const int rowNumber = KeyRowOfConfigKey(configKey);  // the row whose key ListKeyFor gives
  if (rowNumber < 1 || static_cast<std::size_t>(rowNumber) > s_.lstKeyBindings.size()) return;
  KeyRow& row = s_.lstKeyBindings[static_cast<std::size_t>(rowNumber - 1)];
  KeyBinding& binding = s_.Keys[static_cast<std::size_t>(rowNumber - 1)];

  const std::string v = TrimBlanksAndTabs(value);
  const std::size_t blank = v.find(' ');
  const std::string word = v.substr(0, blank);
  const std::string argument = blank == std::string::npos ? std::string() : qen::TrimBlanks(v.substr(blank + 1));

  for (int c = 1; c <= 5; ++c) row.Cells[static_cast<std::size_t>(c)].clear();
  const auto store = [&](BindType type) {
    SetField(binding.ConfigKey, configKey, kConfigKeyWidth);
    binding.BindType = type;
  };
  const auto setSlot = [&](int n, std::string_view command, std::string_view param) {
    SetField(binding.Slots[static_cast<std::size_t>(n)].Command, command, kCommandWidth);
    SetField(binding.Slots[static_cast<std::size_t>(n)].Param, param, kParamWidth);
  };
  const auto unbound = [&] {
    row.Cells[kColBindType] = "None";
    store(BindType::None);
    ClearSlot(binding.Slots[0]);
  };

  if (word == "SelectHand") {
    s_.IgnoreEdits = true;
    row.Cells[kColBindType] = "SelectHand";
    row.Cells[1] = v;
    store(BindType::SelectHand);
    setSlot(0, v, {});
    s_.IgnoreEdits = false;
  } else if (word == "UseSpecifiedVelith") {
    row.Cells[kColBindType] = "UseSpecifiedVelith";
    s_.PendingCommands = v;
    std::string c = NextCommandArg();
    s_.NextKeySlot = 1;
    for (int i = 0; i < 5; ++i) {
      // GetKeyName, trimmed: empty for an artifact the catalogue lacks.
      const std::string_view key = catalogue_.TrimmedKeyName(c);
      if (!key.empty()) {
        ++s_.NextKeySlot;
        if (s_.NextKeySlot < 7) {
          setSlot(s_.NextKeySlot - 2, c, key);
          store(BindType::UseSpecifiedVelith);
          row.Cells[static_cast<std::size_t>(s_.NextKeySlot - 1)] = catalogue_.ItemTextForKey(key);
        }
      } else if (s_.NextKeySlot < 6) {
        // An unknown artifact or no piece left: nothing of an earlier
        // binding survives behind the known ones.
        store(BindType::UseSpecifiedVelith);
        for (int slot = s_.NextKeySlot - 1; slot <= 4; ++slot) ClearSlot(binding.Slots[static_cast<std::size_t>(slot)]);
      }
      c = NextCommandArg();
    }
  } else if (word == "Say" || word == "TeamSay") {
    s_.IgnoreEdits = true;
    row.Cells[kColBindType] = "Talk";
    row.Cells[1] = word;
    row.Cells[2] = argument;
    s_.Panel.optTalkSay = word == "Say";
    s_.Panel.optTalkTeamSay = word != "Say";
    s_.Panel.txtTalkMessage = argument;
    store(BindType::Talk);
    setSlot(0, word, {});
    setSlot(1, argument, {});
    s_.IgnoreEdits = false;
  } else if (word == "Select") {
    s_.IgnoreEdits = true;
    const std::string name = catalogue_.GetShowName(argument);
    if (name.empty()) {
      // Not in the catalogue: the key reads as unbound. The file is left as
      // it is; only an export writes the unbound key.
      unbound();
    } else {
      row.Cells[kColBindType] = "Select";
      row.Cells[1] = name;
      store(BindType::Select);
      setSlot(0, "Select", {});
      setSlot(1, argument, catalogue_.GetKeyName(argument));
    }
    s_.IgnoreEdits = false;
  } else if (v.empty()) {
    unbound();
  } else if (const std::string cut = TrimBlanksAndTabs(qen::Utf8Left(v, kCommandWidth));
             cut != v && !ReadsAsAction(cut)) {
    // An action longer than a command is stored cut; when the cut text,
    // without the tabs the profile reader takes off its end, is another form
    // ("UseSpecifiedVelith" followed by tabs), that form is what an export
    // gives back, so it is what the key holds.
    ParseBinding(cut, configKey);
  } else {
    s_.IgnoreEdits = true;
    row.Cells[kColBindType] = "Action";
    row.Cells[1] = v;
    SetActionComboText(v);
    store(BindType::Action);
    setSlot(0, v, {});
    s_.IgnoreEdits = false;
  }
}

}  // namespace vorna
