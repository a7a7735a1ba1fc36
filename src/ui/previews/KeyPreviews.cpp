#include "ui/previews/KeyPreviews.h"

#include "model/keymodel/L10n.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/MetalChassisBackdrop.h"
#include "model/renderer/SystemColors.h"
#include "model/settings/PreviewColors.h"
#include "ui/kit/BlurCache.h"
#include "ui/renderer/ModeFonts.h"
#include "ui/settings/SettingsStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace fingora {

using SettingsStyle::qcolor;
using SettingsStyle::systemFont;

namespace {

// Named apart from the pickers' rounded fill: in a batch of sources both would be overloads, and
// the pickers' one (plain rounded corners) would be chosen for a colour.
void fillPreviewShape(QPainter &p, const QRectF &r, double radius, const QBrush &brush)
{
    p.fillPath(ModeFonts::roundedRect(r, radius), brush);
}

// A border drawn inside the edge of its rounded rectangle.
void innerBorder(QPainter &p, const QRectF &r, double radius, double width, const QBrush &brush)
{
    const QRectF in = r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.strokePath(ModeFonts::roundedRect(in, std::max(radius - width / 2, 0.0)),
        QPen(brush, width));
}

void centredText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
    const QColor &color)
{
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// A blurred rounded rectangle, as a glow behind a key.
void glow(QPainter &p, const QRectF &r, double radius, double blur, const Color &color,
    double opacity)
{
    if (opacity <= 0)
        return;
    p.save();
    p.setOpacity(p.opacity() * std::min(opacity, 1.0));
    if (blur <= 0.01) {
        fillPreviewShape(p, r, radius, qcolor(color));
    } else {
        const QString key = QStringLiteral("pv:%1x%2:%3").arg(r.width(), 0, 'f', 2)
                                .arg(r.height(), 0, 'f', 2).arg(radius, 0, 'f', 2);
        BlurCache::paint(p, ModeFonts::roundedRect(r, radius), key, blur, color);
    }
    p.restore();
}

double deviceScale(const QPainter &p)
{
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    return dpr * std::max(std::abs(p.transform().m11()), 0.01);
}

} // namespace

void paintThroughLayer(QPainter &p, const QRectF &band, const std::function<void(QPainter &)> &draw)
{
    if (band.width() <= 0 || band.height() <= 0)
        return;
    const double k = deviceScale(p);
    QImage layer(QSize(int(std::ceil(band.width() * k)), int(std::ceil(band.height() * k))),
        QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        lp.scale(k, k);
        lp.translate(-band.topLeft());
        draw(lp);
    }
    p.drawImage(QRectF(band.topLeft(), QSizeF(layer.width() / k, layer.height() / k)), layer);
}

void paintFadingRight(QPainter &p, const QRectF &band, const std::function<void(QPainter &)> &draw)
{
    paintThroughLayer(p, band, [&](QPainter &lp) {
        draw(lp);
        // Opaque to three quarters of the width, then fading out to the right edge.
        lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QLinearGradient g(band.topLeft(), band.topRight());
        g.setColorAt(0, Qt::black);
        g.setColorAt(0.75, Qt::black);
        g.setColorAt(1, Qt::transparent);
        lp.fillRect(band, g);
        lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
    });
}

void paintShadowedText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
    const QColor &color, const QColor &shadow, double blur)
{
    const double k = deviceScale(p);
    const double margin = 3 * blur + 1;
    const QRectF area = r.adjusted(-margin, -margin, margin, margin);
    QImage layer(QSize(int(std::ceil(area.width() * k)), int(std::ceil(area.height() * k))),
        QImage::Format_ARGB32_Premultiplied);
    if (!layer.isNull()) {
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::TextAntialiasing);
            lp.scale(k, k);
            lp.translate(-area.topLeft());
            lp.setFont(font);
            lp.setPen(shadow);
            lp.drawText(r, Qt::AlignCenter, text);
        }
        BlurCache::blurImage(layer, blur * k);
        p.drawImage(area, layer);
    }
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}


QString demoLabel(const DemoKeyLabels::Labels &labels, const QString &key)
{
    const auto it = labels.constFind(key);
    return it != labels.cend() && !it->isEmpty() ? *it : key;
}

