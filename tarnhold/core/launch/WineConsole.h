#pragma once
// Under Wine the server and its restart loop run in a console window of their
// own, as they do on Windows: the admin sees the batch file's and the
// server's texts, and closing that window ends the loop and the server. Wine
// opens windows on the X display; without one the start is as before, with
// no window.
#include "ProcessStarter.h"

namespace tarnhold {

// True when Wine can open a window here: DISPLAY names an X display.
bool WineCanOpenWindows();

// The same start through Wine's console program: "wineconsole" before the
// arguments given to the Wine program.
ProcessRequest InWineConsole(ProcessRequest request);

// A direct start of the server tool (the program's name in the System folder,
// which is the working folder, then its arguments) made through Wine's
// command interpreter: "cmd /c .\<tool> <arguments>".
ProcessRequest InWineInterpreter(ProcessRequest request, const std::string& serverTool);

}  // namespace tarnhold
