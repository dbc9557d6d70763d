#pragma once
// The command line that starts a process on Windows. Windows hands a new
// process one string; the process splits it itself: the C runtime of any
// program (the server's too) by the rules of CommandLineToArgvW, the command
// interpreter by its own rules (ProcessRequest::nativeArguments).
#include <string>

#include "ProcessStarter.h"

namespace tarnhold {

// argument as one item of a command line, so that CommandLineToArgvW and the
// C runtime give back exactly argument: as it is when it holds no blank, tab,
// line break or double quote and is not empty; otherwise in double quotes, a
// quote inside as \", backslashes doubled where a quote follows them.
std::string QuoteWindowsArgument(const std::string& argument);

// The whole command line for request (UTF-8): the program in double quotes
// (the first item is read up to the closing quote, without escapes), then
// nativeArguments as they are when given, else each argument quoted by
// QuoteWindowsArgument, one blank between items. The loop batch file thus
// runs as "C:\Windows\system32\cmd.exe" /s /c ""D:\Game\System\ArenaLoop.bat"".
// Empty when the program's name holds a double quote, which no Windows file
// name can.
std::string WindowsCommandLine(const ProcessRequest& request);

}  // namespace tarnhold
