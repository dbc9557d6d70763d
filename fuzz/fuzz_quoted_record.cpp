// The quoted record reader and writer. On arbitrary bytes: SplitLines keeps
// every byte but the line ends, ParseQuotedLine never crashes, and whatever it
// reads, written again, reads the same. Lines built by the writer from
// arbitrary texts (without quote marks and line ends) and numbers read back
// field for field.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "QuotedRecords.h"

using qen::fuzz::Check;

namespace {

// The input with every line end made one LF, less one trailing line end:
// what the lines joined by LF must give.
std::string Normalised(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      out += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += bytes[i];
    }
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Fields as a line the reader reads the same way.
std::string Rewrite(const std::vector<qen::QuotedField>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += fields[i].quoted ? "\"" + fields[i].text + "\"" : fields[i].text;
  }
  return line;
}

void CheckArbitrary(std::string_view bytes) {
  const std::vector<std::string> lines = qen::SplitLines(bytes);
  for (const std::string& line : lines)
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end", line);
  Check(Join(lines) == Normalised(bytes), "SplitLines lost or added bytes");

  for (const std::string& line : lines) {
    const auto fields = qen::ParseQuotedLine(line);
    if (!fields) continue;
    for (const qen::QuotedField& f : *fields) {
      if (f.quoted) {
        Check(f.text.find('"') == std::string::npos, "a quoted field holds a quote mark", line);
      } else {
        Check(f.text.find(',') == std::string::npos, "an unquoted field holds a comma", line);
        Check(f.text.empty() || (!Blank(f.text.front()) && !Blank(f.text.back())),
              "an unquoted field keeps surrounding blanks", line);
      }
    }
    // A line with one empty unquoted field reads as no field at all; the
    // rewrite of anything else must read the same.
    if (fields->size() == 1 && !(*fields)[0].quoted && (*fields)[0].text.empty()) continue;
    const std::string again = Rewrite(*fields);
    const auto reread = qen::ParseQuotedLine(again);
    Check(reread.has_value(), "a rewritten line cannot be read", again);
    Check(reread->size() == fields->size(), "a rewritten line has another field count", again);
    for (std::size_t i = 0; i < fields->size(); ++i) {
      Check((*reread)[i].text == (*fields)[i].text && (*reread)[i].quoted == (*fields)[i].quoted,
            "a rewritten field reads differently", again);
    }
  }
}

void CheckWriter(FuzzedDataProvider& in) {
  const int lineCount = in.ConsumeIntegralInRange<int>(1, 4);
  struct Field {
    bool text;
    std::string bytes;
    long long number;
  };
  std::vector<std::vector<Field>> plan(lineCount);
  std::string file;
  for (auto& fields : plan) {
    qen::QuotedLineWriter writer;
    const int n = in.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < n; ++i) {
      Field f{in.ConsumeBool(), {}, 0};
      if (f.text) {
        for (char c : in.ConsumeRandomLengthString(160))
          if (c != '"' && c != '\r' && c != '\n') f.bytes += c;
        writer.Text(f.bytes);
      } else {
        f.number = in.ConsumeIntegral<long long>();
        writer.Number(f.number);
      }
      fields.push_back(f);
    }
    const std::string line = writer.Line();
    Check(line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0, "a line does not end CR LF", line);
    file += line;
  }
  const std::vector<std::string> lines = qen::SplitLines(file);
  Check(lines.size() == plan.size(), "written lines split into another count", file);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const auto read = qen::ParseQuotedLine(lines[l]);
    Check(read.has_value(), "a written line cannot be read", lines[l]);
    Check(read->size() == plan[l].size(), "a written line reads another field count", lines[l]);
    for (std::size_t i = 0; i < plan[l].size(); ++i) {
      const Field& f = plan[l][i];
      const qen::QuotedField& r = (*read)[i];
      if (f.text) {
        Check(r.quoted && r.text == f.bytes, "a written text reads differently", lines[l]);
      } else {
        Check(!r.quoted && r.text == std::to_string(f.number), "a written number reads differently", lines[l]);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckArbitrary(std::string_view(reinterpret_cast<const char*>(data), size));
  FuzzedDataProvider in(data, size);
  CheckWriter(in);
  return 0;
}
