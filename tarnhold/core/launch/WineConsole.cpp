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

}  // namespace tarnhold
