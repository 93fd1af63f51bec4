// Icons and tool button pictures, drawn with QPainter in a 16-unit square and rendered
// at each size asked for, so they stay crisp without image files.
#include "app/app_icons.h"
#include "base/kept_picture.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <functional>
#include <future>
#include <map>
#include <span>
#include <utility>

namespace {

using TDraw = std::function<void(QPainter&)>;
// Pictures drawn in advance, by their side.
using TDrawnImages = std::map<int, QImage>;

// An image, so that it can be drawn on any thread.
QImage RenderImage(int size, const TDraw& draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    p.end();
    return KeptPicture(image);
}

QPixmap Render(int size, const TDraw& draw) {
    return QPixmap::fromImage(RenderImage(size, draw));
}

// The disabled look: the same picture, greyed and faded.
QPixmap Greyed(const QPixmap& picture) {
    // ARGB32 holds one QRgb per pixel with the colour not multiplied by alpha, which the cast
    // below and the separate change of grey and alpha rely on.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Black becomes 110 and white 237, a narrow pale range that cannot pass 255; an opaque
            // alpha of 255 becomes 170 and a clear pixel stays clear.
            const int grey = qGray(line[x]) / 2 + 110;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 3);
        }
    }
    return QPixmap::fromImage(image);
}

// A drawn icon rendered only at the sizes and in the modes that are asked for, each once:
// most of them are never shown at start-up (the large sizes, the disabled look, the
// attention icon), so drawing them all in advance only costs start-up time.
class TDrawnIconEngine : public QIconEngine {
  public:
    // Pictures drawn in advance are taken from early once it is asked for one of them.
    TDrawnIconEngine(TDraw draw, QList<QSize> sizes, bool greyWhenDisabled,
                     std::shared_future<TDrawnImages> early = {})
        : Draw(std::move(draw)), Sizes(std::move(sizes)), GreyWhenDisabled(greyWhenDisabled),
          Early(std::move(early)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        const bool grey = GreyWhenDisabled && mode == QIcon::Disabled;
        auto [at, fresh] = Rendered.try_emplace({side, grey});
        if (fresh) at->second = grey ? Greyed(Picture(side)) : Picture(side);
        return at->second;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return Sizes; }
    QIconEngine* clone() const override { return new TDrawnIconEngine(*this); }

  private:
    QPixmap Picture(int side) const {
        if (Early.valid()) {
            const TDrawnImages& early = Early.get();
            if (const auto drawn = early.find(side); drawn != early.end())
                return QPixmap::fromImage(drawn->second);
        }
        return Render(side, Draw);
    }

    TDraw Draw;
    QList<QSize> Sizes;
    bool GreyWhenDisabled;
    std::shared_future<TDrawnImages> Early;
    // Keyed by side in pixels and whether greyed; entries stay as long as the engine.
    std::map<std::pair<int, bool>, QPixmap> Rendered;
};

QIcon MakeIcon(const TDraw& draw, std::span<const int> sizes, bool greyWhenDisabled,
               std::shared_future<TDrawnImages> early = {}) {
    QList<QSize> list;
    for (int size : sizes)
        list.append(QSize(size, size));
    return QIcon(new TDrawnIconEngine(draw, list, greyWhenDisabled, std::move(early)));
}

