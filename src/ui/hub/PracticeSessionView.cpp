#include "ui/hub/PracticeSessionView.h"

#include "model/app/AppState.h"
#include "model/hub/DrillDisplay.h"
#include "model/hub/HubColors.h"
#include "model/keymodel/L10n.h"
#include "ui/hub/ConfettiBurst.h"
#include "ui/hub/DrillBlock.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/LadderMapView.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/Animator.h"
#include "ui/kit/MotionEffect.h"

#include <QPainter>

namespace fingora {

using namespace HubParts;

namespace {


// One capsule per stage: done, current (with its glow) and to come; colours slide over 0.5 s.
class StepperBar : public QWidget, public HubRefreshable {
public:
    explicit StepperBar(const AppState &s)
        : m_state(s)
    {
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_at.jumpTo(current());
        m_at.setOnChange([this] { update(); });
    }
    int count() const { return std::max(1, int(m_state.practice->stages().size())); }
    int current() const { return std::min(m_state.practice->stageIndex(), count() - 1); }
    void refresh() override
    {
        if (m_at.target() != current())
            m_at.animateTo(current(), Motion::easeOut(0.5));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int n = count();
        const double w = (width() - 3.0 * (n - 1)) / n;
        const double at = m_at.value();
        const Color later = HubStyle::palette(m_state).stroke.opacity(0.22);
        for (int i = 0; i < n; ++i) {
            const QRectF seg(i * (w + 3), 2, w, 6);
            // How far the current mark has come over this segment.
            const double currentness = std::max(0.0, 1 - std::abs(at - i));
            const Color base = i < at ? HubColors::good : later;
            const Color c = base.blended(HubColors::accent, currentness);
            p.setPen(Qt::NoPen);
            p.setBrush(HubStyle::q(c));
            p.drawRoundedRect(seg, 3, 3);
            if (currentness > 0) {
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(HubStyle::q(HubColors::accent.opacity(0.45 * currentness)), 3));
                p.drawRoundedRect(seg.adjusted(-0.5, -0.5, 0.5, 0.5), 3, 3);
            }
        }
    }

private:
    const AppState &m_state;
    Animator m_at {0};
};

} // namespace

PracticeSessionView::PracticeSessionView(const HubContext &context, QWidget *parent)
    : HubBox(Qt::Vertical, 16, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ladderSession"));
    AppState &s = context.state;
    const AppState *sp = &s;
    PracticeEngine *e = s.practice.get();
    setPadding(22, 0, 22, 18);

    // Stage stepper.
    auto *stepper = new HubBox(Qt::Vertical, 7);
    stepper->add(new StepperBar(s));
    auto *stepLabel = new HubBox(Qt::Horizontal, 5);
    const auto tertiary = role(s, &CounterPalette::textTertiary);
    stepLabel->add(symbol(QStringLiteral("list.number"), 10, tertiary), 0, Qt::AlignVCenter);
    auto *count = label(QString(), 11, FontWeight::bold, tertiary);
    count->setText([e] {
        const int n = std::max(1, int(e->stages().size()));
        return QStringLiteral("%1 / %2").arg(std::min(e->stageIndex(), n - 1) + 1).arg(n);
    });
    count->setObjectName(QStringLiteral("stepCount"));
    stepLabel->add(count, 0, Qt::AlignVCenter);
    stepper->add(stepLabel, 0, Qt::AlignHCenter);
    m_stepper = stepper;
    add(stepper);

    // Header.
    auto *header = new HubBox(Qt::Vertical, 4);
    auto *titleRow = new HubBox(Qt::Horizontal, 6);
    m_boltMark = symbol(QStringLiteral("bolt.fill"), 14, fixed(HubColors::warn));
    titleRow->add(m_boltMark, 0, Qt::AlignVCenter);
    auto *title = label(QString(), 18, FontWeight::bold, fixed(CounterPalette::brand()));
    title->setText([e] { return e->stageTitle(); });
    title->setObjectName(QStringLiteral("stageTitle"));
    titleRow->add(title, 0, Qt::AlignVCenter);
    m_loopPill = tintPill(
        QStringLiteral("infinity"),
        [] { return L10n::shared().string(QStringLiteral("practice.map.loop")); }, HubColors::accent, 3, 11,
        FontWeight::bold, 11, FontWeight::semibold, 8, 3, 0.14);
    titleRow->add(m_loopPill, 0, Qt::AlignVCenter);
    header->add(titleRow, 0, Qt::AlignHCenter);
    auto *explanation
        = label(QString(), 11, FontWeight::regular, role(s, &CounterPalette::textSecondary));
    explanation->setText([] {
        return L10n::shared().format(
            QStringLiteral("practice.skiptest.desc"), {LadderMapView::accuracyGate});
    });
    m_explanation = explanation;
    header->add(explanation, 0, Qt::AlignHCenter);
    add(header);
    addStretch();

    // Banner slot.
    m_bannerSlot = new HubBox(Qt::Vertical, 0);
    add(m_bannerSlot, 0, Qt::AlignHCenter);

    // Metrics.
    m_metrics = new HubBox(Qt::Horizontal, 10);
    m_metrics->setObjectName(QStringLiteral("metrics"));
    m_metrics->add(metricPill(
        QStringLiteral("speedometer"),
        [sp, e] {
            return speedText(*sp, e->liveKPM());
        },
        HubColors::accent));
    m_metrics->add(metricPill(
        QStringLiteral("target"), [e] { return QStringLiteral("%1%").arg(e->runAccuracy()); },
        HubColors::good));
    m_starsSlot = new HubBox(Qt::Horizontal, 0);
    m_metrics->add(m_starsSlot, 0, Qt::AlignVCenter);
    add(m_metrics, 0, Qt::AlignHCenter);

    m_drill = new DrillBlock(s, DrillSource::of(*e), {HubColors::accent, HubColors::good, HubColors::bad, 16});
    add(m_drill);
    refresh();
}

