#pragma once
// What a profile file is made of, for tests that check a write added no
// section or key: "section/key" for every key line and "section/" for every
// header, names folded to lower case without surrounding blanks. And random
// texts rich in what could break a line or pass for a header or a key.
#include <random>
#include <set>
#include <string>

namespace qen::test {

std::string FoldedName(std::string name);
std::set<std::string> SectionsAndKeys(const std::string& bytes);

class HostileTexts {
 public:
  explicit HostileTexts(unsigned seed) : rng_(seed) {}
  // Up to maxLength characters (UTF-8) of line breaks, NULs, brackets,
  // equals signs, header and key look-alikes, letters and accents.
  std::string Next(std::size_t maxLength);
  bool Coin() { return std::uniform_int_distribution<int>(0, 1)(rng_) == 1; }

 private:
  std::mt19937 rng_;
};

}  // namespace qen::test
