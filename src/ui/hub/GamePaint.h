#pragma once
// Drawing both game fields share: the field's card, a word chip with its typed part, urgency
// colour and glow, the red rim of a miss, the heads-up score, the combo label, and the timing
// of one-shot effects (a burst plays once per id on the frame clock).

#include "model/counter/CounterPalette.h"
#include "model/renderer/Color.h"

#include <QHash>
#include <QPixmap>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>

class QFont;
class QPainter;

namespace fingora::GamePaint {

// The field card: the surface, a tint across it (`tintFrom` to `tintTo` along `tintAxis`) and
// the palette's outline, all in a rounded rectangle of radius 18.
void fieldCard(QPainter &p, const QRectF &field, const CounterPalette &palette, QPointF tintAxis,
    Color tintFrom, Color tintTo);

struct Chip {
    QStringList display;
    int typed = 0;
    int keyCount = 0;
    Color urgency;
    bool isTarget = false;
    double glow = 4; // radius of the glow around a chip that is not the target
    double fontSize = 21;
    double padH = 13;
    double padV = 8;
};
// The chip's size before scaling.
QSizeF chipSize(const Chip &chip);
// All a chip centred at `centre` and scaled by `scale` draws, its glow and outline included.
QRectF chipBounds(const Chip &chip, QPointF centre, double scale);
// Draws the chip centred at `centre`, scaled about it and drawn at `opacity`.
void wordChip(QPainter &p, const Chip &chip, QPointF centre, double scale, double opacity,
    const CounterPalette &palette, bool lightTheme);

// A glow of `color` around `path`: a few widening strokes that fade out over `radius`.
void glow(QPainter &p, const QPainterPath &path, Color color, double radius);
// The rim around the field, `width` wide with a glow of `radius`.
void rim(QPainter &p, const QRectF &field, Color color, double width, double radius, Color glowColor);

// "Score" over the score figure at (x, y), leading-aligned.
void scoreBlock(QPainter &p, QPointF topLeft, int score, const CounterPalette &palette);
// "Combo ×N" at 11 + min(N, 7) points; drawn right-aligned at `topRight`, swollen by 1.18 when
// `swell`. Returns its height.
double comboLabel(QPainter &p, QPointF topRight, int combo, Color color, bool swell);
QFont heavy(double size);
// A one-colour symbol centred in `box`.
void symbol(QPainter &p, const QString &name, const QRectF &box, Color color);
// Text in the colour emoji face, centred at `centre`.
void emoji(QPainter &p, const QString &text, double size, QPointF centre);

// When each effect, known by its id, was first drawn; calls `repaint` on every frame of the
// frame clock for `duration` after a new one, while the clock lives.
class EffectClock {
public:
    explicit EffectClock(std::function<void()> repaint)
        : m_repaint(std::make_shared<std::function<void()>>(std::move(repaint)))
    { }
    // Progress 0…1 of the effect with `id` over `duration` seconds (0 on first sight).
    double progress(const QUuid &id, double duration);

private:
    std::shared_ptr<std::function<void()>> m_repaint;
    QHash<QUuid, double> m_started;
};

// Pictures of drawn things, each made once per look and then drawn at any place, scale and
// opacity: a picture costs one copy where drawing its shapes and text again cost many.
class PictureCache {
public:
    // Draws the picture of `look` centred at `centre`; `paint` makes it when missing, centred on
    // the origin and within `half` on each side.
    void draw(QPainter &p, size_t look, QSizeF half, QPointF centre, double scale, double opacity,
        const std::function<void(QPainter &)> &paint);
    void clear() { m_pictures.clear(); }
    // How many pictures were made so far.
    int made() const { return m_made; }

private:
    struct Kept {
        QPixmap picture;
        quint64 used = 0;
    };
    QHash<size_t, Kept> m_pictures;
    quint64 m_uses = 0;
    int m_made = 0;
};

// An ease-out curve for effect progress.
double easeOut(double t);

} // namespace fingora::GamePaint