void PracticeSessionView::syncBanner()
{
    const PracticeEngine &e = *m_context.state.practice;
    const auto kind = DrillDisplay::banner(e);
    const std::optional<int> key = kind ? std::optional<int>(int(*kind)) : std::nullopt;
    if (key == m_bannerKind)
        return;
    m_bannerKind = key;
    delete m_banner;
    if (!kind)
        return;
    QString icon;
    QString words;
    Color tint;
    bool celebrate = false;
    const L10n &l = L10n::shared();
    switch (*kind) {
    case DrillDisplay::Banner::skipPassed:
        icon = QStringLiteral("bolt.fill");
        words = l.string(QStringLiteral("practice.skiptest.passed"));
        tint = HubColors::good;
        celebrate = true;
        break;
    case DrillDisplay::Banner::skipFailed:
        icon = QStringLiteral("arrow.counterclockwise");
        words = l.string(QStringLiteral("practice.skiptest.failed"));
        tint = HubColors::warn;
        break;
    case DrillDisplay::Banner::stageClear:
        icon = QStringLiteral("checkmark.seal.fill");
        words = l.string(QStringLiteral("practice.stageClear"));
        tint = HubColors::good;
        celebrate = true;
        break;
    case DrillDisplay::Banner::stageRetry:
        icon = QStringLiteral("arrow.counterclockwise");
        words = DrillDisplay::retryText(e);
        tint = HubColors::warn;
        break;
    }
    auto *banner = tintPill(
        icon, [words] { return words; }, tint, 6, 13, FontWeight::bold, 14, FontWeight::bold, 14, 7,
        0.15);
    banner->setObjectName(QStringLiteral("banner"));
    m_bannerSlot->add(banner);
    m_banner = banner;
    if (celebrate) {
        PracticeEffects::popIn(banner, 0);
        new ConfettiBurst(banner, this, QPointF(0, 6));
    }
}

void PracticeSessionView::syncStars()
{
    const PracticeEngine &e = *m_context.state.practice;
    const int stars = e.lastLineStars();
    // Built afresh for every finished line, so the stars pop in again.
    const std::optional<int> key
        = stars >= 1 ? std::optional<int>(e.completedCount() * 4 + stars) : std::nullopt;
    if (key == m_starsKey)
        return;
    m_starsKey = key;
    delete m_stars;
    if (!key)
        return;
    auto *row = new HubBox(Qt::Horizontal, 2);
    row->setObjectName(QStringLiteral("lineStars"));
    const CounterPalette palette = HubStyle::palette(m_context.state);
    for (int k = 0; k < 3; ++k) {
        const bool on = k < stars;
        auto *star = symbol(on ? QStringLiteral("star.fill") : QStringLiteral("star"), 11,
            on ? fixed(HubColors::star) : role(m_context.state, &CounterPalette::textTertiary, 0.4));
        PracticeEffects::popIn(star, 0.12 * k);
        row->add(star);
    }
    m_starsSlot->add(row);
    m_stars = row;
}

void PracticeSessionView::refresh()
{
    const PracticeEngine &e = *m_context.state.practice;
    const bool test = e.skipTestActive();
    m_stepper->setVisible(!test);
    m_boltMark->setVisible(test);
    m_explanation->setVisible(test);
    const bool last = !e.stages().isEmpty() && e.stageIndex() == e.stages().size() - 1;
    m_loopPill->setVisible(last && !test);
    syncBanner();
    syncStars();
    PracticeEffects::motion(m_metrics)->setOpacity(e.engaged() ? 1.0 : 0.5);
    m_drill->setVisible(e.drill().has_value());
    HubBox::refresh();
}

} // namespace fingora
