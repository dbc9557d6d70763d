// The key binding reader on arbitrary [Engine.Input] values, read from the
// game's User.ini as at start-up. It never crashes; every binding keeps its
// fixed widths and a valid type; the artifacts of a sequence close up; the
// file and its folder stay as they were (reading never writes); and what the
// writer makes of the bindings reads back as the same bindings, except the
// exceptions of the grammar: a sequence without a known artifact reads back
// as the action "OnRelease CeaseUsingVelith", a value enclosed in quote
// marks loses them on reading, as every profile value does, and so do tabs
// at the end of a value (left there when a long value is cut at 128). An
// over-long action whose cut text is another form is read as that form.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Cp1252.h"
#include "FixedText.h"
#include "FuzzSupport.h"
#include "ProfileFile.h"
#include "VornaFixture.h"
#include "model/KeyTable.h"

using qen::fuzz::Check;
using qen::fuzz::Fail;

namespace {

std::string Listing(const std::string& folder) {
  std::string out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) out += e.path().filename().string() + "\n";
  return out;
}

std::string Describe(const vorna::KeyBinding& b) {
  std::string s = "type " + std::to_string(static_cast<int>(b.BindType)) + " key [" + b.ConfigKey + "]";
  for (const auto& slot : b.Slots) s += " [" + qen::TrimRightBlanks(slot.Command) + "|" + qen::TrimRightBlanks(slot.Param) + "]";
  return s;
}

// The binding with trailing tabs taken off every command: a value cut at 128
// characters can end in tabs, which the profile reader trims like blanks.
vorna::KeyBinding WithoutTrailingTabs(vorna::KeyBinding b) {
  for (auto& slot : b.Slots) {
    std::string c = qen::TrimRightBlanks(slot.Command);
    while (!c.empty() && (c.back() == '\t' || c.back() == ' ')) c.pop_back();
    slot.Command = vorna::Field(c, vorna::kCommandWidth);
  }
  return b;
}

std::string Folded(const std::string& name) {
  const auto b = name.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  std::string t = name.substr(b, name.find_last_not_of(" \t") - b + 1);
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

bool QuoteEnclosed(std::string_view v) {
  return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

void CheckShape(const vorna::KeyBinding& b) {
  const int type = static_cast<int>(b.BindType);
  if (type < 0 || type > 5) Fail("a bind type out of range", Describe(b));
  if (qen::Utf8Length(b.ConfigKey) != vorna::kConfigKeyWidth) Fail("ConfigKey is not 30 characters", Describe(b));
  bool ended = false;
  for (const auto& slot : b.Slots) {
    if (qen::Utf8Length(slot.Command) != vorna::kCommandWidth) Fail("a Command is not 128 characters", Describe(b));
    if (qen::Utf8Length(slot.Param) != vorna::kParamWidth) Fail("a Param is not 30 characters", Describe(b));
    if (b.BindType == vorna::BindType::UseSpecifiedVelith) {
      const bool blank = qen::IsBlankField(slot.Param);
      if (ended && !blank) Fail("an artifact after the end of a sequence", Describe(b));
      ended = ended || blank;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto& fx = qen::fuzz::Vorna();
  FuzzedDataProvider in(data, size);
  const int count = in.ConsumeIntegralInRange<int>(1, 6);
  std::string file = "[Engine.Input]\r\n";
  std::array<bool, vorna::kKeyCount> given{};
  for (int i = 0; i < count; ++i) {
    const std::uint8_t pick = in.ConsumeIntegral<std::uint8_t>();
    std::string key(vorna::KeyTable()[pick % vorna::kKeyCount].ConfigKey);
    if (pick >= 0xF0) {
      key.clear();
      for (char c : in.ConsumeRandomLengthString(20))
        if (c != '\r' && c != '\n' && c != '=') key += c;
    }
    // The reader matches names without regard to case and blanks: a random
    // name may well be one of the table's.
    for (int r = 0; r < vorna::kKeyCount; ++r)
      if (Folded(key) == Folded(std::string(vorna::KeyTable()[r].ConfigKey))) given[r] = true;
    std::string value;
    for (char c : in.ConsumeRandomLengthString(320))
      if (c != '\r' && c != '\n') value += c;
    file += key + "=" + value + "\r\n";
  }
  qen::fuzz::WriteBytes(fx.userIni, file);
  const std::string system = fx.game + "System/";
  const std::string listing = Listing(system);

  fx.form.LoadKeys("User.ini");

  std::string after;
  Check(qen::ReadWholeFile(fx.userIni, after) && after == file, "reading the bindings changed User.ini");
  Check(Listing(system) == listing, "reading the bindings changed the System folder");

  const vorna::KeyBindingTable first = fx.form.keys().state().Keys;
  for (std::size_t r = 0; r < first.size(); ++r) {
    if (given[r]) {
      CheckShape(first[r]);
      continue;
    }
    // A key the file does not hold reads as unbound: type None, slot 0
    // blank (the other slots may keep what an earlier read left there).
    const vorna::KeyBinding& b = first[r];
    if (b.BindType != vorna::BindType::None || !(b.Slots[0] == vorna::KeyCommand{}) ||
        b.ConfigKey != vorna::Field(vorna::KeyTable()[r].ConfigKey, vorna::kConfigKeyWidth))
      Fail("a key missing from the file is not unbound", Describe(b));
  }

  // What the writer makes of the model reads back as the same model.
  qen::ProfileDocument written;
  written.LoadBytes({});
  fx.form.WriteModelTo(written);
  fx.form.LoadKeysFrom(written);
  const vorna::KeyBindingTable& second = fx.form.keys().state().Keys;
  for (std::size_t r = 0; r < first.size(); ++r) {
    const vorna::KeyBinding& a = first[r];
    const vorna::KeyBinding& b = second[r];
    if (a.BindType == vorna::BindType::UseSpecifiedVelith && qen::IsBlankField(a.Slots[0].Param)) {
      if (b.BindType != vorna::BindType::Action ||
          qen::TrimRightBlanks(b.Slots[0].Command) != "OnRelease CeaseUsingVelith")
        Fail("an empty sequence does not read back as its closing action", Describe(b));
      continue;
    }
    // An action whose text, as the profile reader sees it (without the blanks
    // and tabs around it), is enclosed in quote marks comes back without them,
    // from the platform's reader as from ours: the file cannot hold it.
    if (a.BindType == vorna::BindType::Action &&
        QuoteEnclosed(qen::TrimRightBlanks(WithoutTrailingTabs(a).Slots[0].Command)))
      continue;
    if (!(a == b) && !(WithoutTrailingTabs(a) == WithoutTrailingTabs(b))) Fail("a binding does not read back as written", Describe(a) + " <> " + Describe(b));
  }
  return 0;
}
