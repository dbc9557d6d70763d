#pragma once
// The five values ArrangeWindow sets from the tab shown and the mini
// interface. The window height is in twips; the others are in the window's
// own vertical units (one unit = kVerticalUnitTwips twips).
namespace vorna {

inline constexpr double kVerticalUnitTwips = 0.9388993;
inline constexpr int kTwipsPerPixel = 15;

struct WindowLayout {
  int windowHeight = 7635;             // twips, outer height
  int tabMainHeight = 1900;            // units
  int fraArtifactDisplayTop = 1917;    // units
  int fraArtifactDisplayHeight = 5250; // units
  int lstArtifactListTop = 1680;       // units, inside the frame
  bool operator==(const WindowLayout&) const = default;
};

// tab 1 selects the "Keys" rows, any other tab the "Hands" rows.
WindowLayout LayoutFor(bool miniInterface, int tabMainIndex);

// Units of the window's vertical scale to twips.
inline double UnitsToTwips(int units) { return units * kVerticalUnitTwips; }

}  // namespace vorna
