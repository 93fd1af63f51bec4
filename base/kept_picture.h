// A picture drawn once and kept, without the paint engine it was drawn with.
#pragma once

#include <QImage>
#include <QPixmap>

// An image or a pixmap keeps the engine that painted it until the picture itself goes, and the
// engine keeps the buffers of the largest shape it filled or stroked: tens of KiB for each small
// picture that is kept. The same picture in fresh pixels of its own has no engine.
QImage KeptPicture(const QImage& drawn);
QPixmap KeptPicture(const QPixmap& drawn);
