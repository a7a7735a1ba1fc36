#include "ui/hub/GamePaint.h"

#include "model/keymodel/L10n.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace fingora::GamePaint {

using HubStyle::q;

void fieldCard(QPainter &p, const QRectF &field, const CounterPalette &palette, QPointF tintAxis,
    Color tintFrom, Color tintTo)
{
    QPainterPath card;
    card.addRoundedRect(field, 18, 18);
    const auto surface = palette.surfaceStyle();
    QLinearGradient fill(field.topLeft(), field.bottomLeft());
    fill.setColorAt(0, q(surface.top));
    fill.setColorAt(1, q(surface.bottom));
    p.fillPath(card, fill);
    const QPointF from = field.topLeft();
    QLinearGradient tint(from, from + QPointF(tintAxis.x() * field.width(), tintAxis.y() * field.height()));
    tint.setColorAt(0, q(tintFrom));
    tint.setColorAt(0.5, QColor(0, 0, 0, 0));
    tint.setColorAt(1, q(tintTo));
    p.fillPath(card, tint);
    p.setPen(QPen(q(palette.stroke), 1));
    p.drawPath(card);
}

namespace {

QFont chipFont(double size, bool typed)
{
    QFont f = FontRoles::font(FontRoles::Role::monospaced, size,
        typed ? FontWeight::bold : FontWeight::semibold);
    if (typed)
        f.setWeight(QFont::Black);
    return f;
}

QString shownUnit(const QString &unit)
{
    return unit == QLatin1String(" ") ? QStringLiteral("\u2423") : unit;
}

double rowWidth(const Chip &chip)
{
    double w = 0;
    for (int k = 0; k < chip.display.size(); ++k) {
        w += QFontMetricsF(chipFont(chip.fontSize, k < chip.typed))
                 .horizontalAdvance(shownUnit(chip.display[k]));
        if (k > 0)
            w += 1.5;
    }
    return w;
}

// What a chip's text takes room by.
struct ChipText {
    QStringList display;
    int typed;
    double fontSize;
    bool operator==(const ChipText &) const = default;
};

size_t qHash(const ChipText &t, size_t seed = 0)
{
    return qHashMulti(seed, t.display, t.typed, t.fontSize);
}

} // namespace

QSizeF chipSize(const Chip &chip)
{
    // Laying the word's text out is what a size costs, and every frame asks for the size of
    // every word on the field: each size is worked out once.
    static QHash<ChipText, QSizeF> known;
    const ChipText key {chip.display, chip.typed, chip.fontSize};
    auto it = known.constFind(key);
    if (it == known.cend()) {
        if (known.size() > 256)
            known.clear();
        const double h = QFontMetricsF(chipFont(chip.fontSize, false)).height();
        it = known.insert(key, QSizeF(rowWidth(chip), h));
    }
    return {it->width() + 2 * chip.padH, it->height() + 2 * chip.padV};
}

QRectF chipBounds(const Chip &chip, QPointF centre, double scale)
{
    // The widest glow stroke reaches 0.8 of its radius past the outline.
    const double margin = 0.8 * (chip.isTarget ? 13 : chip.glow) + 2;
    const QSizeF size = chipSize(chip);
    const double w = (size.width() / 2 + margin) * scale;
    const double h = (size.height() / 2 + margin) * scale;
    return QRectF(centre.x() - w, centre.y() - h, 2 * w, 2 * h);
}

