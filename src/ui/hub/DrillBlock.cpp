#include "ui/hub/DrillBlock.h"

#include "model/app/AppState.h"
#include "model/hub/DrillDisplay.h"
#include "model/practice/AdaptiveEngine.h"
#include "model/practice/PracticeEngine.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/NextKeyRow.h"
#include "ui/hub/PassageText.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/Animator.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace fingora {

namespace {

template<class Engine> DrillSource sourceOf(Engine &e)
{
    DrillSource s;
    s.drill = [&e]() -> const std::optional<PracticeDrill> & { return e.drill(); };
    s.index = [&e] { return e.index(); };
    s.missFlash = [&e] { return e.missFlash(); };
    s.missTick = [&e] { return e.missTick(); };
    s.engaged = [&e] { return e.engaged(); };
    s.progress = [&e] { return e.progress(); };
    return s;
}

Color mix(const Color &a, const Color &b, double t)
{
    return a.blended(b, std::clamp(t, 0.0, 1.0));
}

} // namespace

DrillSource DrillSource::of(PracticeEngine &engine)
{
    return sourceOf(engine);
}

DrillSource DrillSource::of(AdaptiveEngine &engine)
{
    return sourceOf(engine);
}

// The bar of the typed share of the line, with the counts under it; at most 360 points wide.
class DrillBlock::ProgressBar : public QWidget {
public:
    ProgressBar(DrillBlock &block)
        : m_block(block)
    {
        setFixedHeight(7 + 5 + int(std::ceil(QFontMetricsF(font()).height())));
        setMaximumWidth(360);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("progressRow"));
    }
    QFont font() const { return HubStyle::font(10, FontWeight::medium); }
    QSize sizeHint() const override { return QSize(360, minimumHeight()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const DrillSource &src = m_block.m_source;
        const auto &drill = src.drill();
        const double fraction = src.progress();
        const auto figures = DrillDisplay::progress(drill, src.index(), fraction);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const CounterPalette palette = HubStyle::palette(m_block.m_state);
        const double w = width();
        p.setPen(Qt::NoPen);
        p.setBrush(HubStyle::q(palette.stroke.opacity(0.25)));
        p.drawRoundedRect(QRectF(0, 0, w, 7), 3.5, 3.5);
        const double fill = std::max(w * fraction, 7.0);
        QLinearGradient g(QPointF(0, 0), QPointF(fill, 0));
        g.setColorAt(0, HubStyle::q(m_block.m_style.accent));
        g.setColorAt(1, HubStyle::q(m_block.m_style.good));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0, 0, fill, 7), 3.5, 3.5);
        p.setFont(font());
        p.setPen(HubStyle::q(palette.textTertiary));
        const QRectF labels(0, 12, w, height() - 12);
        p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1/%2").arg(figures.typed).arg(figures.total));
        p.drawText(
            labels, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(figures.percent));
    }

private:
    DrillBlock &m_block;
};

// The whole line in large monospaced type, coloured unit by unit, on a rounded card.
class DrillBlock::Card : public QWidget {
public:
    Card(DrillBlock &block)
        : m_block(block)
    {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        m_flash.setOnChange([this] { update(); });
        m_dim.jumpTo(block.m_source.engaged() ? 1 : 0.6);
        m_dim.setOnChange([this] { update(); });
        setObjectName(QStringLiteral("targetCard"));
    }
    void follow(bool flash, bool engaged)
    {
        m_flash.animateTo(flash ? 1 : 0, Motion::easeOut(0.18));
        m_dim.animateTo(engaged ? 1 : 0.6, Motion::easeOut(0.2));
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        QTextLayout layout;
        return int(std::ceil(lay(layout, w - 40))) + 32;
    }
    QSize sizeHint() const override { return QSize(516, heightForWidth(516)); }
    double opacity() const { return m_dim.value(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const CounterPalette palette = HubStyle::palette(m_block.m_state);
        const DrillSource &src = m_block.m_source;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_dim.value());
        const QRectF r = QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25);
        QPainterPath path;
        path.addRoundedRect(r, 14, 14);
        p.fillPath(path, HubStyle::q(palette.tabInactiveSurface.opacity(0.6)));
        const double f = m_flash.value();
        const Color rest
            = src.engaged() ? m_block.m_style.accent.opacity(0.5) : palette.stroke.opacity(0.4);
        p.setPen(QPen(HubStyle::q(mix(rest, m_block.m_style.bad, f)), 1.5 + f));
        p.drawPath(path);
        QTextLayout layout;
        lay(layout, width() - 40);
        layout.draw(&p, QPointF(20, 16));
    }

private:
    // Lays the passage out at `width`, its runs coloured; the height used.
    double lay(QTextLayout &layout, double width) const
    {
        const DrillSource &src = m_block.m_source;
        const PassageColors colors {m_block.m_style.good,
            mix(m_block.m_style.accent, m_block.m_style.bad, m_flash.value()),
            HubStyle::palette(m_block.m_state).textPrimary};
        return PassageText::lay(
            layout, DrillDisplay::passageRuns(src.drill(), src.index()), colors, 26, width, 8);
    }

    DrillBlock &m_block;
    Animator m_flash {0};
    Animator m_dim {1};
};

DrillBlock::DrillBlock(
    const AppState &state, DrillSource source, DrillBlockStyle style, QWidget *parent)
    : HubBox(Qt::Vertical, style.spacing, parent)
    , m_state(state)
    , m_source(std::move(source))
    , m_style(style)
{
    setObjectName(QStringLiteral("drillBlock"));
    m_progress = new ProgressBar(*this);
    add(m_progress, 0, Qt::AlignHCenter);
    NextKeyRow::Source next;
    const DrillSource *src = &m_source;
    next.unit = [src]() -> std::optional<QString> {
        const auto &drill = src->drill();
        const int i = src->index();
        if (!drill || i < 0 || i >= drill->display.size())
            return std::nullopt;
        return drill->display[i];
    };
    next.missFlash = [src] { return src->missFlash(); };
    next.opacity = [src] { return src->engaged() ? 1.0 : 0.55; };
    m_nextKey = new NextKeyRow(state, next, m_style.accent, m_style.bad);
    add(m_nextKey);
    m_card = new Card(*this);
    add(m_card);
    m_shake = new Shake(m_card);
    m_lastTick = m_source.missTick();
    refresh();
}

DrillBlock::~DrillBlock()
{
    delete m_shake;
}

QWidget *DrillBlock::targetCard() const
{
    return m_card;
}

QWidget *DrillBlock::nextKeyRow() const
{
    return m_nextKey;
}

double DrillBlock::shakeOffset() const
{
    return m_shake->offset();
}

void DrillBlock::refresh()
{
    const int tick = m_source.missTick();
    if (tick != m_lastTick) {
        m_lastTick = tick;
        m_shake->step();
    }
    m_nextKey->follow();
    m_card->follow(m_source.missFlash(), m_source.engaged());
    m_card->updateGeometry();
    m_progress->update();
    m_card->update();
}

} // namespace fingora
