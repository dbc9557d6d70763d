#pragma once
// Icons whose pictures are drawn only when something first asks for them:
// start-up then pays for the pictures on screen, not for every picture.
#include <QIcon>
#include <QPixmap>
#include <functional>

namespace qen {

// One square picture of the given natural size, made by make() on first use
// and kept.
QIcon LazyPicture(std::function<QPixmap()> make, int naturalSize);

// An icon that stands for make()'s icon, made on first use and kept.
QIcon LazyIcon(std::function<QIcon()> make);

}  // namespace qen