QStringList homeKeyLabels(const DemoKeyLabels::Labels &labels)
{
    QStringList out;
    for (const char *key : {"A", "S", "D", "F"})
        out << demoLabel(labels, QString::fromLatin1(key));
    return out;
}

// --- Slider ends ---

void HighlightKeySwatch::paint(QPainter &p, const QRectF &r) const
{
    const double s = std::clamp(strength, 0.0, 1.0);
    const QPointF c = r.center();
    glow(p, QRectF(c.x() - 13, c.y() - 12, 26, 24), 5, s * 7, tint, s * 0.8);
    const QRectF key(c.x() - 11, c.y() - 11, 22, 22);
    fillPreviewShape(p, key, 5, qcolor(tint, 0.3 + 0.7 * s));
    centredText(p, key, label, systemFont(11, FontWeight::bold), SettingsStyle::white(0.4 + 0.6 * s));
}

void MiniKeyboardSwatch::paint(QPainter &p, const QRectF &r) const
{
    const double k = scale;
    const QSizeF sz = size();
    if (k <= 0)
        return;
    const QRectF plate(r.center().x() - sz.width() / 2, r.center().y() - sz.height() / 2,
        sz.width(), sz.height());
    fillPreviewShape(p, plate, 5 * k, qcolor(Color(0.12, 0.12, 0.14)));
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 6; ++i) {
            const QRectF key(plate.left() + 4 * k + i * 11 * k, plate.top() + 4 * k + row * 10 * k,
                9 * k, 8 * k);
            fillPreviewShape(p, key, 2 * k, qcolor(Color::gray(0.34 + 0.03 * row)));
        }
    }
}

// --- Keyboard form and fingerprint sensor ---

QSizeF KeyboardFormPreview::blockSize() const
{
    const KeyboardForm f = form.value_or(detected);
    const double height = 4 * u + 3 * s;
    // ANSI's widest row: four keys, then the Enter two keys and a gap wide.
    if (f == KeyboardForm::ansi)
        return {6 * u + 5 * s, height};
    return {5 * u + 4 * s, height};
}

namespace {

// The automatic card's sparkles badge, centred at `centre`.
void sparklesBadge(QPainter &p, QPointF centre, double padding, const Color &accent)
{
    const double d = 7 + 2 * padding;
    const QRectF circle(centre.x() - d / 2, centre.y() - d / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(qcolor(accent));
    p.drawEllipse(circle);
    SettingsStyle::symbol(p, QStringLiteral("sparkles"),
        circle.adjusted(padding, padding, -padding, -padding), Qt::white);
}

} // namespace

void KeyboardFormPreview::paint(QPainter &p, const QRectF &r) const
{
    const KeyboardForm f = form.value_or(detected);
    const QPainterPath plate = ModeFonts::roundedRect(r, 5);
    p.save();
    p.setClipPath(plate, Qt::IntersectClip);
    p.fillPath(plate, qcolor(Color::gray(0.13)));
    const QSizeF block = blockSize();
    // Every row is aligned to the block's right edge.
    const double right = r.center().x() + block.width() / 2;
    double y = r.center().y() - block.height() / 2;
    const auto key = [&](double x, double top, double w, double h, const Color &c) {
        fillPreviewShape(p, QRectF(x, top, w, h), 1.4, qcolor(c));
    };
    const auto rowOf = [&](double rightEdge, double top, int n) {
        for (int i = 0; i < n; ++i)
            key(rightEdge - (n - i) * u - (n - 1 - i) * s, top, u, u, cap);
    };
    rowOf(right, y, 5);
    y += u + s;
    if (f == KeyboardForm::ansi) {
        rowOf(right - u - s, y, 4);
        key(right - u, y, u, u, cap);
        y += u + s;
        const double enter = 2 * u + s;
        rowOf(right - enter - s, y, 4);
        key(right - enter, y, enter, u, accent);
        y += u + s;
    } else {
        rowOf(right - u - s, y, 4);
        rowOf(right - u - s, y + u + s, 4);
        key(right - u, y, u, 2 * u + s, accent);
        y += 2 * (u + s);
    }
    if (f == KeyboardForm::jis) {
        const double w = 4 * u + 2 * s;
        const double left = right - w;
        key(left, y, u, u, accent);
        key(left + u + s, y, 2 * u, u, cap);
        key(left + 3 * u + 2 * s, y, u, u, accent);
    } else {
        key(right - (4 * u + 3 * s), y, 4 * u + 3 * s, u, cap);
    }
    p.restore();
    if (!form)
        // Tucked into the plate's corner: the card's slot would cut it off outside.
        sparklesBadge(p, r.topRight() + QPointF(-6, 6), 2.5, accent);
}

void TouchIDPreview::paint(QPainter &p, const QRectF &r) const
{
    const bool sensor = present.value_or(detected);
    const double width = 9 + 3 + 9 + 3 + (sensor ? 11 : 9);
    const double height = 11;
    const QRectF row(r.center().x() - width / 2, r.center().y() - height / 2, width, height);
    const double cy = row.center().y();
    fillPreviewShape(p, QRectF(row.left(), cy - 4.5, 9, 9), 2, qcolor(cap));
    fillPreviewShape(p, QRectF(row.left() + 12, cy - 4.5, 9, 9), 2, qcolor(cap));
    if (sensor)
        SettingsStyle::symbol(p, QStringLiteral("touchid"), QRectF(row.left() + 24, cy - 5.5, 11, 11),
            qcolor(accent));
    else
        fillPreviewShape(p, QRectF(row.left() + 24, cy - 4.5, 9, 9), 2, qcolor(cap));
    if (!present)
        sparklesBadge(p, row.topRight() + QPointF(3, -3), 2, accent);
}

// --- Frames ---

namespace {

void threeKeys(QPainter &p, QPointF centre, bool isLight)
{
    const QColor fill = qcolor(Color::gray(isLight ? 0.55 : 0.8));
    for (int i = 0; i < 3; ++i)
        fillPreviewShape(p, QRectF(centre.x() - 16.5 + i * 12, centre.y() - 5, 9, 10), 2, fill);
}

QRectF centred(const QRectF &r, QSizeF size)
{
    return QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2,
        size.width(), size.height());
}

} // namespace

