#include "ui/pickers/PickerKit.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/PreviewColors.h"
#include "ui/kit/Animator.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/PreviewScope.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

using SettingsStyle::monoFont;
using SettingsStyle::systemFont;

namespace {

QColor qc(const Color &c)
{
    return c.toQColor();
}

void fillPickerRounded(QPainter &p, const QRectF &r, double radius, const QColor &fill)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
}

// A border stroked inside the shape's edge.
void strokeRoundedInside(
    QPainter &p, const QRectF &r, double radius, const QColor &color, double width)
{
    if (color.alpha() == 0 || width <= 0)
        return;
    const double h = width / 2;
    QPainterPath path;
    path.addRoundedRect(
        r.adjusted(h, h, -h, -h), std::max(0.0, radius - h), std::max(0.0, radius - h));
    p.strokePath(path, QPen(color, width));
}

// One line of text: shrinks down to `minScale` of its size when too wide, then elides.
void fittedText(QPainter &p, const QRectF &r, const QString &text, QFont font, const QColor &color,
    double minScale, Qt::Alignment align = Qt::AlignCenter)
{
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    if (w > r.width() && w > 0) {
        const double scale = std::max(minScale, r.width() / w);
        font.setPixelSize(std::max(1, int(std::floor(size * scale))));
        fm = QFontMetricsF(font);
    }
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, int(align | Qt::TextSingleLine), fm.elidedText(text, Qt::ElideRight, r.width()));
}

class TextLine : public QWidget {
public:
    TextLine(PickerContext &context, TextFn text, QFont font, ColorFn color,
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
        : m_context(context)
        , m_text(std::move(text))
        , m_font(std::move(font))
        , m_color(std::move(color))
        , m_align(align)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        QFontMetricsF fm(m_font);
        return {int(std::ceil(fm.horizontalAdvance(m_text()))), int(std::ceil(fm.height()))};
    }
    QSize minimumSizeHint() const override { return {10, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        fittedText(
            p, rect(), m_text(), m_font, m_color(PickerStyle::of(m_context.state)), 1.0, m_align);
    }

private:
    PickerContext &m_context;
    TextFn m_text;
    QFont m_font;
    ColorFn m_color;
    Qt::Alignment m_align;
};

class HeaderRow : public QWidget {
public:
    HeaderRow(PickerContext &context, TextFn title, QString icon)
        : m_context(context)
        , m_title(std::move(title))
        , m_icon(std::move(icon))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {200, 18}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PickerStyle s = PickerStyle::of(m_context.state);
        const QRectF icon(0, (height() - 15) / 2.0, 15, 15);
        SettingsStyle::symbol(p, m_icon, icon, PickerStyle::accent());
        fittedText(p, QRectF(icon.right() + 6, 0, width() - icon.right() - 6, height()), m_title(),
            systemFont(13, FontWeight::semibold), s.primaryText(), 1.0,
            Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    PickerContext &m_context;
    TextFn m_title;
    QString m_icon;
};

class Rule : public QWidget {
public:
    explicit Rule(PickerContext &context)
        : m_context(context)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), PickerStyle::of(m_context.state).hairline());
    }

private:
    PickerContext &m_context;
};

class Footer : public PickerControl {
public:
    Footer(PickerContext &context, SettingsDeepLink link)
        : PickerControl(context, [&context, link] {
            if (context.openSettings)
                context.openSettings(link);
        })
    {
        setObjectName(QStringLiteral("footer"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {200, 18}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PickerStyle s = style();
        const QRectF gear(0, (height() - 12) / 2.0, 12, 12);
        SettingsStyle::symbol(p, QStringLiteral("gearshape.fill"), gear, PickerStyle::accent());
        const QRectF chevron(width() - 10, (height() - 10) / 2.0, 10, 10);
        SettingsStyle::symbol(p, QStringLiteral("chevron.right"), chevron, s.secondaryText());
        fittedText(p, QRectF(gear.right() + 6, 0, chevron.left() - gear.right() - 12, height()),
            L10n::shared().string(QStringLiteral("Åpne alle innstillinger")), systemFont(12),
            PickerStyle::accent(), 1.0, Qt::AlignLeft | Qt::AlignVCenter);
    }
};

class GroupBox : public QWidget {
public:
    GroupBox(PickerContext &context)
        : m_context(context)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillPickerRounded(p, rect(), 8, PickerStyle::of(m_context.state).quietFill());
        fillPickerRounded(p, QRectF(8, 8, 3, height() - 16), 1.5, PickerStyle::accent(0.55));
    }

private:
    PickerContext &m_context;
};

class WrappingNote : public QLabel {
public:
    WrappingNote(
        PickerContext &context, TextFn text, double size, ColorFn color, double lineSpacing)
        : m_context(context)
        , m_text(std::move(text))
        , m_color(std::move(color))
        , m_lineSpacing(lineSpacing)
    {
        setWordWrap(true);
        setFont(systemFont(size));
        setTextFormat(Qt::RichText);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        refresh();
        context.hub.watch(this, [this] { refresh(); });
    }

private:
    void refresh()
    {
        const QString shown = m_text();
        const QColor c = m_color(PickerStyle::of(m_context.state));
        const QString html
            = QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                  .arg(int(std::lround(
                      100 * (1 + m_lineSpacing / std::max(1, QFontInfo(font()).pixelSize())))))
                  .arg(shown.toHtmlEscaped());
        if (html != text())
            setText(html);
        QPalette pal = palette();
        if (pal.color(QPalette::WindowText) != c) {
            pal.setColor(QPalette::WindowText, c);
            setPalette(pal);
        }
    }

