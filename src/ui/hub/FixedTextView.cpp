#include "ui/hub/FixedTextView.h"

#include "model/app/AppState.h"
#include "model/app/StoredCount.h"
#include "model/hub/DrillDisplay.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeSettings.h"
#include "platform/ports/Clipboard.h"
#include "platform/ports/SettingsStore.h"
#include "ui/hub/ConfettiBurst.h"
#include "ui/hub/CountUpNumber.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/NextKeyRow.h"
#include "ui/hub/PassageText.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/hub/ResultParts.h"
#include "ui/hub/TextPanel.h"
#include "ui/kit/Animator.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace fingora {

using namespace HubParts;

namespace {

constexpr Color kTextGood {0.25, 0.78, 0.45};
constexpr Color kTextAccent {0.30, 0.70, 0.95};
constexpr Color kTextBad {0.95, 0.35, 0.30};

using TextPhase = FixedTextEngine::Phase;
using TextMode = FixedTextEngine::Mode;

// The passage as coloured text at a size, in a box that shows and shakes on every wrong key
// when active (the running pass) and is a plain preview otherwise.
class PassageBox : public TextPanel {
public:
    PassageBox(const AppState &s, double size, bool active)
        : TextPanel(14)
        , m_state(s)
        , m_size(size)
        , m_active(active)
        , m_shake(this)
    {
        setObjectName(QStringLiteral("passageBox"));
        setLay([this](QTextLayout &layout, double width) { return layPassage(layout, width); });
        setMaximumHeight(240);
        m_flash.setOnChange([this] { relayout(); });
        m_lastTick = s.fixedText.missTick();
        setBackground([this](QPainter &p, const QRectF &area) {
            if (!m_active)
                return;
            const CounterPalette palette = HubStyle::palette(m_state);
            const QRectF r = area.adjusted(1.25, 1.25, -1.25, -1.25);
            QPainterPath path;
            path.addRoundedRect(r, 12, 12);
            p.fillPath(path, HubStyle::q(palette.tabInactiveSurface.opacity(0.6)));
            const double f = m_flash.value();
            p.setPen(QPen(HubStyle::q(palette.stroke.opacity(0.5).blended(kTextBad, f)), 1 + 1.5 * f));
            p.drawPath(path);
        });
    }
    void follow()
    {
        const FixedTextEngine &e = m_state.fixedText;
        m_flash.animateTo(e.missFlash() && m_active ? 1 : 0, Motion::easeOut(0.18));
        if (m_active && e.missTick() != m_lastTick)
            m_shake.step();
        m_lastTick = e.missTick();
        relayout();
        // The current letter stays in sight as the pass moves down a long passage.
        if (m_active && e.index() != m_keptIndex) {
            m_keptIndex = e.index();
            if (const auto at = currentPosition())
                keepInView(*at);
        }
    }

private:
    double layPassage(QTextLayout &layout, double width) const
    {
        const FixedTextEngine &e = m_state.fixedText;
        const PassageColors colors {kTextGood, kTextAccent.blended(kTextBad, m_flash.value()),
            HubStyle::palette(m_state).textPrimary};
        return PassageText::lay(layout,
            DrillDisplay::passageRuns(e.drill(), e.index(), {false}), colors, m_size, width, 6);
    }

    // Where the current unit starts in the laid-out text; none past the end.
    std::optional<int> currentPosition() const
    {
        const FixedTextEngine &e = m_state.fixedText;
        int at = 0;
        for (const PassageRun &run : DrillDisplay::passageRuns(e.drill(), e.index(), {false})) {
            if (run.state == PassageRun::State::current)
                return at;
            at += int(run.text.size());
        }
        return std::nullopt;
    }

    const AppState &m_state;
    double m_size;
    bool m_active;
    int m_keptIndex = -1;
    Animator m_flash {0};
    Shake m_shake;
    int m_lastTick = 0;
};

// The bar of the passage typed so far, 360 wide, with its counts.
class FixedProgress : public QWidget {
public:
    explicit FixedProgress(const AppState &s)
        : m_state(s)
    {
        setFixedSize(360, 8 + 5 + int(std::ceil(QFontMetricsF(font()).height())));
        setObjectName(QStringLiteral("progressRow"));
    }
    QFont font() const { return HubStyle::font(11, FontWeight::medium); }
    static double progress(const FixedTextEngine &e)
    {
        if (!e.drill() || e.drill()->keys.isEmpty())
            return 0;
        return double(e.index()) / double(e.drill()->keys.size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const FixedTextEngine &e = m_state.fixedText;
        const double fraction = progress(e);
        const CounterPalette palette = HubStyle::palette(m_state);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(HubStyle::q(palette.textTertiary.opacity(0.2)));
        p.drawRoundedRect(QRectF(0, 0, 360, 8), 4, 4);
        p.setBrush(HubStyle::q(kTextAccent));
        p.drawRoundedRect(QRectF(0, 0, std::max(fraction * 360, 4.0), 8), 4, 4);
        p.setFont(font());
        p.setPen(HubStyle::q(palette.textTertiary));
        const QRectF labels(0, 13, 360, height() - 13);
        const int total = e.drill() ? int(e.drill()->keys.size()) : 0;
        p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("%1 / %2").arg(e.index()).arg(total));
        p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter,
            QStringLiteral("%1%").arg(std::lround(fraction * 100)));
    }

private:
    const AppState &m_state;
};

