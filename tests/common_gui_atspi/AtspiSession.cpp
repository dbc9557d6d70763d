/*
 * Runs a private X server, session bus, accessibility bus launcher and listener program as child
 * processes, and collects the accessibility events the listener prints. Start brings them up in
 * that order and waits for a sign of life from each, because the later ones find the earlier ones
 * through DISPLAY and DBUS_SESSION_BUS_ADDRESS. It therefore has to run before the toolkit
 * connects to a display. Poll then appends what was heard to events_, which WaitFor searches and
 * Transcript prints from a given position. children_ holds the process ids in starting order, and
 * the destructor stops them in reverse.
 */
#include "AtspiSession.h"

#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace qen::test {

namespace {

// The places Debian and other distributions put at-spi2-core's programs.
std::string FindLibexec(const char* name) {
  // The first folder with an executable of that name wins. An empty result means there is none,
  // and Start gives up with a reason.
  for (const char* dir : {"/usr/libexec", "/usr/lib/at-spi2-core", "/usr/libexec/at-spi2-core"}) {
    const std::string path = std::string(dir) + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Looks through PATH, or two usual folders when it is unset. Empty entries are skipped.
bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Undoes the escaping that lets a field hold a tab or a line break: backslash and t give a tab,
// backslash and n a line break, and a backslash before another character gives that character. A
// lone backslash at the end stays.
std::string Unescape(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 1 < field.size()) {
      const char c = field[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    } else {
      out += field[i];
    }
  }
  return out;
}

}  // namespace

// Compares whole words, so "focus" is not found in "focused".
bool HeardEvent::Has(const std::string& state) const {
  std::stringstream words(states);
  for (std::string w; words >> w;)
    if (w == state) return true;
  return false;
}

std::string HeardEvent::ToString() const {
  return type + " " + std::to_string(detail1) + " [" + role + "] \"" + name + "\" desc=\"" + description + "\" {" +
         states + "} " + path;
}

AtspiSession::~AtspiSession() {
  if (listenerIn_ >= 0) ::close(listenerIn_);
  if (listenerOut_ >= 0) ::close(listenerOut_);
  // Last started first: the listener, the bus launcher (with the bus and the
  // registry it started), the session bus, the X server.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    ::kill(-*it, SIGTERM);  // each runs in a process group of its own
    // Up to 100 looks, 50 ms apart, give each child about five seconds to end before it is killed.
    // waitpid also reaps it, so no zombie is left.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
      gone = ::waitpid(*it, nullptr, WNOHANG) == *it;
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!gone) {
      ::kill(-*it, SIGKILL);
      ::waitpid(*it, nullptr, 0);
    }
  }
}