QPen Outline(const QColor& colour, qreal width = 1.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A checker piece seen from above: a shaded disc with a raised ring.
void DrawPiece(QPainter& p, const QRectF& r, const QColor& light, const QColor& dark,
               const QColor& edge) {
    // The bright spot sits up and to the left, as if lit from there: a 14-unit disc centred on (8,
    // 8) gets it at (5.2, 5.2) with a radius of 9.8.
    QRadialGradient shade(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    p.setPen(Outline(edge, r.width() / 14));
    p.setBrush(shade);
    p.drawEllipse(r);
    const qreal inset = r.width() * 0.22;
    p.setPen(Outline(edge.lighter(130), r.width() / 18));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(inset, inset, -inset, -inset));
}

void DrawAppDisc(QPainter& p) {
    DrawPiece(p, QRectF(1, 1, 14, 14), QColor(240, 110, 80), QColor(150, 20, 20),
              QColor(90, 10, 10));
}

void DrawWarningTriangle(QPainter& p) {
    QPainterPath triangle;
    triangle.moveTo(11.5, 7.0);
    triangle.lineTo(16.0, 15.5);
    triangle.lineTo(7.0, 15.5);
    triangle.closeSubpath();
    p.setPen(Outline(QColor(120, 80, 0), 0.9));
    p.setBrush(QColor(255, 214, 0));
    p.drawPath(triangle);
    p.setPen(Outline(Qt::black, 1.3));
    p.drawLine(QPointF(11.5, 9.6), QPointF(11.5, 12.4));
    // A point drawn with a round-capped pen is a dot as wide as the pen.
    p.drawPoint(QPointF(11.5, 14.2));
}

void DrawNewGame(QPainter& p) {
    const QColor light(238, 214, 170), dark(150, 90, 45);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Light when row and column add up to an even number, so the top left square is light.
            p.setBrush((row + col) % 2 ? dark : light);
            p.drawRect(QRectF(1.5 + col * 3.25, 1.5 + row * 3.25, 3.25, 3.25));
        }
    p.setPen(Outline(QColor(90, 50, 20)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
    // A sparkle for "new".
    p.setPen(Outline(QColor(255, 200, 0), 1.4));
    p.drawLine(QPointF(12.5, 0.8), QPointF(12.5, 5.2));
    p.drawLine(QPointF(10.3, 3), QPointF(14.7, 3));
}

void DrawFolder(QPainter& p) {
    p.setPen(Outline(QColor(150, 105, 20)));
    p.setBrush(QColor(230, 180, 60));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    QLinearGradient front(0, 7, 0, 13.5);
    front.setColorAt(0, QColor(255, 225, 120));
    front.setColorAt(1, QColor(240, 185, 50));
    p.setBrush(front);
    // The lid starts from the same bottom edge as the back but leans right to 15.2 at its top, so
    // the folder looks open; it must be drawn second to cover the back.
    QPainterPath lid;
    lid.moveTo(3.5, 7.5);
    lid.lineTo(15.2, 7.5);
    lid.lineTo(13.5, 13.5);
    lid.lineTo(1.5, 13.5);
    lid.closeSubpath();
    p.drawPath(lid);
}

void DrawFloppy(QPainter& p) {
    p.setPen(Outline(QColor(20, 50, 110)));
    p.setBrush(QColor(60, 110, 200));
    QPainterPath body;
    body.moveTo(1.5, 1.5);
    body.lineTo(12.5, 1.5);
    body.lineTo(14.5, 3.5);
    body.lineTo(14.5, 14.5);
    body.lineTo(1.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 230, 240));
    p.drawRect(QRectF(4, 1.5, 7, 4.5));
    // The body's colour again, so this strip looks like a hole in the shutter; change both
    // together.
    p.setBrush(QColor(60, 110, 200));
    p.drawRect(QRectF(8.5, 2.3, 1.6, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3.5, 8.5, 9, 6), 0.8, 0.8);
    p.setPen(Outline(QColor(170, 180, 200), 0.7));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

void DrawRoundButton(QPainter& p, const QColor& top, const QColor& bottom, const QColor& edge) {
    QLinearGradient g(0, 1, 0, 15);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Outline(edge));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, 14, 14));
}

void DrawStart(QPainter& p) {
    DrawRoundButton(p, QColor(110, 210, 90), QColor(30, 130, 30), QColor(20, 90, 20));
    // The corners' mean x is (6.2 + 6.2 + 11.6) / 3 = 8, so the triangle's centre of gravity lies
    // on the button's centre.
    QPainterPath play;
    play.moveTo(6.2, 4.6);
    play.lineTo(11.6, 8);
    play.lineTo(6.2, 11.4);
    play.closeSubpath();
    p.setPen(Outline(Qt::white, 0.8));
    p.setBrush(Qt::white);
    p.drawPath(play);
}

