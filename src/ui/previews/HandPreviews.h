#pragma once
// The small hand pictures beside the hand settings, drawn from the hands' own rest pose and
// outline functions: mini hands with one setting changed, the hands over a small keyboard, the
// left hand over its home keys (letters under it, seen through it, or on top), and one finger
// pressing J in the colour an active-finger mode gives it. Like the key previews they paint
// themselves into a rectangle and read no setting.

#include "model/hands/MiniHandView.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/Color.h"
#include "model/renderer/PerFingerStyle.h"

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace fingora {

// A mini hand view filling the rectangle.
void paintMiniHands(QPainter &p, const QRectF &r, const MiniHandView &view);

MiniHandView handFadePreview(bool fading);
MiniHandView perFingerStylePreview(PerFingerStyle style);
MiniHandView perFingerColorPreview(bool perFinger);

// Both hands over a small keyboard: kept off a 14 pt band at the bottom, or reaching it.
struct HandsExtendPreview {
    bool extend = false;
    void paint(QPainter &p, const QRectF &r) const;
};

// A finger of the pose library and the letter of its home key.
struct HomeKeyColumn {
    QString name;
    QString label;
};

// The left hand at rest over its home keys, scaled no larger than 0.26.
struct HomeHandPreview {
    enum class Kind {
        // The pressed key's letter drawn again above the hand when `flag`.
        pressedKeyOnTop,
        // Only the hand's outer edge, and all letters above it when `flag`.
        seeThroughLetters,
        // A grey hand without keys; F on the index fingertip when `flag`.
        fingertipLetter,
    };
    Kind kind = Kind::pressedKeyOnTop;
    bool flag = false;
    QList<HomeKeyColumn> cols = defaultColumns();
    QString pressed = QStringLiteral("index");

    static QList<HomeKeyColumn> defaultColumns();
    void paint(QPainter &p, const QRectF &r) const;
};

// The right index finger pressing J, coloured as an active-finger mode colours it.
struct ActiveFingerSwatch {
    enum class Part { all, key, finger };
    ActiveFingerColorMode mode = ActiveFingerColorMode::finger;
    Color custom = Color(0.2, 0.78, 0.31);
    bool anchorTop = false;
    bool light = false;
    Part part = Part::all;
    double headroom = 0;
    void paint(QPainter &p, const QRectF &r) const;
};

} // namespace fingora
