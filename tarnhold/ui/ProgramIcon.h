#pragma once
// The program's icon and picture, drawn from the SVG in the resources.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tarnhold {

// Where windows are shown, its pictures are drawn on a second thread from the
// moment it is made; elsewhere when it is first used.
QIcon ProgramIcon();
QPixmap ProgramPicture(int size);
// The drawing at one size; safe off the main thread.
QImage ProgramImage(int size);

}  // namespace tarnhold