void glow(QPainter &p, const QPainterPath &path, Color color, double radius)
{
    if (radius <= 0)
        return;
    p.save();
    p.setBrush(Qt::NoBrush);
    const int rings = 4;
    for (int i = rings; i >= 1; --i) {
        const double w = radius * i / rings * 1.6;
        p.setPen(QPen(q(color.opacity(0.22 / i)), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.restore();
}

void wordChip(QPainter &p, const Chip &chip, QPointF centre, double scale, double opacity,
    const CounterPalette &palette, bool lightTheme)
{
    const QSizeF size = chipSize(chip);
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    p.setOpacity(p.opacity() * opacity);
    const QRectF r(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    glow(p, capsule, chip.urgency.opacity(0.55), chip.isTarget ? 13 : chip.glow);
    p.fillPath(capsule, lightTheme ? QColor::fromRgbF(1, 1, 1, 0.72) : QColor::fromRgbF(0, 0, 0, 0.34));
    QLinearGradient tint(r.topLeft(), r.bottomLeft());
    tint.setColorAt(0, q(chip.urgency.opacity(0.30)));
    tint.setColorAt(1, q(chip.urgency.opacity(0.12)));
    p.fillPath(capsule, tint);
    const double progress = double(chip.typed) / std::max(1, chip.keyCount);
    if (progress > 0) {
        p.save();
        p.setClipPath(capsule);
        p.fillRect(QRectF(r.left(), r.top(), r.width() * std::clamp(progress, 0.0, 1.0), r.height()),
            q(palette.accent.opacity(0.32)));
        p.restore();
    }
    p.setPen(QPen(q(chip.urgency.opacity(chip.isTarget ? 1.0 : 0.8)), chip.isTarget ? 2.5 : 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(capsule);
    double x = r.left() + chip.padH;
    for (int k = 0; k < chip.display.size(); ++k) {
        const bool typed = k < chip.typed;
        const QFont f = chipFont(chip.fontSize, typed);
        const QString unit = shownUnit(chip.display[k]);
        const double w = QFontMetricsF(f).horizontalAdvance(unit);
        p.setFont(f);
        p.setPen(q(typed ? palette.accent : palette.textPrimary));
        p.drawText(QRectF(x, r.top(), w + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, unit);
        x += w + 1.5;
    }
    p.restore();
}

void rim(QPainter &p, const QRectF &field, Color color, double width, double radius, Color glowColor)
{
    QPainterPath card;
    card.addRoundedRect(field.adjusted(width / 2, width / 2, -width / 2, -width / 2), 18, 18);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(field, 18, 18);
    p.setClipPath(clip);
    glow(p, card, glowColor, radius);
    p.setPen(QPen(q(color), width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    p.restore();
}

QFont heavy(double size)
{
    QFont f = HubStyle::font(size, FontWeight::bold);
    f.setWeight(QFont::Black);
    return f;
}

void scoreBlock(QPainter &p, QPointF topLeft, int score, const CounterPalette &palette)
{
    const QFont caption = HubStyle::font(11);
    p.setFont(caption);
    p.setPen(q(palette.textTertiary));
    const double ch = QFontMetricsF(caption).height();
    p.drawText(QRectF(topLeft, QSizeF(160, ch)), Qt::AlignLeft | Qt::AlignVCenter,
        L10n::shared().string(QStringLiteral("arcade.score")));
    const QFont figure = HubStyle::display(24);
    const QString text = QString::number(score);
    const QFontMetricsF fm(figure);
    const QRectF box(topLeft.x(), topLeft.y() + ch + 1, fm.horizontalAdvance(text) + 2, fm.height());
    p.setFont(figure);
    p.setPen(QPen(HubStyle::horizontalFill(palette.primaryStyle(), box), 1));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

double comboLabel(QPainter &p, QPointF topRight, int combo, Color color, bool swell)
{
    const QFont f = heavy(11 + std::min(combo, 7));
    const QString text = L10n::shared().string(QStringLiteral("arcade.combo"))
        + QStringLiteral(" \u00D7") + QString::number(combo);
    const QFontMetricsF fm(f);
    const QRectF box(topRight.x() - fm.horizontalAdvance(text) - 1, topRight.y(),
        fm.horizontalAdvance(text) + 1, fm.height());
    p.save();
    if (swell) {
        p.translate(box.center());
        p.scale(1.18, 1.18);
        p.translate(-box.center());
    }
    p.setFont(f);
    p.setPen(q(color));
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    p.restore();
    return box.height();
}

void symbol(QPainter &p, const QString &name, const QRectF &box, Color color)
{
    SymbolIcons::paint(p, name, box, color);
}

void emoji(QPainter &p, const QString &text, double size, QPointF centre)
{
    const QFont f = FontRoles::font(FontRoles::Role::emoji, size);
    const QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(text) + 2;
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(centre.x() - w / 2, centre.y() - fm.height() / 2, w, fm.height()),
        Qt::AlignCenter, text);
}

double EffectClock::progress(const QUuid &id, double duration)
{
    const double now = FrameClock::shared().now();
    auto it = m_started.find(id);
    if (it == m_started.end()) {
        if (m_started.size() > 32)
            m_started.clear();
        it = m_started.insert(id, now);
        std::weak_ptr<std::function<void()>> repaint = m_repaint;
        const double until = now + duration;
        FrameClock::shared().add([repaint, until](double t) {
            const auto alive = repaint.lock();
            if (!alive)
                return false;
            (*alive)();
            return t < until;
        });
    }
    return std::clamp((now - *it) / duration, 0.0, 1.0);
}

void PictureCache::draw(QPainter &p, size_t look, QSizeF half, QPointF centre, double scale,
    double opacity, const std::function<void(QPainter &)> &paint)
{
    const qreal ratio = p.device()->devicePixelRatioF();
    auto it = m_pictures.find(look);
    if (it == m_pictures.end()) {
        // Words and plates come and go: past a bound, the half used longest ago goes. What
        // stays on the field (the lanterns' swing, the treads) stays drawn.
        if (m_pictures.size() >= 160) {
            QList<quint64> uses;
            uses.reserve(m_pictures.size());
            for (const Kept &k : std::as_const(m_pictures))
                uses.append(k.used);
            std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
            const quint64 cut = uses[uses.size() / 2];
            m_pictures.removeIf([cut](const auto &entry) { return entry.value().used < cut; });
        }
        QPixmap picture((QSizeF(2 * half.width(), 2 * half.height()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        q.setRenderHint(QPainter::Antialiasing);
        q.translate(half.width(), half.height());
        paint(q);
        q.end();
        ++m_made;
        it = m_pictures.insert(look, {picture, 0});
    }
    it->used = ++m_uses;
    p.save();
    p.translate(centre);
    if (scale != 1) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
    }
    p.setOpacity(p.opacity() * opacity);
    p.drawPixmap(QPointF(-half.width(), -half.height()), it->picture);
    p.restore();
}

double easeOut(double t)
{
    const double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

} // namespace fingora::GamePaint
