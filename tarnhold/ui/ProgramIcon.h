#pragma once
// The program's icon, from the pictures the build drew at each of its sizes,
// and its picture at any size, drawn from the SVG in the resources.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tarnhold {

// Its pictures are copied out of the resources when it is first used.
QIcon ProgramIcon();
QPixmap ProgramPicture(int size);
// The drawing at one size; safe off the main thread.
QImage ProgramImage(int size);

}  // namespace tarnhold
