#include "model/keymodel/KeyLegendLayout.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace fingora::KeyLegendLayout {

double legendSize(const KeyLegend &legend, double baseSize)
{
    return legend.scale * baseSize;
}

int perceivedLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

double textFontSize(const QString &text, double s)
{
    const int n = perceivedLength(text);
    if (n < 2)
        return s;
    if (n < 4)
        return s * 0.8;
    return s * 0.62;
}

double textInset(double baseSize)
{
    return baseSize * 0.12;
}

double fitScale(double naturalWidth, double available, double minScale)
{
    if (!(naturalWidth > available))
        return 1.0;
    if (!(available > 0))
        return minScale;
    return std::clamp(available / naturalWidth, minScale, 1.0);
}

double symbolFontSize(double s)
{
    return s * 0.86;
}

double placeholderFontSize(double s)
{
    return s * 0.7;
}

Color placeholderColor(const Color &legendColor)
{
    return Color(legendColor.red(), legendColor.green(), legendColor.blue(),
        legendColor.alpha() * placeholderOpacity);
}

double symbolSide(double fontSize)
{
    return fontSize * 0.95;
}

QRectF symbolRect(const QRectF &box, double fontSize)
{
    const double side = std::max(0.0, symbolSide(fontSize));
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

QRectF brandRect(const QRectF &box, double s)
{
    const double h = std::max(0.0, s * 1.05);
    return QRectF(box.left(), box.center().y() - h / 2, box.width(), h);
}

QRectF imageRect(const QSizeF &imageSize, const QRectF &box, double s)
{
    const QSizeF frame(std::min(box.width(), s * 1.7), std::min(box.height(), s * 1.25));
    if (imageSize.isEmpty() || frame.isEmpty())
        return {};
    const QSizeF fitted = imageSize.scaled(frame, Qt::KeepAspectRatio);
    return QRectF(box.center().x() - fitted.width() / 2, box.center().y() - fitted.height() / 2,
        fitted.width(), fitted.height());
}

} // namespace fingora::KeyLegendLayout