void KeyboardFramePreview::paint(QPainter &p, const QRectF &r) const
{
    const QRectF frame = centred(r, {58, 24});
    if (style != KeyboardFrameStyle::none) {
        const bool metal = style == KeyboardFrameStyle::metal;
        innerBorder(p, frame, 6, 5,
            QBrush(MetalChassisBackdrop::bezelGradient(isLight, metal).toQGradient(frame)));
        innerBorder(p, frame, 6, 0.7,
            QBrush(MetalChassisBackdrop::chamferGradient(metal).toQGradient(frame)));
    }
    threeKeys(p, frame.center(), isLight);
}

void KeyboardFramePresencePreview::paint(QPainter &p, const QRectF &r) const
{
    const QRectF frame = centred(r, {58, 24});
    Color plate;
    if (glass)
        plate = Color(1, 1, 1, isLight ? 0.55 : 0.18);
    else
        plate = Color::gray(isLight ? 0.9 : 0.2);
    const QRectF area = framed ? frame : frame.adjusted(9, 5, -9, -5);
    const double radius = framed ? 6 : 4;
    fillPreviewShape(p, area, radius, qcolor(plate));
    if (glass)
        innerBorder(p, area, radius, 0.7, SettingsStyle::white(0.6));
    threeKeys(p, frame.center(), isLight);
}

// --- Theme, legend colour and colour mode ---

namespace {

// Four keys sharing `area` 3 apart.
std::array<QRectF, 4> sharedKeys(const QRectF &area)
{
    const double w = std::max((area.width() - 9) / 4, 0.0);
    std::array<QRectF, 4> keys;
    for (int i = 0; i < 4; ++i)
        keys[i] = QRectF(area.left() + i * (w + 3), area.top(), w, area.height());
    return keys;
}

void themePanel(QPainter &p, const QRectF &r, KeyboardTheme theme)
{
    fillPreviewShape(p, r, 5, qcolor(KeyboardThemes::panelColor(theme)));
}

} // namespace

void KeyboardThemePreview::paint(QPainter &p, const QRectF &r) const
{
    themePanel(p, r, theme);
    const auto keys = sharedKeys(r.adjusted(5, 5, -5, -5));
    for (int i = 0; i < 4; ++i) {
        fillPreviewShape(p, keys[i], 3, qcolor(KeyboardThemes::neutralKeyColor(theme)));
        centredText(p, keys[i], labels.value(i), systemFont(9, FontWeight::bold),
            qcolor(KeyboardThemes::keyTextColor(theme)));
    }
}

