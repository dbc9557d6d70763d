#pragma once
// A main window's menu bar, made while the pictures its style draws from are
// read without loading the image format plug-ins.
//
// Some of what a style draws comes from pictures built into the toolkit: the
// menu bar's overflow button (shown when the entries do not fit) and, in the
// Fusion style, the frame of a group box. The toolkit's image reader, asked
// for a picture by file name, loads every installed image plug-in to let each
// claim it, though none is needed for a built-in picture. While the menu bar
// is made and the pictures are read the plug-in folders are left out, so none
// is loaded; they are back when it is done, for everything after. This must
// happen in one go, before any picture is read by file name: once the reader
// has seen the folders it keeps their plug-ins.
class QMainWindow;
class QMenuBar;

namespace qen {

// Which pictures, besides the menu bar's, the window's style reads in the same
// go (and keeps in the pixmap cache) for the controls the window shows.
struct StylePictures {
  bool groupBoxFrame = false;
};

QMenuBar* MakeMenuBar(QMainWindow& window, StylePictures alsoRead = {});

}  // namespace qen