void DrawStop(QPainter& p) {
    DrawRoundButton(p, QColor(245, 110, 100), QColor(175, 25, 25), QColor(120, 15, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5.2, 5.2, 5.6, 5.6), 0.8, 0.8);
}

// One chain link, an oval ring lying along the rising diagonal; offset moves it along it.
void DrawChainLink(QPainter& p, qreal offset, const QColor& colour) {
    p.save();
    // y grows downwards, so a positive offset moves the link up and to the right. save() and
    // restore() keep the shift and turn from adding up in the next link.
    p.translate(8 + offset, 8 - offset);
    p.rotate(-45);
    const QRectF ring(-4.6, -2.3, 9.2, 4.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(150), 2.6));
    p.drawRoundedRect(ring, 2.3, 2.3);
    // The narrower stroke on top of the wide dark one leaves a rim of 0.6 units on each side.
    p.setPen(QPen(colour.lighter(115), 1.4));
    p.drawRoundedRect(ring, 2.3, 2.3);
    p.restore();
}

void DrawConnect(QPainter& p) {
    const QColor green(50, 170, 70);
    // The centres lie 6.8 units apart along the diagonal, less than the ring's length of 9.2, so
    // the two links overlap.
    DrawChainLink(p, -2.4, green);
    DrawChainLink(p, 2.4, green);
}

void DrawDisconnect(QPainter& p) {
    const QColor red(210, 50, 50);
    // Here the centres are 10.2 units apart, more than the ring's 9.2, so the links no longer
    // reach into each other.
    DrawChainLink(p, -3.6, red);
    DrawChainLink(p, 3.6, red);
    // Sparks in the gap where the link broke.
    p.setPen(Outline(QColor(240, 160, 0), 1.0));
    p.drawLine(QPointF(6.2, 6.2), QPointF(7.2, 7.2));
    p.drawLine(QPointF(8.8, 8.8), QPointF(9.8, 9.8));
}

void DrawWhitePiece(QPainter& p) {
    DrawPiece(p, QRectF(1.5, 1.5, 13, 13), Qt::white, QColor(200, 200, 200), QColor(90, 90, 90));
}

void DrawBlackPiece(QPainter& p) {
    DrawPiece(p, QRectF(1.5, 1.5, 13, 13), QColor(120, 120, 120), QColor(15, 15, 15), Qt::black);
}

void DrawRotate(QPainter& p) {
    const QColor blue(30, 100, 200);
    p.setPen(QPen(blue, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two arcs around the centre, each ending in an arrow head: a half turn each way.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 30 * 16, 130 * 16);
    // drawArc takes sixteenths of a degree, counter-clockwise from three o'clock: the arcs cover
    // 30 to 160 and 210 to 340 degrees and leave 50 degrees free between them for the heads.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    QPainterPath head1;
    head1.moveTo(10.9, 1.6);
    head1.lineTo(14.6, 5.4);
    head1.lineTo(9.6, 6.2);
    head1.closeSubpath();
    p.drawPath(head1);
    // The first head turned half round the centre (8, 8): each coordinate is 16 minus the first's,
    // 10.9 giving 5.1.
    QPainterPath head2;
    head2.moveTo(5.1, 14.4);
    head2.lineTo(1.4, 10.6);
    head2.lineTo(6.4, 9.8);
    head2.closeSubpath();
    p.drawPath(head2);
}

void DrawBeacon(QPainter& p) {
    // A mast on a base, with waves going out to both sides.
    p.setPen(Outline(QColor(70, 70, 80), 1.4));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 14.5));
    p.drawLine(QPointF(5, 14.5), QPointF(11, 14.5));
    p.drawLine(QPointF(8, 9), QPointF(5.8, 14.5));
    p.drawLine(QPointF(8, 9), QPointF(10.2, 14.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(8, 4.5), 1.7, 1.7);
    p.setBrush(Qt::NoBrush);
    const QColor wave(230, 120, 0);
    for (int i = 0; i < 2; ++i) {
        // Radii 3.6 and 6.2 around the red tip at (8, 4.5); each wave spans 40 degrees above and
        // below the horizontal, so the outer one stays inside the square although its full circle
        // would not.
        const qreal r = 3.6 + i * 2.6;
        p.setPen(QPen(wave, 1.2, Qt::SolidLine, Qt::RoundCap));
        QRectF box(8 - r, 4.5 - r, 2 * r, 2 * r);
        p.drawArc(box, -40 * 16, 80 * 16);
        p.drawArc(box, 140 * 16, 80 * 16);
    }
}