void KeyLabelColorPreview::paint(QPainter &p, const QRectF &r) const
{
    themePanel(p, r, theme);
    const auto keys = sharedKeys(r.adjusted(5, 5, -5, -5));
    for (int i = 0; i < 4; ++i) {
        const Color tint = FingerColors::palette()[PreviewColors::homeFingers[i]];
        Color fill = KeyboardThemes::neutralKeyColor(theme);
        Color text = custom.value_or(KeyboardThemes::keyTextColor(theme));
        if (matchTint) {
            fill = tint.opacity(0.5);
            text = tint.labelTint(theme == KeyboardTheme::light);
        }
        fillPreviewShape(p, keys[i], 3, qcolor(fill));
        centredText(p, keys[i], labels.value(i), systemFont(11, FontWeight::bold), qcolor(text));
    }
}

void KeyboardModePreview::paint(QPainter &p, const QRectF &r) const
{
    const double width = 4 * 22 + 3 * 3;
    const double left = r.center().x() - width / 2;
    const bool outline = mode == KeyboardColorMode::custom && customScheme
        && customScheme->borderEnabled;
    for (int i = 0; i < 4; ++i) {
        const QRectF key(left + i * 25, r.center().y() - 14, 22, 28);
        const Color fill = PreviewColors::modeKeyColor(mode, customScheme, PreviewColors::homeFingers[i]);
        fillPreviewShape(p, key, 3, qcolor(fill));
        if (outline)
            p.strokePath(ModeFonts::roundedRect(key, 3), QPen(qcolor(customScheme->borderColor), 1));
        centredText(p, key, labels.value(i), systemFont(10, FontWeight::semibold),
            qcolor(PreviewColors::modeTextColor(mode, fill)));
    }
}

// --- Typing bar and highlight ---

void TypingBarPreview::paint(QPainter &p, const QRectF &r) const
{
    const double height = 7 + 3 + 22;
    const double top = r.center().y() - height / 2;
    const double cx = r.center().x();
    const QString text = SettingsStyle::localized(QStringLiteral("preview.text"));
    if (mode == TypingBarMode::aboveKeyboard) {
        const QRectF bar(cx - 25, top, 50, 7);
        fillPreviewShape(p, bar, 2, qcolor(Color::gray(0.55)));
        centredText(p, bar, text, systemFont(6, FontWeight::medium), SettingsStyle::white(0.85));
    }
    const QRectF block(cx - 25, top + 10, 50, 22);
    fillPreviewShape(p, block, 3, qcolor(Color::gray(0.28)));
    const double keysWidth = 7 * 4 + 6;
    for (int i = 0; i < 7; ++i)
        fillPreviewShape(p, QRectF(cx - keysWidth / 2 + i * 5, block.center().y() - 7, 4, 14), 1,
            SettingsStyle::white(0.15));
    if (mode == TypingBarMode::overlayOnKeyboard) {
        const QRectF bar(cx - 20, block.center().y() - 4, 40, 8);
        fillPreviewShape(p, bar, 2, SettingsStyle::white(0.55));
        centredText(p, bar, text, systemFont(6, FontWeight::semibold), SettingsStyle::black(0.7));
    }
}

void KeyHighlightPreview::paint(QPainter &p, const QRectF &r) const
{
    const double radius = keyW * 0.16;
    const QPointF c = r.center();
    const QRectF key(c.x() - keyW / 2, c.y() - keyH / 2, keyW, keyH);
    if (mode == KeyHighlightMode::glow) {
        const QSizeF halo(keyW * 1.28, keyH * 1.24);
        glow(p, QRectF(c.x() - halo.width() / 2, c.y() - halo.height() / 2, halo.width(),
                    halo.height()),
            radius, keyH * 0.25, FingerColors::palette()[Finger::leftIndex], 0.85);
    }
    const QPainterPath shape = ModeFonts::roundedRect(key, radius);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    switch (mode) {
    case KeyHighlightMode::off:
    case KeyHighlightMode::glow:
        p.fillRect(key, qcolor(Color::gray(0.33)));
        break;
    case KeyHighlightMode::finger:
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(key.left() + i * keyW / 4, key.top(), keyW / 4, keyH), qcolor(asdf[i]));
        break;
    case KeyHighlightMode::custom:
        p.fillRect(key, qcolor(custom));
        break;
    }
    p.restore();
    p.strokePath(ModeFonts::roundedRect(key.adjusted(0.5, 0.5, -0.5, -0.5), radius),
        QPen(SettingsStyle::white(0.6), 1));
    paintShadowedText(p, key, label, systemFont(keyH * 0.5, FontWeight::bold), Qt::white,
        SettingsStyle::black(0.65), 1);
}

