#include "ui/hub/AdaptiveDrillView.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeSettings.h"
#include "ui/hub/DrillBlock.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/MotionEffect.h"

namespace fingora {

using namespace HubParts;

namespace {

constexpr Color kAdaptiveAccent {0.30, 0.70, 0.95};
constexpr Color kAdaptiveGood {0.25, 0.78, 0.45};
constexpr Color kAdaptiveStar {0.95, 0.74, 0.30};
constexpr Color kAdaptiveBad {0.95, 0.35, 0.32};

HubBox *focusButton(AppState &s, AdaptiveEngine::Focus focus, const char *titleKey)
{
    const AppState *sp = &s;
    const auto selected = [sp, focus] { return sp->adaptive.focus() == focus; };
    AppState *mp = &s;
    return choicePill(s, selected,
        {text(QString::fromLatin1(titleKey), 11, FontWeight::semibold, choiceInk(s, selected))}, 14,
        5, [mp, focus] { mp->adaptive.setFocus(focus); });
}

} // namespace

AdaptiveDrillView::AdaptiveDrillView(
    const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : HubBox(Qt::Vertical, 12, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("adaptive"));
    AppState &s = context.state;
    const AppState *sp = &s;
    AdaptiveEngine *e = &s.adaptive;
    setPadding(16, 16 + 28, 16, 16 + 28); // a 560 × 520 frame, centred on the card

    auto *header = screenHeader(s, QStringLiteral("hub.exercise.adaptive"), std::move(onClose));
    m_lock = symbol(QStringLiteral("lock.fill"), 11, role(s, &CounterPalette::accent));
    header->add(m_lock, 0, Qt::AlignVCenter);
    header->add(text(QStringLiteral("hub.escHint"), 11, FontWeight::regular,
                    role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignVCenter);
    add(header);

    auto *toggle = new HubBox(Qt::Horizontal, 6);
    auto *keys = focusButton(s, AdaptiveEngine::Focus::keys, "adaptive.focus.keys");
    keys->setObjectName(QStringLiteral("focusKeys"));
    auto *pairs = focusButton(s, AdaptiveEngine::Focus::bigrams, "adaptive.focus.bigrams");
    pairs->setObjectName(QStringLiteral("focusBigrams"));
    toggle->add(keys);
    toggle->add(pairs);
    add(toggle, 0, Qt::AlignHCenter);
    addStretch();

    m_stripSlot = new HubBox(Qt::Vertical, 0);
    add(m_stripSlot, 0, Qt::AlignHCenter);

    auto *metrics = new HubBox(Qt::Horizontal, 10);
    metrics->setObjectName(QStringLiteral("metrics"));
    metrics->add(metricPill(QStringLiteral("speedometer"), [sp, e] {
        return speedText(*sp, e->liveKPM());
    }, kAdaptiveAccent));
    metrics->add(metricPill(QStringLiteral("target"),
        [e] { return QStringLiteral("%1%").arg(e->runAccuracy()); }, kAdaptiveGood));
    auto *stars = new HubBox(Qt::Horizontal, 2);
    stars->setObjectName(QStringLiteral("lineStars"));
    for (int i = 0; i < 3; ++i) {
        auto *star = symbol(QString(), 11, [sp, e, i] {
            return i < e->lastLineStars() ? kAdaptiveStar : HubStyle::palette(*sp).textTertiary.opacity(0.4);
        });
        star->setName([e, i] {
            return i < e->lastLineStars() ? QStringLiteral("star.fill") : QStringLiteral("star");
        });
        stars->add(star);
    }
    metrics->add(stars, 0, Qt::AlignVCenter);
    m_stars = stars;
    m_metrics = metrics;
    add(metrics, 0, Qt::AlignHCenter);

    m_drill = new DrillBlock(s, DrillSource::of(*e), {kAdaptiveAccent, kAdaptiveGood, kAdaptiveBad, 12});
    add(m_drill);
    refresh();
}

void AdaptiveDrillView::syncStrip()
{
    const AdaptiveEngine &e = m_context.state.adaptive;
    const QString key = e.usingFallback() ? QStringLiteral("warmup")
                                          : e.focusLabels().join(QChar(0x1F));
    if (key == m_stripKey && (m_strip || key.isEmpty()))
        return;
    m_stripKey = key;
    delete m_strip;
    const AppState &s = m_context.state;
    if (e.usingFallback()) {
        auto *note = new HubBox(Qt::Vertical, 4);
        note->setObjectName(QStringLiteral("warmup"));
        note->add(symbol(QStringLiteral("wand.and.stars"), 18, role(s, &CounterPalette::accent)), 0,
            Qt::AlignHCenter);
        auto *words = text(QStringLiteral("adaptive.warmup"), 12, FontWeight::regular,
            role(s, &CounterPalette::textSecondary));
        words->setWraps(true, Qt::AlignHCenter);
        note->add(words);
        note->setPadding(0, 0, 0, 4);
        m_strip = note;
    } else if (!e.focusLabels().isEmpty()) {
        auto *strip = new HubBox(Qt::Vertical, 6);
        strip->setObjectName(QStringLiteral("focusStrip"));
        strip->add(text(QStringLiteral("adaptive.focus"), 11, FontWeight::semibold,
                       role(s, &CounterPalette::textTertiary)),
            0, Qt::AlignHCenter);
        auto *chips = new HubBox(Qt::Horizontal, 6);
        for (const QString &l : e.focusLabels()) {
            auto *chip = new HubBox(Qt::Horizontal, 0);
            auto *words = new HubLabel(l == QLatin1String(" ") ? QStringLiteral("\u2423") : l,
                HubStyle::mono(15, FontWeight::bold), role(s, &CounterPalette::accentText));
            words->setAlignment(Qt::AlignCenter);
            words->setMinimumWidth(26);
            chip->add(words);
            chip->setPadding(4, 5);
            chip->setShape(HubBox::Shape::rounded, 7);
            chip->setFill(role(s, &CounterPalette::accent));
            chips->add(chip);
        }
        strip->add(chips, 0, Qt::AlignHCenter);
        strip->setPadding(0, 0, 0, 4);
        m_strip = strip;
    }
    if (m_strip)
        m_stripSlot->add(m_strip);
}

void AdaptiveDrillView::refresh()
{
    const AdaptiveEngine &e = m_context.state.adaptive;
    m_lock->setVisible(m_context.state.practiceSettings().hardMode());
    m_stars->setVisible(e.lastLineStars() >= 1);
    syncStrip();
    const bool hasDrill = e.drill().has_value();
    m_metrics->setVisible(hasDrill);
    m_drill->setVisible(hasDrill);
    PracticeEffects::motion(m_metrics)->setOpacity(e.engaged() ? 1.0 : 0.5);
    HubBox::refresh();
}

} // namespace fingora
