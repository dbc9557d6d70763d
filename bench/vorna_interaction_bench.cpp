// What VORNA's user actions cost: each from the input event sent, as a real
// user's (XTest), to the first paint that shows its result, on a virtual X
// server (Xvfb) the benchmark starts with a session bus and an accessibility
// bus, as a desktop has.
//
// Five windows take part at once, each in a place of its own on the screen:
// VORNA with the shipped catalogue and with 2,000 records, each without and
// with a screen reader listening (the program's accessibility bridge on and a
// client registered on the accessibility bus for the events screen readers
// hear), and a bare Qt window where each action has its plain counterpart
// (vorna_bare_interaction_window.cpp). Every round does the action once in
// each window, so that the load of the machine weighs on all alike; the
// medians of many rounds are compared:
//   - 2,000 records over the shipped catalogue   (target <= 1.2)
//   - a screen reader listening over none        (target <= 1.5)
//   - VORNA over the bare window                 (printed for reference)
//
// A paint is seen through the X server's damage reports on the screen: when
// one touches the region that shows the action's result, the region is read
// back and compared with what it shows once the action has settled (taken in
// rounds before the measured ones). The programs are not slowed by watching:
// nothing is asked of them while an action is measured.
//
// The benchmark loads a small agent into each program (interaction_agent.cpp)
// to learn where its widgets are, by their object names.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchCatalogue.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Measured rounds of an action repeated in the same windows, and of a first
// show, each in windows started for it. QEN_INTERACTION_ROUNDS sets both, for
// a quick look.
int RoundsOr(int rounds) {
  const char* set = std::getenv("QEN_INTERACTION_ROUNDS");
  return set != nullptr && std::atoi(set) > 0 ? std::atoi(set) : rounds;
}
const int kRounds = RoundsOr(31);
const int kFirstShowRounds = RoundsOr(15);
constexpr int kTileWidth = 1000;
constexpr int kTileHeight = 800;
constexpr int kWaitMs = 15000;  // a guard against a hang, not a measure

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// ---- Processes -------------------------------------------------------------

// A process the benchmark starts and ends itself, in a process group of its
// own; it ends with the benchmark if the benchmark dies. Its standard input
// and output are pipes when asked for; more descriptors can be handed down as
// 3, 4, ...
// One line read from fd (without the newline), bytes past it kept in
// pending for the next call; nothing by the deadline or at the end.
std::optional<std::string> ReadLineFrom(int fd, std::string& pending, int deadlineMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    const std::size_t eol = pending.find('\n');
    if (eol != std::string::npos) {
      std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    pending.append(buffer, static_cast<std::size_t>(n));
  }
}

class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { Stop(); }

  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool pipeIn, bool pipeOut,
             const std::vector<int>& handDown = {}) {
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (pipeIn && ::pipe2(in, O_CLOEXEC) != 0) return false;
    if (pipeOut && ::pipe2(out, O_CLOEXEC) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int devNull = ::open("/dev/null", O_RDWR);
      ::dup2(pipeIn ? in[0] : devNull, 0);
      ::dup2(pipeOut ? out[1] : devNull, 1);
      ::dup2(devNull, 2);
      // Descriptors handed down go to 3, 4, ... (dup2 clears close-on-exec);
      // moved out of the way first, in case one sits where another goes.
      std::vector<int> moved;
      for (int fd : handDown) moved.push_back(::fcntl(fd, F_DUPFD_CLOEXEC, 64));
      for (std::size_t i = 0; i < moved.size(); ++i) ::dup2(moved[i], 3 + static_cast<int>(i));
      ::close_range(3 + static_cast<unsigned>(moved.size()), ~0U, 0);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      std::vector<char*> vars;
      for (const std::string& e : env) vars.push_back(const_cast<char*>(e.c_str()));
      vars.push_back(nullptr);
      ::execvpe(args[0], args.data(), vars.data());
      ::_exit(127);
    }
    if (pipeIn) {
      ::close(in[0]);
      in_ = in[1];
    }
    if (pipeOut) {
      ::close(out[1]);
      out_ = out[0];
    }
    return pid_ > 0;
  }

  // One line of its output (without the newline), or nothing by the deadline.
  std::optional<std::string> ReadLine(int deadlineMs) { return ReadLineFrom(out_, pending_, deadlineMs); }
  bool Write(const std::string& text) {
    return ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  int Output() const { return out_; }

  void Stop() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    if (pid_ > 0) {
      ::kill(-pid_, SIGTERM);
      bool gone = false;
      for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!gone) SleepMs(20);
      }
      if (!gone) {
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
      }
    }
    pid_ = 0;
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

 private:
  pid_t pid_ = 0;
  int in_ = -1;
  int out_ = -1;
  std::string pending_;
};

std::vector<std::string> Environment(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (changes.count(name) == 0) env.push_back(entry);
  }
  for (const auto& [name, value] : changes)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

