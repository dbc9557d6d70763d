#pragma once
// Icons whose pictures are drawn only when something first asks for them:
// start-up then pays for the pictures on screen, not for every picture.
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <functional>

namespace qen {

// One square picture of the given natural size, made by make() on first use
// and kept.
QIcon LazyPicture(std::function<QPixmap()> make, int naturalSize);

// An icon that stands for make()'s icon, made on first use and kept.
QIcon LazyIcon(std::function<QIcon()> make);

// An icon whose pictures makeImages() makes as images. Where windows are
// shown, it starts making them on a second thread at once, and whoever first
// asks for the icon (the platform, when the window shows) takes them, waiting
// if need be; where nothing is shown, they are made on first use, as above.
// makeImages() runs off the main thread: images only, no pixmaps or widgets.
QIcon IconMadeAhead(std::function<QList<QImage>()> makeImages);

}  // namespace qen
