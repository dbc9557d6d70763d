#include "form/WindowLayout.h"

namespace vorna {

WindowLayout LayoutFor(bool miniInterface, int tabMainIndex) {
  const bool keys = tabMainIndex == 1;
  // In the mini interface the list covers the title and description.
  if (!miniInterface) {
    return keys ? WindowLayout{10635, 5100, 5107, 5250, 1680} : WindowLayout{7635, 1900, 1917, 5250, 1680};
  }
  return keys ? WindowLayout{9200, 5100, 5107, 3722, 240} : WindowLayout{6195, 1900, 1917, 3722, 240};
}

}  // namespace vorna
