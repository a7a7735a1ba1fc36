#include "ui/renderer/ModeFonts.h"

#include "model/renderer/KeyShape.h"
#include "ui/kit/FontRoles.h"

namespace fingora::ModeFonts {

QFont system(double pointSize, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::system, pointSize, weight);
}

QFont rounded(double pointSize, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::rounded, pointSize, weight);
}

QFont monospaced(double pointSize, FontWeight weight)
{
    // The kit has no monospaced role; Noto Mono ships with the same font packages.
    QFont f = FontRoles::font(FontRoles::Role::system, pointSize, weight);
    f.setFamilies({QStringLiteral("Noto Mono"), QStringLiteral("DejaVu Sans Mono")});
    f.setStyleHint(QFont::Monospace);
    return f;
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
    return system(13, FontWeight::semibold);
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    return KeyShapes::roundedRect(rect, radius, true);
}

} // namespace fingora::ModeFonts