// --- Optional rows ---

namespace {

void labelledKey(QPainter &p, const QRectF &key, double fill, const QString &label, double size,
    FontWeight weight, double textOpacity)
{
    fillPreviewShape(p, key, 3, qcolor(Color::gray(fill)));
    centredText(p, key, label, systemFont(size, weight), SettingsStyle::white(textOpacity));
}

double rowWidth(int keys, double keyWidth)
{
    return keys > 0 ? keys * keyWidth + (keys - 1) * 3 : 0;
}

// A row of labelled keys 24 wide, its right quarter fading.
void capRow(QPainter &p, double cx, double top, const QStringList &labels, double height,
    double fill)
{
    const double width = rowWidth(int(labels.size()), 24);
    const QRectF band(cx - width / 2, top, width, height);
    paintFadingRight(p, band, [&](QPainter &lp) {
        for (int i = 0; i < labels.size(); ++i)
            labelledKey(lp, QRectF(band.left() + i * 27, top, 24, height), fill, labels[i], 9,
                FontWeight::semibold, 0.92);
    });
}

} // namespace

void RowTogglePreview::paint(QPainter &p, const QRectF &r) const
{
    // The optional row keeps its height when absent, so the letter rows never move.
    const double height = 3 * 16 + 2 * 3;
    // Three rows are taller than a card's slot: shrink to fit rather than cut a row in half.
    p.save();
    if (r.height() > 0 && r.height() < height) {
        const double k = r.height() / height;
        p.translate(r.center());
        p.scale(k, k);
        p.translate(-r.center());
    }
    const double cx = r.center().x();
    double y = r.center().y() - height / 2;
    if (row == Row::number) {
        if (shown)
            capRow(p, cx, y, numLabels, 16, 0.36);
        y += 19;
    }
    capRow(p, cx, y, {"Q", "W", "E", "R"}, 16, 0.3);
    y += 19;
    capRow(p, cx, y, {"A", "S", "D", "F"}, 16, 0.3);
    y += 19;
    if (row == Row::space && shown) {
        const QRectF band(cx - 43.5, y, 87, 16);
        paintFadingRight(p, band, [&](QPainter &lp) {
            fillPreviewShape(lp, QRectF(band.left(), y, 15, 16), 3, qcolor(Color::gray(0.3)));
            fillPreviewShape(lp, QRectF(band.left() + 18, y, 51, 16), 3, qcolor(Color::gray(0.36)));
            fillPreviewShape(lp, QRectF(band.left() + 72, y, 15, 16), 3, qcolor(Color::gray(0.3)));
        });
    }
    p.restore();
}

void FunctionRowPreview::paint(QPainter &p, const QRectF &r) const
{
    const double height = 14 + 3 + 18;
    const double width = rowWidth(4, 26);
    const QRectF fnBand(r.center().x() - width / 2, r.center().y() - height / 2, width, 14);
    if (showFunctionRow) {
        paintFadingRight(p, fnBand, [&](QPainter &lp) {
            for (int i = 0; i < 4; ++i)
                labelledKey(lp, QRectF(fnBand.left() + i * 29, fnBand.top(), 26, 14), 0.3,
                    fnLabels.value(i), 8, FontWeight::semibold, 0.92);
        });
    }
    const QRectF numBand(fnBand.left(), fnBand.bottom() + 3, width, 18);
    paintFadingRight(p, numBand, [&](QPainter &lp) {
        for (int i = 0; i < 4; ++i)
            labelledKey(lp, QRectF(numBand.left() + i * 29, numBand.top(), 26, 18), 0.36,
                numLabels.value(i), 10, FontWeight::semibold, 0.95);
    });
}

// --- Opposite Shift ---