    PickerContext &m_context;
    TextFn m_text;
    ColorFn m_color;
    double m_lineSpacing;
};

class Surface : public QWidget {
public:
    explicit Surface(PickerContext &context, QWidget *parent)
        : QWidget(parent)
        , m_context(context)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        fillPickerRounded(p, rect(), 10, PickerStyle::of(m_context.state).surface());
    }

private:
    PickerContext &m_context;
};

class GlyphPreview : public QWidget {
public:
    GlyphPreview(QString glyph, double size)
        : m_glyph(std::move(glyph))
        , m_size(size)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(systemFont(m_size));
        p.drawText(rect(), Qt::AlignCenter, m_glyph);
    }

private:
    QString m_glyph;
    double m_size;
};

class SymbolPreview : public QWidget {
public:
    SymbolPreview(PickerContext &context, QString symbol, double size, ColorFn color)
        : m_context(context)
        , m_symbol(std::move(symbol))
        , m_size(size)
        , m_color(std::move(color))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(width() / 2.0 - m_size / 2, height() / 2.0 - m_size / 2, m_size, m_size);
        SettingsStyle::symbol(p, m_symbol, box, m_color(PickerStyle::of(m_context.state)));
    }

private:
    PickerContext &m_context;
    QString m_symbol;
    double m_size;
    ColorFn m_color;
};

// Fades a block in as it appears and out before it goes, over 0.22 s; at once while the
// picker is not on screen or less motion is asked for.
class BlockFade : public QObject {
public:
    BlockFade(QWidget *widget, bool shown)
        : QObject(widget)
        , m_widget(widget)
        , m_shown(shown)
        , m_opacity(shown ? 1.0 : 0.0)
    {
        m_opacity.setOnChange([this] { step(); });
    }

    void setShown(bool shown)
    {
        if (shown == m_shown || !m_widget->parentWidget())
            return;
        m_shown = shown;
        if (!m_widget->window()->isVisible() || !previewsAnimate(m_widget)) {
            m_opacity.jumpTo(shown ? 1 : 0);
            finish();
            return;
        }
        if (!m_effect) {
            m_effect = new QGraphicsOpacityEffect(m_widget);
            m_effect->setOpacity(m_opacity.value());
            m_widget->setGraphicsEffect(m_effect);
        }
        if (shown)
            m_widget->setVisible(true);
        m_opacity.animateTo(shown ? 1 : 0, Motion::easeOut(0.22));
    }

private:
    void step()
    {
        if (m_effect)
            m_effect->setOpacity(std::clamp(m_opacity.value(), 0.0, 1.0));
        if (m_opacity.value() == m_opacity.target())
            finish();
    }
    void finish()
    {
        if (m_effect) {
            m_widget->setGraphicsEffect(nullptr);
            m_effect = nullptr;
        }
        if (m_widget->isHidden() == m_shown)
            m_widget->setVisible(m_shown);
    }

    QWidget *m_widget;
    bool m_shown;
    Animator m_opacity;
    QGraphicsOpacityEffect *m_effect = nullptr;
};

} // namespace

// --- Colour roles ---

PickerStyle PickerStyle::of(const AppState &state)
{
    return PickerStyle {state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light};
}

QColor PickerStyle::accent(double opacity)
{
    return QColor::fromRgbF(0.42f, 0.52f, 1.0f, float(opacity));
}

QColor PickerStyle::surface() const
{
    return qc(PreviewColors::pickerSurface(light ? KeyboardTheme::light : KeyboardTheme::dark));
}

QColor PickerStyle::tint(double onLight, double onDark) const
{
    return light ? QColor::fromRgbF(0, 0, 0, float(onLight))
                 : QColor::fromRgbF(1, 1, 1, float(onDark));
}

QColor PickerStyle::primaryText() const
{
    return tint(0.85, 1.0);
}

QColor PickerStyle::secondaryText() const
{
    return tint(0.5, 0.6);
}

