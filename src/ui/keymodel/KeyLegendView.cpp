#include "ui/keymodel/KeyLegendView.h"

#include "model/editor/LegendPresets.h"
#include "model/keymodel/KeyLegendImageStore.h"
#include "model/keymodel/KeyLegendLayout.h"
#include "ui/keymodel/FingoraBoltMark.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace fingora {

void KeyLegendView::paint(QPainter &painter, const QRectF &box) const
{
    const Color color = legend.color(autoColor);
    const double s = KeyLegendLayout::legendSize(legend, baseSize);
    if (!(s > 0) || !std::isfinite(s))
        return;
    switch (legend.kind) {
    case KeyLegend::Kind::text:
        paintText(painter, box, color, s);
        break;
    case KeyLegend::Kind::symbol:
        SymbolIcons::paint(painter, legend.value,
            KeyLegendLayout::symbolRect(box, KeyLegendLayout::symbolFontSize(s)), color);
        break;
    case KeyLegend::Kind::brand:
        FingoraBoltMark {color}.paint(painter, KeyLegendLayout::brandRect(box, s));
        break;
    case KeyLegend::Kind::image:
        paintImage(painter, box, color, s);
        break;
    }
}

void KeyLegendView::paintText(
    QPainter &painter, const QRectF &box, const Color &color, double s) const
{
    if (legend.value.isEmpty() || color.alpha() <= 0)
        return;
    const double inset = KeyLegendLayout::textInset(baseSize);
    const QRectF line = box.adjusted(inset, 0, -inset, 0);
    TextStyle style {
        KeyLegendLayout::textFontSize(legend.value, s), FontWeight::semibold, FontDesign::rounded};
    const double full = style.size;
    // ❤️ and ☀️ have one-colour text forms in the text fonts, which Qt would pick first: an
    // emoji legend asks the colour emoji font before them.
    const bool emoji = LegendPresets::containsEmoji(legend.value);
    const auto fontOf = [emoji](const TextStyle &st) {
        QFont f = FontRoles::font(st);
        if (emoji)
            f.setFamilies(FontRoles::families(FontRoles::Role::emoji));
        return f;
    };
    QFont font = fontOf(style);
    const double k = KeyLegendLayout::fitScale(
        QFontMetricsF(font).horizontalAdvance(legend.value), line.width());
    if (k < 1.0) {
        // Font sizes come in whole pixels, so step down from the estimate until the line fits
        // or the smallest allowed size is reached.
        const double smallest = std::min(full, std::ceil(full * KeyLegendLayout::minTextScale));
        style.size = std::max(smallest, std::floor(full * k));
        font = fontOf(style);
        while (style.size > smallest
            && QFontMetricsF(font).horizontalAdvance(legend.value) > line.width()) {
            style.size -= 1;
            font = fontOf(style);
        }
    }
    const QFontMetricsF fm(font);
    // Still too long at the smallest size: cut at the end rather than spill over the key.
    const QString text = fm.horizontalAdvance(legend.value) > line.width()
        ? fm.elidedText(legend.value, Qt::ElideRight, std::max(0.0, line.width()))
        : legend.value;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(color.toQColor());
    painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    painter.restore();
}

void KeyLegendView::paintImage(
    QPainter &painter, const QRectF &box, const Color &color, double s) const
{
    // Only names of the store's own form are opened; anything else reads as missing.
    const std::optional<QImage> picture = KeyLegendImageStore::image(legend.value);
    if (!picture || picture->isNull()) {
        SymbolIcons::paint(painter, QString::fromUtf16(KeyLegendLayout::placeholderSymbol),
            KeyLegendLayout::symbolRect(box, KeyLegendLayout::placeholderFontSize(s)),
            KeyLegendLayout::placeholderColor(color));
        return;
    }
    const QRectF target = KeyLegendLayout::imageRect(picture->size(), box, s);
    if (target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, *picture);
    painter.restore();
}

} // namespace fingora