void DrawPlayerList(QPainter& p) {
    p.setPen(Outline(QColor(110, 110, 120)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
    for (int i = 0; i < 3; ++i) {
        const qreal y = 4.5 + i * 3.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 120, 200));
        p.drawEllipse(QPointF(4.3, y), 1.2, 1.2);
        p.setPen(Outline(QColor(90, 90, 100), 1.2));
        p.drawLine(QPointF(6.5, y), QPointF(12.5, y));
    }
}

TDraw PictureOf(TToolButton button) {
    switch (button) {
    case TToolButton::NewGame:
        return DrawNewGame;
    case TToolButton::LoadGame:
        return DrawFolder;
    case TToolButton::SaveGame:
        return DrawFloppy;
    case TToolButton::StartGame:
        return DrawStart;
    case TToolButton::StopGame:
        return DrawStop;
    case TToolButton::Connect:
        return DrawConnect;
    case TToolButton::Disconnect:
        return DrawDisconnect;
    case TToolButton::ServerAsWhite:
        return DrawWhitePiece;
    case TToolButton::ServerAsBlack:
        return DrawBlackPiece;
    case TToolButton::RotateBoard:
        return DrawRotate;
    case TToolButton::SendBeacon:
        return DrawBeacon;
    case TToolButton::PlayerList:
        return DrawPlayerList;
    }
    // Reached by a value outside the cases: the picture stays transparent, whereas an empty TDraw
    // would throw when Render calls it.
    return [](QPainter&) {};
}

} // namespace

namespace {

// The larger sizes are for task bars and window switchers that show big icons.
constexpr int AppIconSides[] = {16, 24, 32, 48, 64, 128};
// The tool buttons' pictures, with a sharper one for high-density screens.
constexpr int ToolButtonSides[] = {16, 32};

TDraw AppIconDrawing(int index) {
    // Any index but 1 gives the plain disc. With 1 the disc is drawn first, since the triangle
    // covers its lower right.
    if (index == 1)
        return [](QPainter& p) {
            DrawAppDisc(p);
            DrawWarningTriangle(p);
        };
    return DrawAppDisc;
}

} // namespace

QIcon AppIconPicture(int index) {
    if (index != 0) return MakeIcon(AppIconDrawing(index), AppIconSides, false);
    // The window system is given every size of the normal icon as the window is made, and
    // drawing the large ones takes milliseconds: they are drawn on a thread of their own,
    // once for the program, while the window is being built (or when first asked for, where
    // no thread can be had).
    static const std::shared_future<TDrawnImages> early =
        std::async(std::launch::async | std::launch::deferred, [] {
            TDrawnImages images;
            for (int side : AppIconSides)
                images[side] = RenderImage(side, AppIconDrawing(0));
#ifdef __GLIBC__
            // The thread's own memory pool gives back the pages the drawing used for a while
            // (0.2 MiB); only the pictures stay.
            malloc_trim(0);
#endif
            return images;
        }).share();
    return MakeIcon(AppIconDrawing(0), AppIconSides, false, early);
}

QImage AppIconImage(int index, int size) {
    return RenderImage(size, AppIconDrawing(index));
}

QIcon ToolButtonPicture(TToolButton button) {
    return MakeIcon(PictureOf(button), ToolButtonSides, true);
}
