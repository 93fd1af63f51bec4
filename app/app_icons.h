// The drawn pictures of the main window: the two application icons and the tool buttons.
#pragma once

#include "app/view.h"

#include <QIcon>
#include <QImage>

// Index 0: the normal application icon (a disc); 1: the same disc with a warning triangle.
QIcon AppIconPicture(int index);
// The application icon drawn at one size (the icon files of an installed program).
QImage AppIconImage(int index, int size);
// The 16 x 16 picture of a tool button (with a sharper copy for high-density screens).
QIcon ToolButtonPicture(TToolButton button);
