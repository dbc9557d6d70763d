#pragma once
// Kills the crash child at many moments of one write operation and checks
// after each kill that every file is exactly as before or exactly as after.
#include <string>

namespace qen::robustness {

struct CrashFigures {
  double durationMs = 0;  // median time of an uninterrupted write
  int attempts = 0;       // children started for a kill
  int kills = 0;          // children that the kill ended mid-way
  int leftOld = 0;        // kills after which every file was as before
  int leftNew = 0;        // kills after which every file was as after
  int leftMixed = 0;      // several files, each old or new, not all the same
  int torn = 0;           // kills after which some file was neither
  int inFlight = 0;       // kills that left a temporary file: the write was under way
  int strays = 0;         // temporary files the kills left behind
  int straysAtEnd = 0;    // of those, present while the final write ran
  int maxStraysPerKill = 0;
  std::string firstTorn;  // what the first torn state looked like
  std::string Summary() const;
};

// Runs the operation uninterrupted a few times (to learn the new state and
// the duration), then kills it at minKills moments spread from the start of
// the write to 1.2 times its duration, at a quarter as many again around the
// moment the files change, and at random moments (up to the latest moment a
// kill landed at) until at least minKills kills have landed; then checks that a write among the strays of the last
// kills still succeeds.
CrashFigures RunCrashCampaign(const std::string& op, int minKills);

}  // namespace qen::robustness
