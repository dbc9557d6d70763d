/*
 * Turns the input values of a game profile into the key list and the key table. LoadKeysFrom reads
 * one value for each KeyTable entry and hands it to ParseBinding, which goes by the value's first
 * word and fills the list row and the table entry of the same index. For a row of artifacts,
 * ParseBinding puts the value into s_.PendingCommands and NextCommandArg takes it apart from
 * there, so that field has to be set before the first piece is asked for.
 */
#include "Cp1252.h"
#include "FixedText.h"
#include "config/MainForm.h"
#include "keys/CommandTables.h"

namespace vorna {

namespace {
constexpr std::size_t kKeyValueBuffer = 255;  // at most 254 characters arrive
}

void MainForm::LoadKeys(std::string_view fileName) {
  qen::ProfileDocument doc;
  const std::string path = SystemFile(fileName);
  // A missing or unreadable file reads as empty values: every key unbound.
  if (path.empty() || !doc.Load(path)) doc.LoadBytes({});
  LoadKeysFrom(doc);
}

void MainForm::LoadKeysFrom(const qen::ProfileDocument& doc) {
  const ArtifactCatalogue::Pin pin(catalogue_);  // one check of the catalogue for the whole read
  std::string bytes;
  for (const auto& entry : KeyTable()) {
    bytes.clear();
    doc.Read(kInputSection, entry.ConfigKey, "", &bytes, kKeyValueBuffer);
    ParseBinding(qen::Cp1252ToUtf8(bytes), entry.ConfigKey);
  }
  // Marked once, after the loop. kPanel belongs here because ParseBinding also sets the talk
  // fields of s_.Panel.
  Touch(kKeyRows | kPanel | kFlags);
}

// Cuts the front piece off s_.PendingCommands and returns what follows its first blank. A piece
// counts when " | " follows it: "UseSpecifiedVelith A | UseSpecifiedVelith B | " gives "A", then
// "B", then an empty string.
std::string MainForm::NextCommandArg() {
  const std::size_t bar = s_.PendingCommands.find(" | ");
  if (bar == std::string::npos) return {};
  const std::string piece = s_.PendingCommands.substr(0, bar);
  s_.PendingCommands.erase(0, bar + 3);
  const std::size_t blank = piece.find(' ');
  return blank == std::string::npos ? piece : piece.substr(blank + 1);
}

void MainForm::ParseBinding(std::string_view value, std::string_view configKey) {
  const int rowNumber = KeyRowOfRowKey(ListKeyFor(configKey));
  // Row numbers start at 1, and row n is element n - 1 of both lists; a key without a row is
  // skipped.
  if (rowNumber < 1 || static_cast<std::size_t>(rowNumber) > s_.lstKeyBindings.size()) return;
  KeyRow& row = s_.lstKeyBindings[static_cast<std::size_t>(rowNumber - 1)];
  KeyBinding& binding = s_.Keys[static_cast<std::size_t>(rowNumber - 1)];

  const std::string v(value);
  const std::size_t blank = v.find(' ');
  const std::string word = v.substr(0, blank);
  const std::string argument = blank == std::string::npos ? std::string() : qen::TrimBlanks(v.substr(blank + 1));

  // The new binding may fill fewer cells than the old one, whose texts would otherwise stay in the
  // row.
  for (int c = 1; c <= 5; ++c) row.Cells[static_cast<std::size_t>(c)].clear();
  // Sets the key and the type but no slots; each branch fills its own.
  const auto store = [&](BindType type) {
    binding.ConfigKey = Field(configKey, kConfigKeyWidth);
    binding.BindType = type;
  };
  const auto unbound = [&] {
    row.Cells[kColBindType] = "None";
    store(BindType::None);
    binding.Slots[0] = KeyCommand{};
  };

  if (word == "SelectHand") {
    s_.IgnoreEdits = true;
    row.Cells[kColBindType] = "SelectHand";
    row.Cells[1] = v;
    store(BindType::SelectHand);
    binding.Slots[0] = KeyCommand{Field(v, kCommandWidth), Field("", kParamWidth)};
    s_.IgnoreEdits = false;
  } else if (word == "UseSpecifiedVelith") {
    row.Cells[kColBindType] = "UseSpecifiedVelith";
    s_.PendingCommands = v;
    std::string c = NextCommandArg();
    s_.NextKeySlot = 1;
    // NextKeySlot is one more than the number of artifacts found. After two known ones it is 3:
    // Slots[0] and Slots[1] and cells 1 and 2 are filled, and the next miss clears Slots[2] to
    // Slots[4]. An unknown piece takes no slot, so a known one behind it moves up.
    for (int i = 0; i < 5; ++i) {
      const std::string key = GetKeyName(c);
      if (!qen::IsBlankField(key)) {
        ++s_.NextKeySlot;
        if (s_.NextKeySlot < 7) {
          const std::string imageKey = qen::TrimRightBlanks(key);
          binding.Slots[static_cast<std::size_t>(s_.NextKeySlot - 2)] =
              KeyCommand{Field(c, kCommandWidth), Field(imageKey, kParamWidth)};
          store(BindType::UseSpecifiedVelith);
          row.Cells[static_cast<std::size_t>(s_.NextKeySlot - 1)] = ItemTextForKey(qen::TrimBlanks(key));
        }
      } else if (s_.NextKeySlot < 6) {
        // An unknown artifact or no piece left: nothing of an earlier
        // binding survives behind the known ones.
        store(BindType::UseSpecifiedVelith);
        for (int slot = s_.NextKeySlot - 1; slot <= 4; ++slot) binding.Slots[static_cast<std::size_t>(slot)] = KeyCommand{};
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
    binding.Slots[0] = KeyCommand{Field(word, kCommandWidth), Field("", kParamWidth)};
    binding.Slots[1] = KeyCommand{Field(argument, kCommandWidth), Field("", kParamWidth)};
    s_.IgnoreEdits = false;
  } else if (word == "Select") {
    // An early return added between here and the reset below would leave IgnoreEdits set.
    s_.IgnoreEdits = true;
    const std::string name = GetShowName(argument);
    if (name.empty()) {
      // Not in the catalogue: the key reads as unbound. The file is left as
      // it is; only an export writes the unbound key.
      unbound();
    } else {
      row.Cells[kColBindType] = "Select";
      row.Cells[1] = name;
      store(BindType::Select);
      binding.Slots[0] = KeyCommand{Field("Select", kCommandWidth), Field("", kParamWidth)};
      binding.Slots[1] = KeyCommand{Field(argument, kCommandWidth), Field(GetKeyName(argument), kParamWidth)};
    }
    s_.IgnoreEdits = false;
  } else if (v.empty()) {
    unbound();
  } else {
    // Every other value is kept whole as one command, its arguments included.
    s_.IgnoreEdits = true;
    row.Cells[kColBindType] = "Action";
    row.Cells[1] = v;
    SetActionComboText(v);
    store(BindType::Action);
    binding.Slots[0] = KeyCommand{Field(v, kCommandWidth), Field("", kParamWidth)};
    s_.IgnoreEdits = false;
  }
}

}  // namespace vorna
