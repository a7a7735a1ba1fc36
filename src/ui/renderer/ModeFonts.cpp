#include "ui/renderer/ModeFonts.h"

namespace fingora::ModeFonts {

namespace {

QFont make(const QString &family, double pointSize, QFont::Weight weight)
{
    QFont f(family);
    // Point sizes in the Parts are the view's points, our logical pixels.
    f.setPixelSize(std::max(1, qRound(pointSize)));
    f.setWeight(weight);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace

QFont system(double pointSize, QFont::Weight weight)
{
    return make(QStringLiteral("Inter"), pointSize, weight);
}

QFont rounded(double pointSize, QFont::Weight weight)
{
    return make(QStringLiteral("Quicksand"), pointSize, weight);
}

QFont monospaced(double pointSize, QFont::Weight weight)
{
    return make(QStringLiteral("Noto Mono"), pointSize, weight);
}

QFont caption()
{
    return system(12);
}

QFont caption2()
{
    return system(11);
}

QFont headline()
{
    return system(13, QFont::DemiBold);
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath p;
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    p.addRoundedRect(rect, r, r);
    return p;
}

} // namespace fingora::ModeFonts