std::string FindLibexec(const char* name) {
  for (const char* dir : {"/usr/libexec", "/usr/lib/at-spi2-core", "/usr/libexec/at-spi2-core"}) {
    const std::string path = std::string(dir) + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// ---- The desktop: X server, session bus, accessibility bus, screen reader ---

class Desktop {
 public:
  Desktop() {
    int displayPipe[2];
    if (::pipe2(displayPipe, O_CLOEXEC) != 0) return;
    const std::string size = std::to_string(2 * kTileWidth) + "x" + std::to_string(3 * kTileHeight) + "x24";
    if (!xServer_.Start({"Xvfb", "-displayfd", "3", "-screen", "0", size, "-nolisten", "tcp"}, Environment({}),
                        false, false, {displayPipe[1]})) {
      why_ = "Xvfb could not be started (package xvfb)";
      return;
    }
    ::close(displayPipe[1]);
    std::string number;
    for (char c = 0; ::read(displayPipe[0], &c, 1) == 1 && c != '\n';) number += c;
    ::close(displayPipe[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start";
      return;
    }
    display_ = ":" + number;

    // A session bus of the benchmark's own, and the accessibility bus found
    // through it, as on a desktop.
    if (!sessionBus_.Start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"},
                           Environment({}), false, true)) {
      why_ = "dbus-daemon could not be started (package dbus-daemon)";
      return;
    }
    busAddress_ = sessionBus_.ReadLine(60000).value_or("");
    if (busAddress_.empty()) {
      why_ = "the session bus did not start";
      return;
    }
    const std::string launcher = FindLibexec("at-spi-bus-launcher");
    if (std::string(ATSPI_LISTENER).empty()) {
      screenReaderWhy_ = "the listener was not built (libatspi2.0-dev is missing)";
      return;
    }
    if (launcher.empty()) {
      screenReaderWhy_ = "at-spi2-core is missing";
      return;
    }
    accessibilityBus_.Start({launcher, "--launch-immediately"}, ProgramEnvironment(false), false, false);
    bool owned = false;
    for (int i = 0; i < 600 && !owned; ++i) {
      Process ask;
      ask.Start({"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                ProgramEnvironment(false), false, true);
      std::string reply;
      while (auto line = ask.ReadLine(10000)) reply += *line;
      owned = reply.find("boolean true") != std::string::npos;
      if (!owned) SleepMs(50);
    }
    if (!owned) {
      screenReaderWhy_ = "the accessibility bus did not start";
      return;
    }
    // The screen reader: listens for what screen readers listen for, and asks
    // each event's object about itself, as they do.
    if (!screenReader_.Start({ATSPI_LISTENER, "focus:", "window:", "object:state-changed",
                              "object:property-change", "object:children-changed", "object:text-changed",
                              "object:text-caret-moved", "object:selection-changed",
                              "object:active-descendant-changed", "object:visible-data-changed"},
                             ProgramEnvironment(false), true, true) ||
        screenReader_.ReadLine(60000).value_or("") != "ready") {
      screenReaderWhy_ = "the screen reader's stand-in could not listen on the accessibility bus";
      return;
    }
    // What it hears is counted, so that it never waits for the benchmark.
    const int out = screenReader_.Output();
    hearing_ = std::thread([this, out] {
      char buffer[4096];
      for (ssize_t n; (n = ::read(out, buffer, sizeof buffer)) > 0;)
        heard_ += static_cast<long>(std::count(buffer, buffer + n, '\n'));
    });
  }
  ~Desktop() {
    screenReader_.Stop();
    if (hearing_.joinable()) hearing_.join();
  }

  const std::string& why() const { return why_; }
  bool HasScreenReader() const { return why_.empty() && screenReaderWhy_.empty(); }
  const std::string& screenReaderWhy() const { return screenReaderWhy_; }
  const std::string& DisplayName() const { return display_; }
  long Heard() const { return heard_; }

  std::vector<std::string> ProgramEnvironment(bool accessible) const {
    std::map<std::string, std::optional<std::string>> changes{{"DISPLAY", display_},
                                                              {"DBUS_SESSION_BUS_ADDRESS", busAddress_},
                                                              {"QT_QPA_PLATFORM", std::string("xcb")},
                                                              {"AT_SPI_BUS_ADDRESS", std::nullopt},
                                                              {"QT_ACCESSIBILITY", std::nullopt},
                                                              {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", std::nullopt},
                                                              {"QT_SCALE_FACTOR", std::nullopt}};
    if (accessible) {
      changes["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
      changes["QT_ACCESSIBILITY"] = "1";
    }
    return Environment(changes);
  }

 private:
  Process xServer_;
  Process sessionBus_;
  Process accessibilityBus_;
  Process screenReader_;
  std::thread hearing_;
  std::atomic<long> heard_{0};
  std::string display_;
  std::string busAddress_;
  std::string why_;
  std::string screenReaderWhy_;
};

Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

// ---- The screen, as the benchmark sees and drives it -------------------------

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  int CenterX() const { return x + w / 2; }
  int CenterY() const { return y + h / 2; }
  bool Touches(int ax, int ay, int aw, int ah) const {
    return ax < x + w && x < ax + aw && ay < y + h && y < ay + ah;
  }
};

using Pixels = std::vector<std::uint32_t>;

class Screen {
 public:
  bool Open(const std::string& display) {
    dpy_ = XOpenDisplay(display.c_str());
    if (dpy_ == nullptr) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy_, &event, &error, &major, &minor)) return false;
    if (!XDamageQueryExtension(dpy_, &damageEvent_, &error)) return false;
    root_ = DefaultRootWindow(dpy_);
    // Damage on the root window reports every change of the screen's pixels.
    XDamageCreate(dpy_, root_, XDamageReportRawRectangles);
    XSync(dpy_, False);
    return true;
  }

  void Move(int x, int y) {
    XTestFakeMotionEvent(dpy_, -1, x, y, CurrentTime);
    XFlush(dpy_);
  }
  void Button(bool down) {
    XTestFakeButtonEvent(dpy_, 1, down ? True : False, CurrentTime);
    XFlush(dpy_);
  }
  // A click: the button pressed and released. The time it was sent.
  Clock::time_point Click() {
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    const auto sent = Clock::now();
    XFlush(dpy_);
    return sent;
  }
  Clock::time_point Release() {
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    const auto sent = Clock::now();
    XFlush(dpy_);
    return sent;
  }

  Pixels Grab(const Rect& r) {
    Pixels pixels;
    XImage* image = XGetImage(dpy_, root_, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    if (image->bits_per_pixel == 32) {  // the usual case: rows copied as they are
      for (int y = 0; y < r.h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(r.w),
                    image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line,
                    static_cast<std::size_t>(r.w) * 4);
      // Only the colour's bits count: what the server leaves in the others is not defined.
      const auto mask = static_cast<std::uint32_t>(image->red_mask | image->green_mask | image->blue_mask);
      for (std::uint32_t& p : pixels) p &= mask;
    } else {
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(r.w) + static_cast<std::size_t>(x)] =
              static_cast<std::uint32_t>(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    return pixels;
  }

  // Forgets the changes reported so far.
  void Forget() {
    XSync(dpy_, False);
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
    }
  }

  // Waits until nothing on the screen has changed for quietMs (or maxMs passed).
  void Quiet(int quietMs, int maxMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(maxMs);
    auto last = Clock::now();
    XSync(dpy_, False);
    while (Clock::now() < end) {
      while (XPending(dpy_) > 0) {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type == damageEvent_ + XDamageNotify) last = Clock::now();
      }
      const auto quietFor = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last).count();
      if (quietFor >= quietMs) return;
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(quietMs - quietFor));
    }
  }

  // Seconds from `sent` to the first change of the screen in `region` after
  // which the region shows `expected`; -1 when it does not by the deadline.
  double WaitUntilShows(const Rect& region, const Pixels& expected, Clock::time_point sent) {
    const auto end = sent + std::chrono::milliseconds(kWaitMs);
    for (;;) {
      bool touched = false;
      while (XPending(dpy_) > 0) {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type != damageEvent_ + XDamageNotify) continue;
        const auto& area = reinterpret_cast<XDamageNotifyEvent&>(e).area;
        touched = touched || region.Touches(area.x, area.y, area.width, area.height);
      }
      if (touched) {
        // Read once for all the changes that came together: they were seen now.
        const auto seen = Clock::now();
        if (Grab(region) == expected) return std::chrono::duration<double>(seen - sent).count();
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return -1;
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(std::min<long>(left, 100)));
    }
  }

 private:
  ::Display* dpy_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = 0;
};

