#pragma once
// The pictures a window's style draws from, read without loading the image
// format plug-ins.
//
// Some of what the style draws comes from pictures built into the toolkit:
// the menu bar's overflow button (shown when the entries do not fit) and,
// in the Fusion style, the frame of a group box. The toolkit's image reader,
// asked for a picture by file name, first loads every installed image
// plug-in to let each claim it, though none is needed for a built-in
// picture. While the style reads these pictures the plug-in folders are left
// out, so none is loaded; they are back when it is done, for everything
// after.
class QMainWindow;
class QMenuBar;
class QWidget;

namespace qen {

// A main window's menu bar, with its overflow button's picture.
QMenuBar* MakeMenuBar(QMainWindow& window);

// Has the widget's style draw a group box frame once, off screen, so that a
// style that draws it from a picture reads that picture now and keeps it in
// the pixmap cache for every group box painted after.
void ReadGroupBoxFramePicture(QWidget& widget);

}  // namespace qen
