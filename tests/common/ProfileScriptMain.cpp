// qen-profile-script SCRIPT: runs a script of profile operations on real files
// and prints one line per operation (SCRIPT "-" reads standard input).
//   R <file>\t<section>\t<key>\t<default>\t<bufsize>  ->  R <count>\t<text>
//   W <file>\t<section>\t<key>\t<value>               ->  W 1 | W 0
//   D <file>                                          ->  D <bytes>
//   P <file>\t<hex bytes>                             ->  P
// Texts are printed with CR as \r, LF as \n, backslash as \\ and other bytes
// outside 0x20-0x7E as \xNN.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "AtomicFile.h"
#include "ProfileFile.h"

namespace {

std::string Escape(std::string_view bytes) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c > 0x7E) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = s.find('\t', start);
    parts.push_back(s.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return parts;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool DecodeHex(const std::string& hex, std::string& out) {
  out.clear();
  int high = -1;
  for (char c : hex) {
    if (c == ' ') continue;
    const int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out += static_cast<char>(high * 16 + d);
      high = -1;
    }
  }
  return high < 0;
}

int Usage() {
  std::cerr << "usage: qen-profile-script SCRIPT   (SCRIPT may be - for standard input)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Usage();
#ifdef _WIN32
  // The output is compared byte for byte: no CR before each LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::string scriptName = argv[1];
  std::ifstream file;
  std::istream* in = &std::cin;
  if (scriptName != "-") {
    file.open(scriptName, std::ios::binary);
    if (!file) {
      std::cerr << "qen-profile-script: cannot open " << scriptName << "\n";
      return 2;
    }
    in = &file;
  }
  std::string line;
  int lineNo = 0;
  int status = 0;
  while (std::getline(*in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto bad = [&](const char* why) {
      std::cerr << "qen-profile-script: line " << lineNo << ": " << why << "\n";
      status = 1;
    };
    if (line.size() < 2 || line[1] != ' ') {
      bad("expected a letter and a blank");
      continue;
    }
    const char op = line[0];
    const std::vector<std::string> f = SplitTabs(line.substr(2));
    if (op == 'R' && f.size() == 5) {
      char* end = nullptr;
      const unsigned long long size = std::strtoull(f[4].c_str(), &end, 10);
      if (f[4].empty() || *end != '\0') {
        bad("bad buffer size");
        continue;
      }
      std::string text;
      const std::size_t n = qen::ReadProfileString(f[0], f[1], f[2], f[3], &text, static_cast<std::size_t>(size));
      std::cout << "R " << n << "\t" << Escape(text) << "\n";
    } else if (op == 'W' && f.size() == 4) {
      std::cout << "W " << (qen::WriteProfileString(f[0], f[1], f[2], f[3]) ? 1 : 0) << "\n";
    } else if (op == 'D' && f.size() == 1) {
      std::string bytes;
      qen::ReadWholeFile(f[0], bytes);
      std::cout << "D " << Escape(bytes) << "\n";
    } else if (op == 'P' && (f.size() == 1 || f.size() == 2)) {
      std::string bytes;
      if (f.size() == 2 && !DecodeHex(f[1], bytes)) {
        bad("bad hex bytes");
        continue;
      }
      qen::FileError error;
      if (!qen::WriteFileAtomic(f[0], bytes, &error)) bad(error.Describe().c_str());
      std::cout << "P\n";
    } else {
      bad("unknown operation or wrong number of fields");
    }
  }
  std::cout.flush();
  return status;
}
