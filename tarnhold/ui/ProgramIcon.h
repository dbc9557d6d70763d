#pragma once
// The program's icon and picture, drawn from the SVG in the resources.
#include <QIcon>
#include <QPixmap>

namespace tarnhold {

// Its pictures are drawn from the SVG when the icon is first used.
QIcon ProgramIcon();
QPixmap ProgramPicture(int size);

}  // namespace tarnhold
