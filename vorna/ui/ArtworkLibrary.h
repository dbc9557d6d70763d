#pragma once
// The pictures built into VORNA: the 32 artifact pictures, the program icon,
// the About picture and the placeholder for artifacts without a picture. All
// artifact pictures are 64 x 64 with light grey (192, 192, 192) made
// transparent, as are bitmaps loaded from the program's Images folder.
//
// The pictures are drawn from the SVG files in resources/ at build time
// (qen_make_assets render) into files compiled in from the generated
// rendered.qrc; the program that uses this file must add that resource file
// to its sources.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace vorna::ui {

inline constexpr int kArtifactPictureSize = 64;

// The image keys that have a built-in picture, in the image list's order.
QStringList BuiltInArtifactKeys();

// The built-in picture for an image key (exact, case-sensitive); a null pixmap
// when the key has none.
QPixmap BuiltInArtifactPicture(const QString& imageKey);
// The same as an image; safe off the main thread.
QImage BuiltInArtifactImage(const QString& imageKey);

// The program's icon, with a picture for each size the build draws.
QIcon VornaIcon();
QPixmap AboutPicture();

// Stands in for Images/Other.bmp when that file is missing or unreadable.
QPixmap PlaceholderPicture();

// A bitmap file as an artifact picture: scaled to 64 x 64 when it has another
// size, light grey made transparent. Null when the file cannot be read.
QPixmap LoadMaskedBitmap(const QString& bmpPath);

// The masking rule on its own: every pixel of exactly RGB 192, 192, 192
// becomes transparent, every other pixel opaque.
QImage MaskTransparentGrey(const QImage& picture);

}  // namespace vorna::ui
