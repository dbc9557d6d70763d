// Says which code page a console program gets from Wine (or Windows) and
// what its bytes 0x80 to 0xFF stand for, as the command interpreter reads a
// batch file: "oemcp=<n>", then one line of 128 items, each the UTF-16 code
// units of one byte in hexadecimal (joined by '+' when there are two), or
// "-" for a byte that is no character by itself (a lead byte).
#include <windows.h>

#include <cstdio>

int main() {
  const UINT codePage = GetOEMCP();
  std::printf("oemcp=%u\n", codePage);
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wide[4] = {};
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, wide, 4);
    if (n <= 0) {
      std::printf("%s-", b == 0x80 ? "" : " ");
      continue;
    }
    std::printf("%s%04X", b == 0x80 ? "" : " ", static_cast<unsigned>(wide[0]));
    for (int i = 1; i < n; ++i) std::printf("+%04X", static_cast<unsigned>(wide[i]));
  }
  std::printf("\n");
  return 0;
}
