// The ConfigFile reader on arbitrary bytes. It never crashes; a file it
// refuses leaves both tables exactly as they were and says what is wrong; a
// file it takes fills every field to its width, and the tables written again
// and read again are the same tables (the writer's output is always read).
#include <cstdint>
#include <string>

#include "Cp1252.h"
#include "FuzzSupport.h"
#include "QuotedRecords.h"
#include "config/ConfigFile.h"
#include "model/HandTable.h"
#include "model/KeyBinding.h"

using qen::fuzz::Check;

namespace {

// Tables that differ from anything a file could give in every field, so
// that any change by a refused read shows.
void Sentinel(vorna::HandTable& hands, vorna::KeyBindingTable& keys) {
  for (auto& hand : hands)
    for (auto& slot : hand) slot = vorna::HandSlot{vorna::Field("\x01" "sentinel", 30), vorna::Field("\x01", 30)};
  for (auto& k : keys) {
    k.ConfigKey = vorna::Field("\x01" "sentinel", 30);
    k.BindType = vorna::BindType::Select;
    for (auto& slot : k.Slots) slot = vorna::KeyCommand{vorna::Field("\x01", 128), vorna::Field("\x01", 30)};
  }
}

void CheckWidths(const vorna::HandTable& hands, const vorna::KeyBindingTable& keys) {
  for (const auto& hand : hands)
    for (const auto& slot : hand)
      Check(qen::Utf8Length(slot.Class_Name) == 30 && qen::Utf8Length(slot.Key_Name) == 30, "a hand field width");
  for (const auto& k : keys) {
    Check(qen::Utf8Length(k.ConfigKey) == 30, "a ConfigKey width");
    for (const auto& slot : k.Slots)
      Check(qen::Utf8Length(slot.Command) == 128 && qen::Utf8Length(slot.Param) == 30, "a slot width");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static vorna::HandTable sentinelHands;
  static vorna::KeyBindingTable sentinelKeys;
  static const bool ready = (Sentinel(sentinelHands, sentinelKeys), true);
  (void)ready;

  vorna::HandTable hands = sentinelHands;
  vorna::KeyBindingTable keys = sentinelKeys;
  std::string problem;
  if (!vorna::ParseConfigFile(bytes, hands, keys, &problem)) {
    Check(hands == sentinelHands && keys == sentinelKeys, "a refused file changed the tables", problem);
    Check(!problem.empty(), "a refused file without a reason");
    return 0;
  }
  CheckWidths(hands, keys);
  const std::string again = vorna::FormatConfigFile(hands, keys);
  Check(qen::SplitLines(again).size() == static_cast<std::size_t>(vorna::kConfigFileLines),
        "a written ConfigFile is not 1084 lines");
  vorna::HandTable hands2 = sentinelHands;
  vorna::KeyBindingTable keys2 = sentinelKeys;
  Check(vorna::ParseConfigFile(again, hands2, keys2, &problem), "a written ConfigFile is refused", problem);
  Check(hands2 == hands && keys2 == keys, "a written ConfigFile reads back differently");
  Check(vorna::FormatConfigFile(hands2, keys2) == again, "writing is not stable");
  return 0;
}