HubBox *textModeButton(AppState &s, TextMode mode, const char *titleKey)
{
    const AppState *sp = &s;
    const auto active = [sp, mode] { return sp->fixedText.mode() == mode; };
    FixedTextEngine *e = &s.fixedText;
    // The action runs on the chosen pill as well: a new standard passage.
    return choicePill(s, active,
        {text(QString::fromLatin1(titleKey), 11, FontWeight::semibold, choiceInk(s, active))}, 12, 5,
        [e, mode] {
            e->mode = mode;
            e->rebuildPassage();
            e->reset();
        });
}

} // namespace

FixedTextView::FixedTextView(
    const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : HubBox(Qt::Vertical, 10, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("fixedText"));
    AppState &s = context.state;
    const AppState *sp = &s;
    setPadding(16, 16 + 28, 16, 16 + 28);

    auto *header = screenHeader(s, QStringLiteral("tab.test"), std::move(onClose));
    auto *live = label(QString(), 11, FontWeight::regular, role(s, &CounterPalette::textSecondary));
    live->setText([sp] {
        const FixedTextEngine &e = sp->fixedText;
        return speedText(*sp, e.liveKPM()) + QStringLiteral(" \u00B7 %1%").arg(e.accuracy());
    });
    live->setObjectName(QStringLiteral("liveFigures"));
    m_liveFigures = live;
    header->add(live, 0, Qt::AlignVCenter);
    m_lock = symbol(QStringLiteral("lock.fill"), 11, role(s, &CounterPalette::accent));
    header->add(m_lock, 0, Qt::AlignVCenter);
    m_balance = new QWidget;
    m_balance->setFixedSize(50, 1);
    header->add(m_balance, 0, Qt::AlignVCenter);
    add(header);
    addStretch();
    refresh();
}

void FixedTextView::pasteFromClipboard()
{
    const auto text = m_context.state.clipboard().text();
    if (!text)
        return;
    FixedTextEngine &e = m_context.state.fixedText;
    e.customText = *text;
    e.mode = TextMode::custom;
    e.rebuildPassage();
    e.reset();
}

QWidget *FixedTextView::makeReady()
{
    AppState &s = m_context.state;
    const AppState *sp = &s;
    FixedTextEngine *e = &s.fixedText;
    auto *v = new HubBox(Qt::Vertical, 12);
    v->setObjectName(QStringLiteral("ready"));
    auto *modes = new HubBox(Qt::Horizontal, 6);
    auto *standard = textModeButton(s, TextMode::standard, "text.mode.standard");
    standard->setObjectName(QStringLiteral("modeStandard"));
    auto *endurance = textModeButton(s, TextMode::endurance, "text.mode.endurance");
    endurance->setObjectName(QStringLiteral("modeEndurance"));
    auto *custom = textModeButton(s, TextMode::custom, "text.mode.custom");
    custom->setObjectName(QStringLiteral("modeCustom"));
    modes->add(standard);
    modes->add(endurance);
    modes->add(custom);
    v->add(modes, 0, Qt::AlignHCenter);

    if (e->mode() == TextMode::custom) {
        auto *paste = new HubBox(Qt::Horizontal, 6);
        paste->setObjectName(QStringLiteral("paste"));
        const auto ink = role(s, &CounterPalette::accentText);
        paste->add(symbol(QStringLiteral("doc.on.clipboard"), 12, ink), 0, Qt::AlignVCenter);
        paste->add(text(QStringLiteral("text.paste"), 12, FontWeight::semibold, ink), 0,
            Qt::AlignVCenter);
        paste->setPadding(14, 6);
        paste->setShape(HubBox::Shape::capsule);
        paste->setFill(role(s, &CounterPalette::accent));
        paste->setAction([this] { pasteFromClipboard(); });
        v->add(paste, 0, Qt::AlignHCenter);
        if (!e->drill()) {
            auto *hint = text(QStringLiteral("text.paste.hint"), 11, FontWeight::regular,
                role(s, &CounterPalette::textTertiary));
            hint->setWraps(true, Qt::AlignHCenter);
            v->add(hint);
        }
        if (e->customTextCut()) {
            auto *cut = label(L10n::shared().format(QStringLiteral("text.paste.cut"),
                                  {FixedTextEngine::customLimit}),
                11, FontWeight::regular, role(s, &CounterPalette::textSecondary));
            cut->setObjectName(QStringLiteral("pasteCut"));
            cut->setWraps(true, Qt::AlignHCenter);
            v->add(cut);
        }
    } else {
        auto *best = label(QString(), 13, FontWeight::regular, role(s, &CounterPalette::record));
        best->setText([sp, e] {
            const qint64 stored = StoredCount::read(
                sp->defaults(), FixedTextEngine::bestKPMPrefix + e->scriptKey());
            return L10n::shared().string(QStringLiteral("counter.best.short")) + QLatin1Char(' ')
                + speedText(*sp, int(stored));
        });
        best->setObjectName(QStringLiteral("best"));
        v->add(best, 0, Qt::AlignHCenter);
    }
    auto *preview = new PassageBox(s, 16, false);
    v->add(preview);
    if (e->drill()) {
        auto *start = ResultParts::actionButton(s,
            L10n::shared().string(QStringLiteral("test.start")), [e] { e->start(); });
        start->setObjectName(QStringLiteral("start"));
        v->add(start, 0, Qt::AlignHCenter);
        v->add(label(QStringLiteral("\u23B5 ") + L10n::shared().string(QStringLiteral("hub.startHint")),
                   11, FontWeight::regular, role(s, &CounterPalette::textTertiary)),
            0, Qt::AlignHCenter);
    }
    return v;
}

