#include "model/hands/HomeRowCoachLayer.h"

#include "model/renderer/ColorsOnlyView.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLayout.h"

namespace fingora {

CoachFrame CoachFrame::of(const HomeRowCoach &coach)
{
    return CoachFrame {coach.keyGlow(), coach.keyTint(), coach.knobScale(), coach.knobLift(),
        coach.ringScale(), coach.ringOpacity(), coach.helpText(), coach.helpDetail(),
        coach.helpOpacity()};
}

std::optional<int> HomeRowCoachLayer::homeColumn(const QString &label)
{
    static const QStringList columns = {QStringLiteral("A"), QStringLiteral("S"),
        QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
        QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L"), QStringLiteral("Ø")};
    const qsizetype i = columns.indexOf(label);
    return i < 0 ? std::nullopt : std::optional<int>(int(i));
}

std::optional<QRectF> HomeRowCoachLayer::keyRect(const QString &label) const
{
    const QMap<QString, QRectF> rects = keyRects();
    const auto it = rects.constFind(label);
    if (it == rects.cend())
        return std::nullopt;
    return *it;
}

QMap<QString, QRectF> HomeRowCoachLayer::keyRects() const
{
    MacKeyboardView keyboard;
    keyboard.scale = scale;
    keyboard.showFunctionRow = settings.effectiveShowFunctionRow;
    keyboard.showNumberRow = settings.effectiveShowNumberRow;
    keyboard.showSpaceRow = settings.effectiveShowSpaceRow;
    keyboard.form = ColorsOnlyView::form(settings);
    const KeyboardLayout layout = KeyboardLayout::of(keyboard);
    // A square key, whatever width the slot has.
    const double k = 44 * scale;
    QMap<QString, QRectF> out;
    for (const PlacedKey &key : layout.keys) {
        const QString label = key.key.normalizedKey.value_or(QString());
        if (key.row == KeyboardRowKind::home && homeColumn(label))
            out.insert(label, QRectF(key.frame.center() - QPointF(k / 2, k / 2), QSizeF(k, k)));
    }
    return out;
}

Color HomeRowCoachLayer::color(const QString &label, const CoachFrame &frame) const
{
    const auto tint = frame.keyTint.constFind(label);
    if (tint != frame.keyTint.cend()) {
        if (*tint == HomeRowCoach::CoachTint::wave)
            return waveColor;
        if (*tint == HomeRowCoach::CoachTint::praise)
            return praiseColor;
    }
    const auto finger = settings.fingerMapping.finger(label);
    if (!finger)
        return praiseColor;
    if (settings.keyboardColorMode == KeyboardColorMode::cutePink)
        return FingerColors::cutePinkActivePalette()[*finger];
    return FingerColors::palette()[*finger];
}

double HomeRowCoachLayer::fillFactor(const QString &label, const CoachFrame &frame) const
{
    const auto tint = frame.keyTint.constFind(label);
    return tint != frame.keyTint.cend() && *tint == HomeRowCoach::CoachTint::wave ? 0.62 : 0.38;
}

QRectF HomeRowCoachLayer::bubbleFrame() const
{
    const auto a = keyRect(QStringLiteral("A"));
    const QPointF home = a ? a->center() : QPointF(132 * scale, 178 * scale);
    const double s = scale;
    const QPointF centre(home.x() + 239 * s, home.y() - 22 * s - 5 * s - 70 * s);
    return QRectF(centre - QPointF(253 * s, 70 * s), QSizeF(506 * s, 140 * s));
}

} // namespace fingora