void OppositeShiftPreview::paint(QPainter &p, const QRectF &r) const
{
    static const QStringList keys = {"Z", "X", "C", "V", "F", "N", "M", ",", ".", "-"};
    const double width = 13 * 2 + 9 * 10 + 1.5 * 11;
    const QFont captionFont = systemFont(7, FontWeight::semibold);
    const double captionHeight = QFontMetricsF(captionFont).height();
    const double height = 14 + 3 + captionHeight;
    double x = r.center().x() - width / 2;
    const double top = r.center().y() - height / 2;
    const QColor lit = qcolor(Color(0.2, 0.5, 0.95));
    const auto shiftKey = [&](bool highlighted) {
        const QRectF key(x, top, 13, 14);
        fillPreviewShape(p, key, 2, highlighted ? lit : qcolor(Color::gray(0.25)));
        centredText(p, key, QStringLiteral("\u21E7"), systemFont(8, FontWeight::bold),
            highlighted ? QColor(Qt::white) : SettingsStyle::white(0.6));
        x += 13 + 1.5;
    };
    shiftKey(!opposite);
    for (const QString &key : keys) {
        const bool highlight = key == QLatin1String("F");
        const QRectF cap(x, top, 9, 14);
        fillPreviewShape(p, cap, 2, qcolor(highlight ? Color(0.4, 0.8, 0.4) : Color::gray(0.22)));
        centredText(p, cap, demoLabel(labels, key),
            systemFont(6, highlight ? FontWeight::bold : FontWeight::medium),
            highlight ? QColor(Qt::white) : SettingsStyle::white(0.65));
        x += 9 + 1.5;
    }
    shiftKey(opposite);
    const QString caption = L10n::shared().format(
        opposite ? QStringLiteral("shiftPreview.right") : QStringLiteral("shiftPreview.left"),
        {FormatArg(demoLabel(labels, QStringLiteral("F")))});
    centredText(p, QRectF(r.left(), top + 17, r.width(), captionHeight), caption, captionFont,
        qcolor(opposite ? Color(0.4, 0.85, 0.45) : Color(0.9, 0.55, 0.3)));
}

// --- Shortcut hints ---

QFont HotkeyHintPreview::lineFont(const QString &line, double width)
{
    // Whole pixels first, down to 5; past that the letters are narrowed instead.
    QFont font = systemFont(7, FontWeight::semibold);
    while (font.pixelSize() > 5 && QFontMetricsF(font).horizontalAdvance(line) > width)
        font.setPixelSize(font.pixelSize() - 1);
    int stretch = 100;
    while (stretch > 50 && QFontMetricsF(font).horizontalAdvance(line) > width) {
        stretch -= 5;
        font.setStretch(stretch);
    }
    return font;
}

void HotkeyHintPreview::paint(QPainter &p, const QRectF &r) const
{
    const QStringList hints = {
        QStringLiteral("\u2318S\n") + SettingsStyle::localized(QStringLiteral("hotkey.save")),
        QStringLiteral("\u2318N\n") + SettingsStyle::localized(QStringLiteral("hotkey.new")),
        QStringLiteral("\u2318Z\n") + SettingsStyle::localized(QStringLiteral("hotkey.undo")),
    };
    const double width = 3 * 28 + 2 * 4;
    const double left = r.center().x() - width / 2;
    const double cy = r.center().y();
    for (int i = 0; i < 3; ++i) {
        const QRectF cap(left + i * 32, cy - 14, 28, 28);
        if (withHint && style != HotkeyHintStyle::normal) {
            const bool colored = style == HotkeyHintStyle::color;
            glow(p, cap.adjusted(-2, -2, 2, 2), 3, 5, colored ? color : Color(1, 1, 1),
                colored ? 0.55 : 0.32);
        }
        const bool filled = withHint && style == HotkeyHintStyle::color;
        fillPreviewShape(p, cap, 3, filled ? qcolor(color) : qcolor(Color::gray(0.3)));
        innerBorder(p, cap, 3, 0.5, SettingsStyle::white(withHint ? 0.35 : 0.15));
        if (withHint) {
            // Two tight lines: the shortcut, then its name, each whole on the cap.
            const QFontMetricsF fm(systemFont(7, FontWeight::semibold));
            const QStringList lines = hints[i].split(QLatin1Char('\n'));
            const double lineHeight = fm.height() - 2;
            double y = cap.center().y() - lineHeight * lines.size() / 2;
            for (const QString &line : lines) {
                const double room = lineWidth;
                centredText(p, QRectF(cap.center().x() - room / 2, y, room, lineHeight + 2).adjusted(0, -1, 0, -1),
                    line, lineFont(line, room), Qt::white);
                y += lineHeight;
            }
        } else {
            centredText(p, cap, labels.value(i), systemFont(13, FontWeight::semibold),
                SettingsStyle::white(0.9));
        }
    }
}

