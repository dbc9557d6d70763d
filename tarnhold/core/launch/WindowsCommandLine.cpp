#include "WindowsCommandLine.h"

namespace tarnhold {

std::string QuoteWindowsArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only in front of a quote: there 2n of them give n.
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  // Before the closing quote too.
  out.append(2 * backslashes, '\\');
  out += '"';
  return out;
}

std::string WindowsCommandLine(const ProcessRequest& request) {
  if (request.program.find('"') != std::string::npos) return {};
  std::string line = "\"" + request.program + "\"";
  if (!request.nativeArguments.empty()) return line + " " + request.nativeArguments;
  for (const std::string& a : request.arguments) line += " " + QuoteWindowsArgument(a);
  return line;
}

}  // namespace tarnhold