// Starts a program and records it in children_. outFd and inFd receive this side's ends of pipes
// to its output and input; without them it gets /dev/null. keepFd goes to descriptor 3. A program
// that cannot be run shows up as exit code 127, not in the value returned here.
pid_t AtspiSession::Spawn(const std::vector<std::string>& argv, int* outFd, int* inFd, int keepFd) {
  int out[2] = {-1, -1};
  int in[2] = {-1, -1};
  if (outFd && ::pipe2(out, O_CLOEXEC) != 0) return -1;
  if (inFd && ::pipe2(in, O_CLOEXEC) != 0) return -1;
  const pid_t pid = ::fork();
  // The child leads a process group of its own, which the destructor signals as a whole. The death
  // signal ends the child also when the tests die without running the destructor.
  if (pid == 0) {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int devNull = ::open("/dev/null", O_RDWR);
    ::dup2(inFd ? in[0] : devNull, 0);
    ::dup2(outFd ? out[1] : devNull, 1);
    if (!outFd) ::dup2(devNull, 2);  // the helpers' chatter; the listener keeps its errors
    if (keepFd >= 0) ::dup2(keepFd, 3);  // dup2 clears close-on-exec
    ::close_range(keepFd >= 0 ? 4 : 3, ~0U, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  // The parent gives up the child's ends. If it kept the writing end, reading until end of file,
  // as Start does with dbus-send, would never finish.
  if (outFd) {
    ::close(out[1]);
    *outFd = out[0];
  }
  if (inFd) {
    ::close(in[0]);
    *inFd = in[1];
  }
  if (pid > 0) children_.push_back(pid);
  return pid;
}

// Reads byte by byte so that nothing after the line break is taken: events right behind the
// listener's "ready" stay in the pipe for Poll. The deadline covers the whole line, not each byte.
bool AtspiSession::ReadLine(int fd, std::string* line, int deadlineMs) {
  line->clear();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    // End of file fails at once, so a program that died is not waited for until the deadline.
    if (::read(fd, &c, 1) != 1) return false;
    if (c == '\n') return true;
    *line += c;
  }
}

bool AtspiSession::Start(const std::string& listener, const std::vector<std::string>& eventTypes) {
  const std::string launcher = FindLibexec("at-spi-bus-launcher");
  const std::string registry = FindLibexec("at-spi2-registryd");
  const char* setup = " (scripts/setup.sh installs what the tests need)";
  // The comma operator stores the reason in why_ and then returns false; the failures below do the
  // same.
  if (!OnPath("Xvfb")) return why_ = std::string("Xvfb is missing: package xvfb") + setup, false;
  if (!OnPath("dbus-daemon")) return why_ = std::string("dbus-daemon is missing: package dbus-daemon") + setup, false;
  if (!OnPath("dbus-send")) return why_ = std::string("dbus-send is missing: package dbus-bin") + setup, false;
  if (launcher.empty() || registry.empty())
    return why_ = std::string("at-spi2-core's bus launcher or registry is missing: package at-spi2-core") + setup, false;
  if (::access(listener.c_str(), X_OK) != 0) return why_ = "the listener " + listener + " was not built", false;

  // The X server writes the number of its display once it listens.
  int displayPipe[2];
  if (::pipe2(displayPipe, O_CLOEXEC) != 0) return why_ = "no pipe", false;
  // With -displayfd the server picks a free display number itself, so it does not clash with one
  // already running. If it writes 5, DISPLAY becomes ":5".
  Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, nullptr, nullptr,
        displayPipe[1]);
  ::close(displayPipe[1]);
  std::string display;
  const bool xUp = ReadLine(displayPipe[0], &display, 60000) && !display.empty();
  ::close(displayPipe[0]);
  if (!xUp) return why_ = "Xvfb did not start", false;
  ::setenv("DISPLAY", (":" + display).c_str(), 1);

  // A session bus of our own: the desktop's bus, if any, is left alone.
  int busPipe[2];
  if (::pipe2(busPipe, O_CLOEXEC) != 0) return why_ = "no pipe", false;
  // --nofork keeps the daemon in the process that was spawned, so the id in children_ remains the
  // right one to stop.
  Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=3"}, nullptr, nullptr, busPipe[1]);
  ::close(busPipe[1]);
  std::string address;
  const bool busUp = ReadLine(busPipe[0], &address, 60000) && !address.empty();
  ::close(busPipe[0]);
  if (!busUp) return why_ = "the session bus (dbus-daemon --session) did not start", false;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  ::unsetenv("AT_SPI_BUS_ADDRESS");  // found through the session bus, as on a desktop

  // The bus launcher owns org.a11y.Bus on the session bus and starts the
  // accessibility bus; that bus starts the registry when first asked.
  Spawn({launcher, "--launch-immediately"}, nullptr, nullptr);
  bool owned = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!owned && std::chrono::steady_clock::now() < end) {
    int out = -1;
    const pid_t ask = Spawn({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                            &out, nullptr);
    std::string reply;
    char buffer[256];
    // Ends when dbus-send exits and its side of the pipe closes.
    for (ssize_t n; (n = ::read(out, buffer, sizeof buffer)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    ::close(out);
    ::waitpid(ask, nullptr, 0);
    // Already reaped here, so it must leave the list: the destructor would otherwise signal an id
    // the system may have given to another process.
    std::erase(children_, ask);
    owned = reply.find("boolean true") != std::string::npos;
    if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!owned) return why_ = "at-spi-bus-launcher did not take org.a11y.Bus on the session bus", false;

  std::vector<std::string> args{listener};
  args.insert(args.end(), eventTypes.begin(), eventTypes.end());
  if (Spawn(args, &listenerOut_, &listenerIn_) <= 0) return why_ = "the listener did not start", false;
  std::string ready;
  if (!ReadLine(listenerOut_, &ready, 60000) || ready != "ready")
    return why_ = "the listener could not register with the accessibility registry", false;
  ::fcntl(listenerOut_, F_SETFL, ::fcntl(listenerOut_, F_GETFL) | O_NONBLOCK);
  return true;
}

void AtspiSession::Poll() {
  if (listenerOut_ < 0) return;
  char buffer[4096];
  // The pipe was made non-blocking at the end of Start, so read fails when it is empty and the
  // loop ends instead of holding up the test.
  for (ssize_t n; (n = ::read(listenerOut_, buffer, sizeof buffer)) > 0;) pending_.append(buffer, static_cast<size_t>(n));
  // Takes complete lines only; half a line waits in pending_ for the next call.
  for (size_t eol; (eol = pending_.find('\n')) != std::string::npos;) {
    const std::string line = pending_.substr(0, eol);
    pending_.erase(0, eol + 1);
    std::vector<std::string> fields;
    std::stringstream in(line);
    // Split at the tabs first and unescaped after, so a tab inside a name does not start a new
    // field.
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(Unescape(f));
    if (fields.size() < 8 || fields[0] != "event") continue;
    HeardEvent e;
    e.type = fields[1];
    e.detail1 = std::atoi(fields[2].c_str());
    e.role = fields[3];
    e.name = fields[4];
    e.description = fields[5];
    e.states = fields[6];
    e.path = fields[7];
    events_.push_back(e);
  }
}

std::string AtspiSession::Transcript(size_t from) const {
  std::string out;
  for (size_t i = from; i < events_.size(); ++i) out += "  " + events_[i].ToString() + "\n";
  return out.empty() ? "  (nothing heard)\n" : out;
}

// Gives the position in events_ of the first match at or after from, or -1 when time runs out.
// qWaitFor keeps the event loop running meanwhile, so the application can go on sending the events
// waited for. Each round starts again at from, so match may see an event more than once.
long AtspiSession::WaitFor(size_t from, const std::function<bool(const HeardEvent&)>& match, int deadlineMs) {
  long found = -1;
  (void)QTest::qWaitFor(
      [&] {
        Poll();
        for (size_t i = from; i < events_.size(); ++i)
          if (match(events_[i])) return found = static_cast<long>(i), true;
        return false;
      },
      deadlineMs);
  return found;
}

}  // namespace qen::test