// --- Shortcut section cards ---

namespace {

// A schematic hand whose top is at `top`: four fingers over a palm.
void handBlob(QPainter &p, double cx, double top, double opacity)
{
    p.save();
    p.setOpacity(p.opacity() * opacity);
    const QColor ink = SettingsStyle::black(0.75);
    paintThroughLayer(p, QRectF(cx - 10, top - 1, 20, 24), [&](QPainter &lp) {
        const QRectF palm(cx - 9, top + 7, 18, 14);
        fillPreviewShape(lp, palm, 5, ink);
        const double fingersWidth = 4 * 3 + 3 * 1.5;
        for (int i = 0; i < 4; ++i)
            fillPreviewShape(lp, QRectF(cx - fingersWidth / 2 + i * 4.5, top, 3, 10), 1.5, ink);
        lp.strokePath(ModeFonts::roundedRect(palm, 5), QPen(SettingsStyle::white(0.5), 0.6));
    });
    p.restore();
}

// The 76 × 38 card with its 3 × 8 keys; returns the card.
template<class KeyColor>
QRectF shortcutCard(QPainter &p, const QRectF &r, KeyColor keyColor)
{
    const QRectF card(r.center().x() - 38, r.center().y() - 19, 76, 38);
    fillPreviewShape(p, card, 4, qcolor(Color(0.12, 0.12, 0.14)));
    const double keyW = (76 - 8 - 7 * 2) / 8.0;
    const double rowsHeight = 3 * 7 + 2 * 2;
    const double top = card.center().y() - rowsHeight / 2;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 8; ++col)
            fillPreviewShape(p, QRectF(card.left() + 4 + col * (keyW + 2), top + row * 9, keyW, 7), 1.5,
                qcolor(keyColor(row, col)));
    }
    return card;
}

void twoHands(QPainter &p, const QRectF &card, double opacity)
{
    // Two 18-wide hands 10 apart, centred and 6 lower; a blob is 21 high.
    const double cy = card.center().y() + 6;
    const double top = cy - 10.5;
    handBlob(p, card.center().x() - 14, top, opacity);
    handBlob(p, card.center().x() + 14, top, opacity);
}

} // namespace

Color ShortcutsModePreview::keyColor(int row, int col) const
{
    if (!shortcutsOnly) {
        static const Color byColumn[8] = {SystemColors::pink, SystemColors::orange,
            SystemColors::yellow, SystemColors::green, SystemColors::green, SystemColors::cyan,
            SystemColors::accent, SystemColors::purple};
        return withOpacity(byColumn[std::clamp(col, 0, 7)], 0.55);
    }
    const bool lit = (row == 0 && col == 2) || (row == 1 && col == 4) || (row == 1 && col == 1)
        || (row == 2 && col == 6);
    return lit ? withOpacity(accent, 0.85) : Color::gray(0.3);
}

void ShortcutsModePreview::paint(QPainter &p, const QRectF &r) const
{
    const QRectF card = shortcutCard(p, r, [this](int row, int col) { return keyColor(row, col); });
    if (!shortcutsOnly) {
        twoHands(p, card, 0.8);
        return;
    }
    const QPointF c = card.center() + QPointF(-24, 9);
    centredText(p, QRectF(c.x() - 10, c.y() - 8, 20, 16), QStringLiteral("\u2318"),
        systemFont(10, FontWeight::bold), qcolor(accent));
}

Color DimHandsPreview::keyColor(int row, int col) const
{
    return row == 1 && (col == 2 || col == 5) ? withOpacity(accent, 0.85) : Color::gray(0.3);
}

void DimHandsPreview::paint(QPainter &p, const QRectF &r) const
{
    const QRectF card = shortcutCard(p, r, [this](int row, int col) { return keyColor(row, col); });
    twoHands(p, card, dimmed ? 0.3 : 0.95);
}

} // namespace fingora