QColor PickerStyle::quietFill() const
{
    return tint(0.045, 0.06);
}

QColor PickerStyle::hairline() const
{
    return tint(0.08, 0.1);
}

QColor PickerStyle::switchTrackOff() const
{
    return tint(0.16, 0.22);
}

// --- Controls ---

PickerControl::PickerControl(PickerContext &context, std::function<void()> action, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
}

void PickerControl::click()
{
    if (m_action)
        m_action();
}

PickerStyle PickerControl::style() const
{
    return PickerStyle::of(m_context.state);
}

void PickerControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

PickerSwitchRow::PickerSwitchRow(PickerContext &context, TextFn title, FlagFn isOn,
    std::function<void()> action, QWidget *parent)
    : PickerControl(context, std::move(action), parent)
    , m_title(std::move(title))
    , m_isOn(std::move(isOn))
    , m_knob(std::make_unique<Animator>(m_isOn() ? 1.0 : 0.0))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_knob->setOnChange([this] { update(); });
    setAccessibleName(m_title());
    context.hub.watch(this, [this] {
        const double target = m_isOn() ? 1.0 : 0.0;
        if (target != m_knob->target())
            m_knob->animateTo(target, Motion::easeOut(0.15), !isVisible());
    });
}

PickerSwitchRow::~PickerSwitchRow() = default;

void PickerSwitchRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PickerStyle s = style();
    const QRectF track(width() - 38, (height() - 22) / 2.0, 38, 22);
    fittedText(p, QRectF(0, 0, track.left() - 8, height()), m_title(), systemFont(12),
        s.primaryText(), 1.0, Qt::AlignLeft | Qt::AlignVCenter);
    const double t = std::clamp(m_knob->value(), 0.0, 1.0);
    const QColor off = s.switchTrackOff();
    const QColor on = PickerStyle::accent();
    const QColor fill = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * t,
        off.greenF() + (on.greenF() - off.greenF()) * t,
        off.blueF() + (on.blueF() - off.blueF()) * t,
        off.alphaF() + (on.alphaF() - off.alphaF()) * t);
    fillPickerRounded(p, track, 11, fill);
    const QRectF knob(track.left() + 2 + t * (track.width() - 22), track.top() + 2, 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(knob.translated(0, 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

PickerChip::PickerChip(PickerContext &context, TextFn title, FlagFn selected,
    std::function<void()> action, ChipMetrics metrics, QWidget *parent)
    : PickerControl(context, std::move(action), parent)
    , m_title(std::move(title))
    , m_selected(std::move(selected))
    , m_metrics(metrics)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_title());
}

QSize PickerChip::sizeHint() const
{
    return {
        40, int(std::ceil(QFontMetricsF(systemFont(11)).height() + 2 * m_metrics.verticalInset))};
}

void PickerChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PickerStyle s = style();
    const bool on = m_selected();
    const QRectF r = rect();
    fillPickerRounded(p, r, 7, on ? PickerStyle::accent() : s.quietFill());
    if (!on)
        strokeRoundedInside(p, r, 7, s.hairline(), 1);
    fittedText(p, r.adjusted(4, 0, -4, 0), m_title(),
        systemFont(11, on ? FontWeight::semibold : FontWeight::regular),
        on ? QColor(Qt::white) : s.primaryText(), 0.65);
}

PickerTile::PickerTile(PickerContext &context, TextFn label, FlagFn selected, double previewHeight,
    std::function<void()> action, QWidget *preview, TileMetrics metrics, QWidget *parent)
    : PickerControl(context, std::move(action), parent)
    , m_label(std::move(label))
    , m_selected(std::move(selected))
    , m_previewHeight(previewHeight)
    , m_preview(preview)
    , m_metrics(metrics)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_label());
    if (m_preview) {
        m_preview->setParent(this);
        m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_preview->show();
    }
}

QSize PickerTile::sizeHint() const
{
    const double labelH = QFontMetricsF(systemFont(m_metrics.labelSize)).height();
    return {60, int(std::ceil(8 + m_previewHeight + 6 + labelH + 8))};
}

QSize PickerTile::minimumSizeHint() const
{
    return {20, sizeHint().height()};
}

void PickerTile::resizeEvent(QResizeEvent *)
{
    if (m_preview)
        m_preview->setGeometry(
            QRectF(m_metrics.sideInset, 8, width() - 2 * m_metrics.sideInset, m_previewHeight)
                .toRect());
}

void PickerTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PickerStyle s = style();
    const bool on = m_selected();
    const QRectF r = rect();
    fillPickerRounded(p, r, 9, on ? PickerStyle::accent(0.16) : s.quietFill());
    strokeRoundedInside(p, r, 9, on ? PickerStyle::accent() : s.hairline(), on ? 1.5 : 1);
    const double top = 8 + m_previewHeight + 6;
    fittedText(p,
        QRectF(m_metrics.sideInset, top, width() - 2 * m_metrics.sideInset, height() - top - 8),
        m_label(), systemFont(m_metrics.labelSize, on ? FontWeight::semibold : FontWeight::regular),
        on ? s.primaryText() : s.secondaryText(), 0.65);
}

// --- Builders ---

namespace PickerKit {

QWidget *frame(PickerContext &context, int width, QWidget *parent)
{
    auto *f = new Surface(context, parent);
    f->setFixedWidth(width);
    auto *layout = new QVBoxLayout(f);
    layout->setContentsMargins(13, 13, 13, 13);
    layout->setSpacing(11);
    return f;
}

QBoxLayout *columnOf(QWidget *frame)
{
    return static_cast<QBoxLayout *>(frame->layout());
}

QWidget *header(PickerContext &context, TextFn title, const QString &icon)
{
    return new HeaderRow(context, std::move(title), icon);
}

QWidget *label(PickerContext &context, TextFn text)
{
    return new TextLine(context, std::move(text), systemFont(11, FontWeight::medium),
        [](const PickerStyle &s) { return s.secondaryText(); });
}

QWidget *note(PickerContext &context, TextFn text, double size, ColorFn color, double lineSpacing)
{
    return new WrappingNote(context, std::move(text), size, std::move(color), lineSpacing);
}

QWidget *rule(PickerContext &context)
{
    return new Rule(context);
}

QWidget *slider(PickerContext &context, TextFn title, Binding<double> value, double lower,
    double upper, double step, std::function<QString(double)> format)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    auto *t = new TextLine(context, std::move(title), systemFont(11),
        [](const PickerStyle &s) { return s.secondaryText(); });
    t->setFixedWidth(96);
    auto *s = new KitSlider(value.get, value.set, lower, upper, step);
    s->setTint(PickerStyle::accent());
    // Faint white vanishes on the light theme's pale ground: the track takes the theme's tint.
    const auto track = [s, &state = context.state] {
        s->setTrackColor(PickerStyle::of(state).tint(0.14, 0.16));
    };
    track();
    context.hub.watch(s, track);
    auto get = value.get;
    auto *v = new TextLine(
        context, [get, format] { return format(get()); }, monoFont(10, FontWeight::medium),
        [](const PickerStyle &st) { return st.secondaryText(); },
        Qt::AlignRight | Qt::AlignVCenter);
    v->setFixedWidth(42);
    h->addWidget(t);
    h->addWidget(s, 1);
    h->addWidget(v);
    w->setObjectName(QStringLiteral("slider"));
    return w;
}

QWidget *group(PickerContext &context, TextFn title, QWidget *content)
{
    auto *g = new GroupBox(context);
    auto *outer = new QHBoxLayout(g);
    // 8 pt padding, the 3 pt accent bar and 8 pt after it.
    outer->setContentsMargins(8 + 3 + 8, 8, 8, 8);
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(new TextLine(context, std::move(title), systemFont(11, FontWeight::semibold),
        [](const PickerStyle &s) { return s.primaryText(); }));
    column->addWidget(content);
    outer->addLayout(column);
    return g;
}

QWidget *footer(PickerContext &context, SettingsDeepLink link)
{
    return new Footer(context, std::move(link));
}

QWidget *row(const QList<QWidget *> &items, int spacing)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing);
    for (QWidget *item : items)
        h->addWidget(item, 1);
    return w;
}

QWidget *stack(const QList<QWidget *> &items, int spacing)
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(spacing);
    for (QWidget *item : items)
        v->addWidget(item);
    return w;
}

void showWhile(PickerContext &context, QWidget *widget, FlagFn condition, bool fade)
{
    // Only ever hidden explicitly before it has a parent: showing a parentless widget would
    // open it as a window of its own.
    const bool shown = condition();
    if (!shown)
        widget->hide();
    if (fade) {
        auto *f = new BlockFade(widget, shown);
        context.hub.watch(widget, [f, condition] { f->setShown(condition()); });
        return;
    }
    context.hub.watch(widget, [widget, condition] {
        const bool show = condition();
        if (widget->isHidden() == show && widget->parentWidget())
            widget->setVisible(show);
    });
}

QWidget *symbolPreview(PickerContext &context, const QString &symbol, double size, ColorFn color)
{
    return new SymbolPreview(context, symbol, size, std::move(color));
}

QWidget *glyphPreview(const QString &glyph, double size)
{
    return new GlyphPreview(glyph, size);
}

QString secondsText(double seconds)
{
    return L10n::shared().format(QStringLiteral("common.secondsShortFmt"), {seconds});
}

} // namespace PickerKit

} // namespace fingora
