#pragma once
// Reading the system's font configuration is the largest single step of a
// program's start, and it needs nothing of the toolkit. Started on a second
// thread as soon as the program knows it will show a window, it runs while
// the toolkit starts. Finish() waits for it and must come before the first
// text is measured or drawn: two readers at once would each read it all.
// Where the platform keeps no such configuration, nothing is started.
#include <thread>

namespace qen {

class FontConfigurationReader {
 public:
  FontConfigurationReader();
  ~FontConfigurationReader();
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void Finish();

 private:
  std::thread reader_;
};

}  // namespace qen