QWidget *FixedTextView::makeRunning()
{
    AppState &s = m_context.state;
    const FixedTextEngine *e = &s.fixedText;
    auto *v = new HubBox(Qt::Vertical, 14);
    v->setObjectName(QStringLiteral("running"));
    v->add(new PassageBox(s, 18, true));
    NextKeyRow::Source source;
    source.unit = [e]() -> std::optional<QString> {
        if (!e->drill() || e->index() >= e->drill()->display.size())
            return std::nullopt;
        return e->drill()->display[e->index()];
    };
    source.missFlash = [e] { return e->missFlash(); };
    v->add(new NextKeyRow(s, source, kTextAccent, kTextBad));
    v->add(new FixedProgress(s), 0, Qt::AlignHCenter);
    return v;
}

QWidget *FixedTextView::makeResult()
{
    AppState &s = m_context.state;
    FixedTextEngine *e = &s.fixedText;
    auto *v = new HubBox(Qt::Vertical, 8);
    v->setObjectName(QStringLiteral("result"));
    ResultParts::addSpeedHead(v, s, m_context.scheduler, e->resultKPM(), 52);
    const L10n &l = L10n::shared();
    v->add(label(l.string(QStringLiteral("stats.accuracy"))
                   + QStringLiteral(" %1% \u00B7 %2s").arg(e->resultAccuracy()).arg(e->resultSeconds()),
               11, FontWeight::regular, role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignHCenter);
    if (HubBox *weak = ResultParts::weakKeysRow(s, kTextBad))
        v->add(weak, 0, Qt::AlignHCenter);
    if (e->isNewRecord())
        v->add(ResultParts::newRecordLine(s), 0, Qt::AlignHCenter);
    auto *again = ResultParts::actionButton(s, l.string(QStringLiteral("test.again")), [e] {
        if (e->mode() != TextMode::custom)
            e->rebuildPassage();
        e->start();
    });
    again->setObjectName(QStringLiteral("again"));
    v->add(again, 0, Qt::AlignHCenter);
    return v;
}

void FixedTextView::refresh()
{
    const FixedTextEngine &e = m_context.state.fixedText;
    const int phase = int(e.phase());
    // What the ready view is built from: the mode, whether there is a passage, whether it was cut.
    const int mode = int(e.mode()) * 4 + (e.drill() ? 1 : 0) + (e.customTextCut() ? 2 : 0);
    const bool running = e.phase() == TextPhase::running;
    m_liveFigures->setVisible(running);
    m_lock->setVisible(!running && m_context.state.practiceSettings().hardMode());
    m_balance->setVisible(!running && !m_context.state.practiceSettings().hardMode());
    if (m_shownPhase != phase || !m_phaseView || (e.phase() == TextPhase::ready && mode != m_shownMode)) {
        m_shownPhase = phase;
        m_shownMode = mode;
        delete m_phaseView;
        switch (e.phase()) {
        case TextPhase::ready:
            m_phaseView = makeReady();
            break;
        case TextPhase::running:
            m_phaseView = makeRunning();
            break;
        case TextPhase::finished:
            m_phaseView = makeResult();
            break;
        }
        add(m_phaseView);
        if (e.phase() == TextPhase::finished && e.isNewRecord())
            new ConfettiBurst(m_phaseView, this, QPointF(0, -20));
    }
    for (QWidget *w : m_phaseView->findChildren<QWidget *>()) {
        if (auto *box = dynamic_cast<PassageBox *>(w))
            box->follow();
        else if (auto *row = dynamic_cast<NextKeyRow *>(w))
            row->follow();
    }
    HubBox::refresh();
}

} // namespace fingora
