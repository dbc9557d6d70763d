#pragma once
// The program's icon and picture, drawn from the SVG in the resources.
#include <QIcon>
#include <QPixmap>

namespace tarnhold {

QIcon ProgramIcon();
QPixmap ProgramPicture(int size);

}  // namespace tarnhold
