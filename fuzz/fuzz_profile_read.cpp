// The profile reader on arbitrary file bytes: it never crashes, a read into a
// buffer of n gives at most n - 1 characters, the per-call reader and the
// document agree, a name the file does not hold reads as on a missing file,
// and reading never changes the file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FuzzSupport.h"
#include "ProfileFile.h"

using qen::fuzz::Check;
using qen::fuzz::CollectNames;

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name as the file spells it, or changed in case and surrounded by blanks,
// which must match all the same.
std::string Vary(std::string name, std::uint8_t how) {
  if (how & 1) std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (how & 2) name = "  " + name + "\t";
  return name;
}

std::string Pick(const std::vector<std::string>& names, std::uint8_t pick, const std::string& other) {
  if (names.empty() || pick >= 0xF0) return other;
  return Vary(names[pick % names.size()], pick >> 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t bufSize = in.ConsumeIntegralInRange<std::size_t>(0, 300);
  const std::uint8_t pickSection = in.ConsumeIntegral<std::uint8_t>();
  const std::uint8_t pickKey = in.ConsumeIntegral<std::uint8_t>();
  const std::string otherSection = in.ConsumeRandomLengthString(24);
  const std::string otherKey = in.ConsumeRandomLengthString(24);
  const std::string defaultValue = in.ConsumeRandomLengthString(40);
  const std::string bytes = in.ConsumeRemainingBytesAsString();

  std::vector<std::string> sections, keys;
  CollectNames(bytes, sections, keys);
  const std::string section = Pick(sections, pickSection, otherSection);
  const std::string key = Pick(keys, pickKey, otherKey);

  const std::string path = qen::fuzz::ScratchFolder() + "read.ini";
  const std::string missing = qen::fuzz::ScratchFolder() + "missing.ini";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    Check(f != nullptr, "cannot create the scratch file");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  std::string perCall = "garbage";
  const std::size_t n = qen::ReadProfileString(path, section, key, defaultValue, &perCall, bufSize);
  Check(n == perCall.size(), "the count differs from the text's length", perCall);
  Check(n + 1 <= std::max<std::size_t>(bufSize, 1), "more than bufSize - 1 characters", perCall);
  Check(qen::ReadProfileString(path, section, key, defaultValue, bufSize) == perCall,
        "the two per-call forms differ", perCall);

  qen::ProfileDocument doc;
  doc.LoadBytes(bytes);
  std::string fromDoc = "garbage";
  const std::size_t n2 = doc.Read(section, key, defaultValue, &fromDoc, bufSize);
  if (n2 != n || fromDoc != perCall) qen::fuzz::Fail("document and per-call reads differ", fromDoc + " <> " + perCall);
  Check(doc.Read(section, key, defaultValue, bufSize) == perCall, "the two document forms differ");
  Check(doc.Bytes() == bytes, "an unchanged document gives other bytes");

  qen::ProfileDocument loaded;
  qen::FileError error;
  Check(loaded.Load(path, &error), "Load of a readable file failed", error.Describe());
  Check(loaded.Bytes() == bytes, "Load and LoadBytes differ");
  Check(loaded.Read(section, key, defaultValue, bufSize) == perCall, "a loaded document reads differently");

  // Neither name in the file at all: the same as a missing file.
  const std::string lowerFile = Lower(bytes);
  auto core = [](std::string s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
  };
  const std::string sectionCore = Lower(core(section));
  const std::string keyCore = Lower(core(key));
  if (!sectionCore.empty() && !keyCore.empty() && lowerFile.find(sectionCore) == std::string::npos &&
      lowerFile.find(keyCore) == std::string::npos) {
    Check(qen::ReadProfileString(missing, section, key, defaultValue, bufSize) == perCall,
          "a name the file lacks does not read as the default", perCall);
  }
  qen::ProfileDocument empty;
  Check(empty.Read(section, key, defaultValue, bufSize) ==
            qen::ReadProfileString(missing, section, key, defaultValue, bufSize),
        "an empty document and a missing file differ");

  std::string after;
  Check(qen::ReadWholeFile(path, after) && after == bytes, "reading changed the file");
  return 0;
}
