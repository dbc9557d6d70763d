#include "FontConfigurationReader.h"

#include <system_error>

#if defined(QEN_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace qen {

FontConfigurationReader::FontConfigurationReader() {
#if defined(QEN_HAVE_FONTCONFIG)
  try {
    // The toolkit finds the configuration loaded and uses it as it is.
    reader_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread to be had: the toolkit reads it on first use, as always.
  }
#endif
}

FontConfigurationReader::~FontConfigurationReader() { Finish(); }

void FontConfigurationReader::Finish() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace qen
