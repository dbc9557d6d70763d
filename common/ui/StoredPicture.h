#pragma once
// Pictures the build stored in the form the screen takes them (the asset
// tool's .argb files, compiled into a program's resources uncompressed): a
// 16-byte header ("QPIC", then the width, the height and the kind 1, each a
// 32-bit little-endian number), then the rows top-down, each pixel a 32-bit
// little-endian premultiplied ARGB word. Such a picture is copied out as it
// lies: nothing is decoded and no image plug-in is looked for.
#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QString>

namespace qen {

// The stored picture in the resource; null when the resource is missing,
// compressed or not such a picture.
QImage StoredPicture(const QString& resource);

// The picture those bytes store; null when they are not a whole stored
// picture of 1 to 4096 pixels each way.
QImage ReadStoredPicture(QByteArrayView bytes);

// A program's icon from the stored pictures the build draws at each icon size
// (16 to 256 pixels): pattern names the resource with %1 for the size. A
// size that is missing is left out.
QIcon StoredIcon(const QString& pattern);

}  // namespace qen
