#include "WineConsole.h"

#include <cstdlib>

namespace tarnhold {

bool WineCanOpenWindows() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

ProcessRequest InWineConsole(ProcessRequest request) {
  request.arguments.insert(request.arguments.begin(), "wineconsole");
  return request;
}

ProcessRequest InWineInterpreter(ProcessRequest request, const std::string& serverTool) {
  // The first argument is the server tool's full path; by its name in the
  // working folder it holds none of the game folder's characters, which the
  // interpreter would read as its own (& ^ ( )).
  if (!request.arguments.empty()) request.arguments.erase(request.arguments.begin());
  request.arguments.insert(request.arguments.begin(), {"cmd", "/c", ".\\" + serverTool});
  return request;
}

}  // namespace tarnhold
