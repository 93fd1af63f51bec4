// Where a window of the game opens on its first opening: beside the main window on the
// main window's screen, by the plain geometry of game/record_place.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The size of a top-level window of the given inner size with a frame like the main window's.
QSize FramedLikeMainWindow(const QWidget& main, const QSize& size);

// The top-left corner (frame included) for a top-level window of the given inner size; chat
// is the main window's chat area in global coordinates, which the window may cover when
// there is no room beside the main window. Before the window is first shown it has no frame
// yet: the main window's frame is taken as the likeliest.
QPoint PlaceBesideMainWindow(const QWidget& main, const QSize& size, const QRect& chat);