Screen* TheScreen() {
  static Screen screen;
  static const bool open = TheDesktop().why().empty() && screen.Open(TheDesktop().DisplayName());
  return open ? &screen : nullptr;
}

// ---- The programs ------------------------------------------------------------

enum class Kind { Bare, Shipped, AtScale };

// A scratch folder with a VORNA program folder for each window, each with a
// copy of the sample game of its own (their exports must not meet).
struct Folders {
  fs::path root;
  Folders() {
    root = fs::temp_directory_path() / ("qen-interaction-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A fresh program folder with its own game.
  fs::path MakeVorna(const std::string& name, bool atScale) {
    const fs::path folder = root / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(QEN_SAMPLE_GAME_DIR, folder / "game", fs::copy_options::recursive);
    fs::copy_file(VORNA_EXE, folder / "vorna");
    fs::copy_file(fs::path(VORNA_ASSETS_DIR) / "Artifact.dat", folder / "Artifact.dat");
    fs::copy(fs::path(VORNA_ASSETS_DIR) / "Images", folder / "Images", fs::copy_options::recursive);
    if (atScale) qen::bench::GrowCatalogueToScale(folder / "Artifact.dat");
    // The first hand full: a drop on its first slot then replaces what the
    // slot holds (in a hand with room it would push the others along), so
    // that two artifacts dropped in turn give the same hand every other time.
    const fs::path ini = folder / "game" / "System" / "User.ini";
    std::string text = qen::bench::ReadAll(ini);
    const char* const kFill[3][2] = {{"VelithHandOrder[7]=None", "VelithHandOrder[7]=VelithInvChampion"},
                                     {"VelithHandOrder[8]=None", "VelithHandOrder[8]=VelithInvWhirlwind"},
                                     {"VelithHandOrder[9]=None", "VelithHandOrder[9]=VelithInvDecay"}};
    for (const auto& [from, to] : kFill)
      if (const std::size_t at = text.find(from); at != std::string::npos) text.replace(at, std::strlen(from), to);
    std::ofstream(ini, std::ios::binary) << text;
    std::ofstream(folder / "VORNA.ini", std::ios::binary) << '"' << (folder / "game").string() << "/\",\"0\"\r\n";
    return folder / "vorna";
  }
};

Folders& TheFolders() {
  static Folders folders;
  return folders;
}

// One window the benchmark drives: a program with the agent loaded.
class ProgramWindow {
 public:
  ProgramWindow(Kind kind, bool screenReader, int tile) : kind_(kind), screenReader_(screenReader), tile_(tile) {}

  Kind kind() const { return kind_; }
  bool screenReader() const { return screenReader_; }
  std::string Label() const {
    std::string label = kind_ == Kind::Bare      ? "bare Qt window"
                        : kind_ == Kind::Shipped ? "VORNA, shipped catalogue"
                                                 : "VORNA, 2,000 records";
    return screenReader_ ? label + ", screen reader" : label;
  }

  // Starts the program and waits for its window, placed on its tile.
  bool Start() {
    std::string program = BARE_WINDOW_EXE;
    if (kind_ != Kind::Bare)
      program = TheFolders()
                    .MakeVorna("window" + std::to_string(tile_), kind_ == Kind::AtScale)
                    .string();
    int toAgent[2], fromAgent[2];
    if (::pipe2(toAgent, O_CLOEXEC) != 0 || ::pipe2(fromAgent, O_CLOEXEC) != 0) return false;
    std::vector<std::string> env = TheDesktop().ProgramEnvironment(screenReader_);
    env.push_back(std::string("LD_PRELOAD=") + AGENT_LIBRARY);
    env.push_back("QEN_BENCH_AGENT_FDS=3,4");
    const bool started = process_.Start({program}, env, false, false, {toAgent[0], fromAgent[1]});
    ::close(toAgent[0]);
    ::close(fromAgent[1]);
    toAgent_ = toAgent[1];
    fromAgent_ = fromAgent[0];
    if (!started) return false;
    const std::string main = kind_ == Kind::Bare ? "frmBare" : "frmMain";
    bool shown = false;
    for (int i = 0; i < 600 && !shown; ++i) {
      shown = Ask("windows").find(main + " ") != std::string::npos;
      if (!shown) SleepMs(100);
    }
    if (!shown) return false;
    Ask("place " + std::to_string(Origin().first) + " " + std::to_string(Origin().second));
    Ask("idle");
    return true;
  }
  void Stop() {
    if (toAgent_ >= 0) ::close(toAgent_);
    if (fromAgent_ >= 0) ::close(fromAgent_);
    toAgent_ = fromAgent_ = -1;
    pending_.clear();
    process_.Stop();
  }
  ~ProgramWindow() { Stop(); }

  std::pair<int, int> Origin() const { return {(tile_ % 2) * kTileWidth, (tile_ / 2) * kTileHeight}; }
  Rect TileRect() const { return {Origin().first, Origin().second, kTileWidth, kTileHeight}; }

  // The agent's answer to one question.
  std::string Ask(const std::string& question) {
    const std::string line = question + "\n";
    if (::write(toAgent_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "none";
    return ReadLineFrom(fromAgent_, pending_, 60000).value_or("none");
  }
  Rect AskRect(const std::string& question) {
    Rect r;
    std::istringstream in(Ask(question));
    if (!(in >> r.x >> r.y >> r.w >> r.h)) return {};
    return r;
  }
  // The shown top-level windows other than the main one and menus: a dialog.
  Rect DialogRect(std::string* name) {
    std::istringstream windows(Ask("windows"));
    const std::string main = kind_ == Kind::Bare ? "frmBare" : "frmMain";
    for (std::string entry; std::getline(windows, entry, ';');) {
      std::istringstream in(entry);
      std::string n;
      Rect r;
      if (!(in >> n >> r.x >> r.y >> r.w >> r.h) || n == main) continue;
      if (name) *name = n;
      return r;
    }
    return {};
  }

 private:
  Kind kind_;
  bool screenReader_;
  int tile_;
  Process process_;
  int toAgent_ = -1;
  int fromAgent_ = -1;
  std::string pending_;
};

// The five windows of a round, each on its own tile.
std::vector<std::unique_ptr<ProgramWindow>> MakeWindows() {
  std::vector<std::unique_ptr<ProgramWindow>> windows;
  windows.push_back(std::make_unique<ProgramWindow>(Kind::Bare, false, 0));
  windows.push_back(std::make_unique<ProgramWindow>(Kind::Shipped, false, 1));
  windows.push_back(std::make_unique<ProgramWindow>(Kind::AtScale, false, 2));
  if (TheDesktop().HasScreenReader()) {
    windows.push_back(std::make_unique<ProgramWindow>(Kind::Shipped, true, 3));
    windows.push_back(std::make_unique<ProgramWindow>(Kind::AtScale, true, 4));
  }
  return windows;
}

bool StartAll(std::vector<std::unique_ptr<ProgramWindow>>& windows) {
  // Started one after another: a loaded machine starts them all the same.
  for (auto& w : windows)
    if (!w->Start()) return false;
  TheScreen()->Quiet(300, 10000);
  return true;
}

// ---- Actions -----------------------------------------------------------------

// One action as done in one window: Prepare() brings the window to the moment
// before the measured input (untimed), Fire() sends that input and gives the
// time it was sent, Result() names the region that shows the result once it
// has settled, After() puts things back (untimed). `round` alternates between
// the action's variants (two items dragged in turn, two rows clicked in turn).
struct Action {
  std::string name;
  int variants = 1;
  bool firstShow = false;  // measured once per window started
  std::function<bool(ProgramWindow&, int round)> prepare;
  std::function<Clock::time_point(ProgramWindow&, int round)> fire;
  std::function<Rect(ProgramWindow&)> result;
  std::function<void(ProgramWindow&)> after;
};

bool MoveTo(const Rect& r) {
  if (r.Empty()) return false;
  TheScreen()->Move(r.CenterX(), r.CenterY());
  return true;
}

// Clicks something untimed and lets it settle.
bool ClickOn(const Rect& r) {
  if (!MoveTo(r)) return false;
  SleepMs(30);
  TheScreen()->Click();
  TheScreen()->Quiet(150, 5000);
  return true;
}

// Makes the tab shown, when it is not.
bool ShowTab(ProgramWindow& w, const std::string& tabs, int index, const std::string& widgetOnIt) {
  if (!w.AskRect("rect " + widgetOnIt).Empty()) return true;
  ClickOn(w.AskRect("tab " + tabs + " " + std::to_string(index)));
  w.Ask("idle");
  TheScreen()->Quiet(150, 5000);
  return !w.AskRect("rect " + widgetOnIt).Empty();
}

bool IsBare(const ProgramWindow& w) { return w.kind() == Kind::Bare; }

Action DropOnHandSlot() {
  Action a;
  a.name = "drag from the artifact list dropped on a hand slot";
  a.variants = 2;
  a.prepare = [](ProgramWindow& w, int round) {
    const std::string list = IsBare(w) ? "lstBare" : "lstArtifactList";
    const std::string slot = IsBare(w) ? "cmdDrop" : "cmdHand1_1";
    if (!IsBare(w) && !ShowTab(w, "tabMain", 0, slot)) return false;
    // Items not in the first hand already (a hand holds an artifact once).
    const Rect from = w.AskRect("item " + list + " " + std::to_string(round % 2 == 0 ? 0 : 2));
    const Rect to = w.AskRect("rect " + slot);
    if (from.Empty() || to.Empty()) return false;
    Screen& s = *TheScreen();
    s.Move(from.CenterX(), from.CenterY());
    SleepMs(50);
    s.Button(true);
    SleepMs(50);
    // Past the distance that starts a drag, then on to the slot, as a hand moves.
    for (int step = 1; step <= 4; ++step) {
      s.Move(from.CenterX() + step * 6, from.CenterY() + step * 2);
      SleepMs(30);
    }
    SleepMs(100);
    for (int step = 1; step <= 10; ++step) {
      s.Move(from.CenterX() + (to.CenterX() - from.CenterX()) * step / 10,
             from.CenterY() + (to.CenterY() - from.CenterY()) * step / 10);
      SleepMs(25);
    }
    s.Quiet(150, 5000);
    return true;
  };
  a.fire = [](ProgramWindow&, int) { return TheScreen()->Release(); };
  a.result = [](ProgramWindow& w) { return w.AskRect(IsBare(w) ? "rect cmdDrop" : "rect cmdHand1_1"); };
  return a;
}

Action ClickKeyRow() {
  Action a;
  a.name = "click on a key row until its panel shows";
  a.variants = 2;
  a.prepare = [](ProgramWindow& w, int round) {
    if (IsBare(w)) return MoveTo(w.AskRect("rect cmdClick")) && (TheScreen()->Quiet(150, 5000), true);
    if (!ShowTab(w, "tabMain", 1, "lstKeyBindings")) return false;
    if (!MoveTo(w.AskRect("item lstKeyBindings " + std::to_string(round % 2)))) return false;
    TheScreen()->Quiet(150, 5000);
    return true;
  };
  a.fire = [](ProgramWindow&, int) { return TheScreen()->Click(); };
  a.result = [](ProgramWindow& w) {
    if (IsBare(w)) return w.AskRect("rect cmdClick");
    // The panel: the frame below the list.
    const Rect frame = w.AskRect("rect fraKeyBindings");
    const Rect list = w.AskRect("rect lstKeyBindings");
    if (frame.Empty() || list.Empty()) return Rect{};
    const int top = list.y + list.h;
    return Rect{frame.x, top, frame.w, frame.y + frame.h - top};
  };
  return a;
}

Action KeysTabFirstShow() {
  Action a;
  a.name = "the Keys tab's first show";
  a.firstShow = true;
  a.prepare = [](ProgramWindow& w, int) {
    const Rect tab = w.AskRect(IsBare(w) ? "tab tabBare 1" : "tab tabMain 1");
    if (!MoveTo(tab)) return false;
    TheScreen()->Quiet(150, 5000);
    return true;
  };
  a.fire = [](ProgramWindow&, int) { return TheScreen()->Click(); };
  a.result = [](ProgramWindow& w) { return w.AskRect(IsBare(w) ? "rect tabBareSecond" : "rect tabMainKeys"); };
  return a;
}

// Opens a menu of the menu bar and points at one of its entries (untimed).
bool PointAtMenuEntry(ProgramWindow& w, const std::string& menu, const std::string& entry) {
  if (!ClickOn(w.AskRect("bar mnuBar " + menu))) return false;
  Rect r;
  for (int i = 0; i < 100 && (r = w.AskRect("menu " + entry)).Empty(); ++i) SleepMs(20);
  if (!MoveTo(r)) return false;
  TheScreen()->Quiet(150, 5000);
  return true;
}

Action DeleteArtifactDialog() {
  Action a;
  a.name = "the Delete Artifact dialog opened from the menu";
  a.prepare = [](ProgramWindow& w, int) {
    return IsBare(w) ? PointAtMenuEntry(w, "mnuFile", "mnuDialog")
                     : PointAtMenuEntry(w, "mnuOptions", "mnuDeleteArtifact");
  };
  a.fire = [](ProgramWindow&, int) { return TheScreen()->Click(); };
  a.result = [](ProgramWindow& w) { return w.DialogRect(nullptr); };
  a.after = [](ProgramWindow& w) {
    w.Ask("close");
    w.Ask("idle");
  };
  return a;
}

Action UseTheseSettings() {
  Action a;
  a.name = "\"Use these settings\" until its confirmation shows";
  a.prepare = [](ProgramWindow& w, int) {
    if (!MoveTo(w.AskRect(IsBare(w) ? "bar mnuBar mnuSay" : "bar mnuBar mnuExport"))) return false;
    TheScreen()->Quiet(150, 5000);
    return true;
  };
  a.fire = [](ProgramWindow&, int) { return TheScreen()->Click(); };
  a.result = [](ProgramWindow& w) { return w.DialogRect(nullptr); };
  a.after = [](ProgramWindow& w) {
    w.Ask("close");
    w.Ask("idle");
  };
  return a;
}

// ---- Measuring ----------------------------------------------------------------

struct Outcome {
  std::string action;
  std::map<std::string, double> medianMs;  // by window label
  std::map<std::string, int> failed;       // rounds where the result did not show
  std::map<std::string, std::string> shows;  // what the region showing the result is (a dialog's name)
  long heard = 0;                          // events the screen reader heard in the measured rounds
};
std::vector<Outcome>& Outcomes() {
  static std::vector<Outcome> outcomes;
  return outcomes;
}

double MedianMs(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2] * 1000.0;
}

struct Expected {
  Rect region;
  std::vector<Pixels> pixels;  // by variant
  std::string shows;           // the dialog that shows the result, if any
};

// Does the action once in the window: untimed when `expected` is to be
// learnt (the result is taken once settled), else timed. -1: failed.
// A region's pixels as a PPM picture in the working folder.
void SavePicture(const Rect& r, const Pixels& pixels, const std::string& what, const std::string& label) {
  std::string name = what + "-" + label + ".ppm";
  std::replace_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == ','; }, '_');
  std::ofstream out(name, std::ios::binary);
  out << "P6\n" << r.w << " " << r.h << "\n255\n";
  for (std::uint32_t p : pixels) out << static_cast<char>(p >> 16) << static_cast<char>(p >> 8) << static_cast<char>(p);
}

// QEN_INTERACTION_DEBUG=1: why a round failed, on the standard error.
double Failed(const ProgramWindow& w, const char* why) {
  static const bool debug = std::getenv("QEN_INTERACTION_DEBUG") != nullptr;
  if (debug) std::fprintf(stderr, "%s: %s\n", w.Label().c_str(), why);
  return -1;
}

double DoOnce(const Action& a, ProgramWindow& w, int round, Expected& expected, bool learn) {
  Screen& s = *TheScreen();
  if (!a.prepare(w, round)) return Failed(w, "could not be prepared");
  const int variant = round % a.variants;
  double seconds = 0;
  if (learn) {
    a.fire(w, round);
    w.Ask("idle");
    s.Quiet(300, 10000);
    expected.region = a.result(w);
    if (expected.region.Empty()) return Failed(w, "no result to learn");
    if (expected.pixels.size() <= static_cast<std::size_t>(variant)) expected.pixels.resize(variant + 1);
    expected.pixels[variant] = s.Grab(expected.region);
    w.DialogRect(&expected.shows);
    if (std::getenv("QEN_INTERACTION_DEBUG") != nullptr)
      SavePicture(expected.region, expected.pixels[variant], "learnt" + std::to_string(variant), w.Label());
    if (std::getenv("QEN_INTERACTION_DEBUG") != nullptr && !expected.shows.empty())
      std::fprintf(stderr, "%s shows %s: %s\n", w.Label().c_str(), expected.shows.c_str(), w.Ask("message").c_str());
  } else {
    if (expected.region.Empty() || expected.pixels.size() <= static_cast<std::size_t>(variant))
      return Failed(w, "no result learnt");
    // Shown already, the result would prove nothing.
    if (s.Grab(expected.region) == expected.pixels[variant]) return Failed(w, "the result showed before the input");
    s.Forget();
    const auto sent = a.fire(w, round);
    seconds = s.WaitUntilShows(expected.region, expected.pixels[variant], sent);
    if (seconds < 0) {
      Failed(w, "the result did not show");
      if (std::getenv("QEN_INTERACTION_DEBUG") != nullptr) {
        SavePicture(expected.region, expected.pixels[variant], "expected", w.Label());
        SavePicture(expected.region, s.Grab(expected.region), "shown", w.Label());
      }
    }
    s.Quiet(150, 5000);
  }
  if (a.after) a.after(w);
  s.Quiet(100, 5000);
  return seconds;
}

void Measure(benchmark::State& state, const Action& a) {
  if (!TheDesktop().why().empty() || TheScreen() == nullptr) {
    state.SkipWithError(("no virtual X server: " + TheDesktop().why()).c_str());
    return;
  }
  Outcome o;
  o.action = a.name;
  std::vector<std::unique_ptr<ProgramWindow>> windows = MakeWindows();
  std::map<std::string, std::vector<double>> times;
  std::vector<Expected> expected(windows.size());
  // Repeated actions: the same windows throughout, the results learnt in the
  // first rounds (one per variant, after one to warm up). First shows: the
  // windows are started anew for every round, the first round learns.
  if (!a.firstShow) {
    if (!StartAll(windows)) {
      state.SkipWithError("a window did not start");
      return;
    }
    for (int round = 0; round < 1 + a.variants; ++round)
      for (std::size_t i = 0; i < windows.size(); ++i)
        if (DoOnce(a, *windows[i], round, expected[i], true) < 0) {
          state.SkipWithError(("the action could not be done in the " + windows[i]->Label()).c_str());
          return;
        }
  } else {
    if (!StartAll(windows)) {
      state.SkipWithError("a window did not start");
      return;
    }
    for (std::size_t i = 0; i < windows.size(); ++i)
      if (DoOnce(a, *windows[i], 0, expected[i], true) < 0) {
        state.SkipWithError(("the action could not be done in the " + windows[i]->Label()).c_str());
        return;
      }
    for (auto& w : windows) w->Stop();
  }
  for (std::size_t i = 0; i < windows.size(); ++i) o.shows[windows[i]->Label()] = expected[i].shows;
  const long heardBefore = TheDesktop().Heard();
  int round = 1 + a.variants;  // the variants continue where learning ended
  for (auto _ : state) {
    if (a.firstShow && !StartAll(windows)) {
      state.SkipWithError("a window did not start");
      return;
    }
    double programSeconds = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const double seconds = DoOnce(a, *windows[i], round, expected[i], false);
      if (seconds < 0)
        ++o.failed[windows[i]->Label()];
      else
        times[windows[i]->Label()].push_back(seconds);
      if (windows[i]->kind() == Kind::Shipped && !windows[i]->screenReader()) programSeconds = std::max(seconds, 0.0);
    }
    if (a.firstShow)
      for (auto& w : windows) w->Stop();
    state.SetIterationTime(programSeconds);
    ++round;
  }
  o.heard = TheDesktop().Heard() - heardBefore;
  for (auto& [label, v] : times) {
    o.medianMs[label] = MedianMs(v);
    state.counters[label] = MedianMs(v);
  }
  Outcomes().push_back(o);
}

