#include "ui/settings/SettingsStyle.h"

#include "model/keymodel/L10n.h"
#include "model/renderer/SystemColors.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/renderer/ModeFonts.h"

#include <QPainter>

namespace fingora::SettingsStyle {

QColor grey(double white, double opacity)
{
    return QColor::fromRgbF(white, white, white, opacity);
}

QColor white(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, opacity);
}

QColor black(double opacity)
{
    return QColor::fromRgbF(0, 0, 0, opacity);
}

QColor qcolor(const Color &color, double opacity)
{
    QColor c = color.toQColor();
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

QColor accent(double opacity)
{
    return qcolor(SystemColors::accent, opacity);
}

QFont systemFont(double size, FontWeight weight)
{
    return ModeFonts::system(size, weight);
}

QFont monoFont(double size, FontWeight weight)
{
    return ModeFonts::monospaced(size, weight);
}

QString localized(const QString &key)
{
    return L10n::shared().string(key);
}

void symbol(QPainter &painter, const QString &name, const QRectF &box, const QColor &color)
{
    SymbolIcons::paint(painter, name, box, Color::fromQColor(color));
}

} // namespace fingora::SettingsStyle
