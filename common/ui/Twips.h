#pragma once
// Window and control sizes are given in twips: 15 twips are one pixel at 96
// dots per inch. Qt scales logical pixels for high-density screens itself.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace qen {

constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

inline QSize TwipsSize(int width, int height) { return {TwipsToPixels(width), TwipsToPixels(height)}; }

// A control's place (left, top) and size, all in twips.
inline QRect TwipsRect(int left, int top, int width, int height) {
  return {QPoint(TwipsToPixels(left), TwipsToPixels(top)), TwipsSize(width, height)};
}

}  // namespace qen