void BM_DropOnHandSlot(benchmark::State& state) { Measure(state, DropOnHandSlot()); }
void BM_ClickKeyRow(benchmark::State& state) { Measure(state, ClickKeyRow()); }
void BM_KeysTabFirstShow(benchmark::State& state) { Measure(state, KeysTabFirstShow()); }
void BM_DeleteArtifactDialog(benchmark::State& state) { Measure(state, DeleteArtifactDialog()); }
void BM_UseTheseSettings(benchmark::State& state) { Measure(state, UseTheseSettings()); }

#define QEN_INTERACTION_CASE(function, rounds) \
  BENCHMARK(function)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(rounds)
QEN_INTERACTION_CASE(BM_DropOnHandSlot, kRounds);
QEN_INTERACTION_CASE(BM_ClickKeyRow, kRounds);
QEN_INTERACTION_CASE(BM_KeysTabFirstShow, kFirstShowRounds);
QEN_INTERACTION_CASE(BM_DeleteArtifactDialog, kRounds);
QEN_INTERACTION_CASE(BM_UseTheseSettings, kRounds);

// ---- The ratios -----------------------------------------------------------------

struct Verdict {
  bool judged = false;
  bool allMet = true;
};

void PrintRatio(Verdict& v, const char* what, double over, double under, double target) {
  if (over <= 0 || under <= 0) {
    std::printf("    %-44s (not measured)\n", what);
    return;
  }
  const double ratio = over / under;
  if (target <= 0) {
    std::printf("    %-44s %7.1f ms / %6.1f ms = ratio %5.2f  (reference)\n", what, over, under, ratio);
    return;
  }
  const bool met = ratio <= target;
  v.judged = true;
  v.allMet = v.allMet && met;
  std::printf("    %-44s %7.1f ms / %6.1f ms = ratio %5.2f  (target <= %.1f: %s)\n", what, over, under, ratio,
              target, met ? "met" : "NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nUser actions on an X server (Xvfb), from the input event sent to the first paint showing the result\n"
              "(medians of %d rounds, %d for a first show; every window does the action once in every round):\n",
              kRounds, kFirstShowRounds);
  if (!TheDesktop().why().empty()) std::printf("  (not measured: %s)\n", TheDesktop().why().c_str());
  if (TheDesktop().why().empty() && !TheDesktop().HasScreenReader())
    std::printf("  (without a screen reader: %s)\n", TheDesktop().screenReaderWhy().c_str());
  Verdict verdict;
  const std::string shipped = "VORNA, shipped catalogue";
  const std::string atScale = "VORNA, 2,000 records";
  const std::string reader = ", screen reader";
  const std::string bare = "bare Qt window";
  for (const Outcome& o : Outcomes()) {
    auto ms = [&o](const std::string& label) {
      const auto it = o.medianMs.find(label);
      return it == o.medianMs.end() ? -1.0 : it->second;
    };
    std::printf("\n  %s:\n", o.action.c_str());
    std::map<std::string, double> all = o.medianMs;
    for (const auto& [label, count] : o.failed) all.emplace(label, -1.0);
    for (const auto& [label, median] : all) {
      const auto shows = o.shows.find(label);
      const auto failed = o.failed.find(label);
      std::printf("    %-44s %7.1f ms%s%s%s\n", label.c_str(), median,
                  shows != o.shows.end() && !shows->second.empty() ? ("  (shows " + shows->second + ")").c_str() : "",
                  failed != o.failed.end() ? "  NOT SHOWN in " : "",
                  failed != o.failed.end() ? (std::to_string(failed->second) + " rounds").c_str() : "");
    }
    PrintRatio(verdict, "2,000 records / shipped", ms(atScale), ms(shipped), 1.2);
    PrintRatio(verdict, "2,000 records / shipped, screen reader", ms(atScale + reader), ms(shipped + reader), 1.2);
    PrintRatio(verdict, "screen reader / none, shipped", ms(shipped + reader), ms(shipped), 1.5);
    PrintRatio(verdict, "screen reader / none, 2,000 records", ms(atScale + reader), ms(atScale), 1.5);
    PrintRatio(verdict, "VORNA shipped / bare Qt window", ms(shipped), ms(bare), 0);
    PrintRatio(verdict, "VORNA 2,000 records / bare Qt window", ms(atScale), ms(bare), 0);
    if (TheDesktop().HasScreenReader())
      std::printf("    (the screen reader heard %ld events in the measured rounds)\n", o.heard);
  }
  std::printf(!verdict.judged ? "\nThe targets could not be judged.\n"
                              : verdict.allMet ? "\nEvery target measured is met.\n" : "\nSome targets are not met.\n");
  return 0;
}
