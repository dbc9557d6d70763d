#pragma once
// A desktop session of the test's own for hearing what a screen reader hears:
// a virtual X server (Xvfb), a private session bus, the accessibility bus of
// at-spi2-core (its bus launcher; the bus starts the registry) and a listener
// process (atspi_listener, on libatspi) that reports the events it hears.
//
// Start() sets DISPLAY and DBUS_SESSION_BUS_ADDRESS in this process, so that
// a QApplication made afterwards on the xcb platform, with its AT-SPI bridge
// switched on, speaks to that bus. Every process started here is ended with
// the object.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qen::test {

// One event as the listener heard it, with what the object it names said
// about itself when asked right after.
struct HeardEvent {
  std::string type;  // "object:state-changed:focused", "focus:", ...
  int detail1 = 0;
  std::string role;  // "list item", "alert", ...; "!gone" when the object no longer answered
  std::string name;
  std::string description;
  std::string states;  // "focused selected showing", those the object has
  std::string path;    // the object's path on the bus

  bool Has(const std::string& state) const;
  std::string ToString() const;
};

class AtspiSession {
 public:
  AtspiSession() = default;
  ~AtspiSession();
  AtspiSession(const AtspiSession&) = delete;
  AtspiSession& operator=(const AtspiSession&) = delete;

  // Starts the session and the listener (its path and the event types to
  // listen for). False with why() set when a part is missing or fails.
  bool Start(const std::string& listener, const std::vector<std::string>& eventTypes);
  const std::string& why() const { return why_; }

  // Takes in what the listener printed so far, without waiting.
  void Poll();
  const std::vector<HeardEvent>& events() const { return events_; }
  // Everything heard from index `from` on, a line each (for failure messages).
  std::string Transcript(size_t from) const;

  // Keeps the caller's Qt event loop turning (so that the application can
  // answer the listener's questions) until an event from index `from` on
  // satisfies `match`, or the deadline passes; the index of that event, or
  // -1. The deadline is a guard against a hang, not a measure.
  long WaitFor(size_t from, const std::function<bool(const HeardEvent&)>& match, int deadlineMs = 30000);

 private:
  pid_t Spawn(const std::vector<std::string>& argv, int* outFd, int* inFd, int keepFd = -1);
  bool ReadLine(int fd, std::string* line, int deadlineMs);

  std::vector<pid_t> children_;
  std::string why_;
  int listenerOut_ = -1;
  int listenerIn_ = -1;
  std::string pending_;
  std::vector<HeardEvent> events_;
};

}  // namespace qen::test
