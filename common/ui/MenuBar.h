#pragma once
// A main window's menu bar, made without loading the image format plug-ins.
//
// The menu bar takes the picture of its overflow button (shown when the
// entries do not fit) from a picture built into the toolkit. The toolkit's
// image reader, asked for a picture by file name, first loads every installed
// image plug-in to let each claim it, though none is needed for a built-in
// picture. While the bar is made the plug-in folders are left out, so none is
// loaded then; they are back when it is done, for everything after.
class QMainWindow;
class QMenuBar;

namespace qen {

QMenuBar* MakeMenuBar(QMainWindow& window);

}  // namespace qen
