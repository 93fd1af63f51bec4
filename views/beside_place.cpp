/*
 * Converts Qt's window, chat and screen rectangles to the plain ones PlaceRecordWindow works on,
 * and its answer back to a QPoint. The wanted inner size is first grown by the main window's frame
 * margins, so the placement reckons with the outer size.
 */
#include "views/beside_place.h"
#include "game/record_place.h"

#include <QScreen>
#include <QWidget>

namespace {

TScreenRect ScreenRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

QSize FramedLikeMainWindow(const QWidget& main, const QSize& size) {
    const QRect frame = main.frameGeometry();
    const QRect inner = main.geometry();
    return size.grownBy(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                 frame.right() - inner.right(), frame.bottom() - inner.bottom()));
}

QPoint PlaceBesideMainWindow(const QWidget& main, const QSize& size, const QRect& chat) {
    const QRect mainFrame = main.frameGeometry();
    const QSize outer = FramedLikeMainWindow(main, size);
    // With an empty chat rectangle the main window's whole frame stands in for it.
    const TScreenPoint place = PlaceRecordWindow(
        ScreenRect(mainFrame), ScreenRect(chat.isEmpty() ? mainFrame : chat), outer.width(),
        outer.height(), ScreenRect(main.screen()->availableGeometry()));
    return {place.X, place.Y};
}
