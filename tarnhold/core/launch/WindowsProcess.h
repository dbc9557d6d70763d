#pragma once
// Starting the server on Windows: CreateProcessW with the command line of
// WindowsCommandLine, in the request's working folder, in a console of its
// own shown minimised, not waited for. Windows only.
#ifdef _WIN32
#include <string>

#include "ProcessStarter.h"

namespace tarnhold {

// False with the system's reason when the process cannot be started. When
// process is given, it receives the process's handle (a HANDLE, which the
// caller closes); otherwise the handle is closed at once.
bool StartWindowsProcess(const ProcessRequest& request, std::string* reason, void** process = nullptr);

}  // namespace tarnhold
#endif
