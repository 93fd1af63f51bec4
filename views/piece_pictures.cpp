// Draughts pieces seen from above: a turned disc with a rim, a groove and a soft highlight;
// a king is two such discs stacked, the lower one showing below the upper.
#include "views/piece_pictures.h"
#include "base/kept_picture.h"
#include "game/board.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

struct TPiecePalette {
    QColor Highlight; // lit part of the top face
    QColor Face;      // body of the top face
    QColor Edge;      // the side of the disc and the rim
    QColor Groove;    // the turned ring on the face
    QColor Bevel;     // the lit lip of the groove
    QColor Lip;       // the lit lower edge of the face, which parts two stacked discs
};

const TPiecePalette DarkPalette{QColor(98, 92, 88),        QColor(40, 36, 34),
                                QColor(12, 10, 10),        QColor(0, 0, 0, 150),
                                QColor(255, 255, 255, 46), QColor(150, 140, 132, 190)};
const TPiecePalette LightPalette{QColor(255, 253, 246),      QColor(238, 229, 208),
                                 QColor(164, 148, 120),      QColor(150, 132, 100, 150),
                                 QColor(255, 255, 255, 170), QColor(255, 255, 255, 230)};

void DrawShadow(QPainter& p, QPointF centre, qreal radius) {
    QRadialGradient shade(centre + QPointF(1.2, 2.0), radius + 1.5);
    shade.setColorAt(0.0, QColor(0, 0, 0, 110));
    shade.setColorAt(0.82, QColor(0, 0, 0, 80));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre + QPointF(1.2, 2.0), radius + 1.5, radius + 1.5);
}

void DrawDisc(QPainter& p, QPointF centre, qreal radius, const TPiecePalette& c) {
    DrawShadow(p, centre, radius);

    // The side of the disc, a little lower than the face, gives it thickness.
    p.setPen(Qt::NoPen);
    p.setBrush(c.Edge);
    p.drawEllipse(centre + QPointF(0, 2.0), radius, radius);

    QRadialGradient face(centre, radius, centre + QPointF(-radius * 0.38, -radius * 0.42));
    face.setColorAt(0.0, c.Highlight);
    face.setColorAt(0.55, c.Face);
    face.setColorAt(1.0, c.Face.darker(118));
    p.setBrush(face);
    p.setPen(QPen(c.Edge, 1.0));
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.Lip, 0.9));
    const QRectF rim(centre - QPointF(radius - 1.3, radius - 1.3),
                     QSizeF(2 * radius - 2.6, 2 * radius - 2.6));
    p.drawArc(rim, 205 * 16, 130 * 16);

    // The turned groove: a dark ring with a lit lip just below it.
    const qreal ring = radius * 0.66;
    p.setPen(QPen(c.Bevel, 1.1));
    p.drawEllipse(centre + QPointF(0.5, 0.8), ring, ring);
    p.setPen(QPen(c.Groove, 1.2));
    p.drawEllipse(centre, ring, ring);

    // A soft sheen on the upper left of the face.
    QRadialGradient sheen(centre + QPointF(-radius * 0.35, -radius * 0.45), radius * 0.55);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(centre, radius - 1.5, radius - 1.5);
}

// The high-contrast pieces, in strong black and white whatever the colour vision or the glare:
// a white piece has a black rim, a black piece a white rim and a white ring inside it, so the
// two differ in shape too; a king carries a crown.
constexpr qreal StrongRim = 3.0;

QPolygonF Crown(QPointF centre, qreal size) {
    const QPointF points[] = {{-9, 6}, {-9, -5}, {-4.5, 0}, {0, -8.5}, {4.5, 0}, {9, -5}, {9, 6}};
    QPolygonF crown;
    for (const QPointF& point : points)
        crown << centre + point * (size / 9.0);
    return crown;
}

void DrawStrongPiece(QPainter& p, QPointF centre, int colour, bool king) {
    const QColor body = colour == cBlack ? Qt::black : Qt::white;
    const QColor mark = colour == cBlack ? Qt::white : Qt::black;
    p.setPen(QPen(mark, StrongRim));
    p.setBrush(body);
    p.drawEllipse(centre, 20.0 - StrongRim / 2, 20.0 - StrongRim / 2);
    // A thin ring of the body's colour outside the rim parts it from a square of its shade.
    p.setPen(QPen(body, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 21.0, 21.0);
    if (colour == cBlack) {
        p.setPen(QPen(mark, 2.5));
        p.drawEllipse(centre, king ? 14.0 : 10.0, king ? 14.0 : 10.0);
    }
    if (king) {
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawPolygon(Crown(centre + QPointF(0, 0.5), colour == cBlack ? 8.5 : 9.5));
    }
}

} // namespace

QImage MakePiecePicture(uint8_t pieceCode, int pixels, qreal ratio, TPieceStyle style) {
    // Drawn for the size and the screen's pixels, never scaled afterwards, so it is as sharp
    // at three device pixels to one as at its designed 45 pixels.
    const int device = qRound(pixels * ratio);
    QImage picture(device, device, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const int colour = PieceColour(pieceCode);
    if (colour < 0) return picture;
    const bool king = pieceCode == BlackKing || pieceCode == WhiteKing;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The pictures are designed on 45 pixels.
    if (pixels != PiecePictureSize)
        p.scale(qreal(pixels) / PiecePictureSize, qreal(pixels) / PiecePictureSize);
    if (style == TPieceStyle::HighContrast) {
        DrawStrongPiece(p, QPointF(PiecePictureSize / 2.0, PiecePictureSize / 2.0), colour, king);
        p.end();
        return KeptPicture(picture);
    }
    const qreal mid = PiecePictureSize / 2.0 - 0.5;
    const TPiecePalette& palette = colour == cBlack ? DarkPalette : LightPalette;
    if (king) {
        // The lower disc shows a crescent of its face and side below the upper one.
        const qreal radius = 17.0;
        DrawDisc(p, QPointF(mid, mid + 4.0), radius, palette);
        DrawDisc(p, QPointF(mid, mid - 4.0), radius, palette);
    } else {
        DrawDisc(p, QPointF(mid, mid - 1.0), 20.0, palette);
    }
    p.end();
    return KeptPicture(picture);
}

std::array<QImage, 4> MakePieceList() {
    return {MakePiecePicture(BlackMan), MakePiecePicture(BlackKing), MakePiecePicture(WhiteMan),
            MakePiecePicture(WhiteKing)};
}
