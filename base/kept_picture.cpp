// Pictures kept without their paint engines.
#include "base/kept_picture.h"

QImage KeptPicture(const QImage& drawn) {
    // A copy is new pixels with the same size, format and pixel ratio, and no engine.
    return drawn.copy();
}

QPixmap KeptPicture(const QPixmap& drawn) {
    return QPixmap::fromImage(KeptPicture(drawn.toImage()));
}
