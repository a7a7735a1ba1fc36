#include "ui/hub/TimedTestView.h"

#include "model/app/AppState.h"
#include "model/app/StoredCount.h"
#include "model/keymodel/L10n.h"
#include "platform/ports/Clipboard.h"
#include "platform/ports/SettingsStore.h"
#include "ui/hub/ConfettiBurst.h"
#include "ui/hub/CountUpNumber.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/ResultParts.h"
#include "ui/hub/TextLines.h"
#include "ui/hub/TextPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace fingora {

using namespace HubParts;

namespace {

constexpr Color kTimedAccent {0.30, 0.70, 0.95};
using TimedKind = TypingTest::Phase::Kind;

// The typed text and the caret, wrapping at the panel's width and kept in view as it grows.
class TypedPanel : public TextPanel {
public:
    explicit TypedPanel(const AppState &s)
        : TextPanel(12)
        , m_state(s)
    {
        setObjectName(QStringLiteral("typedPanel"));
        setLay([this](QTextLayout &layout, double width) { return layTyped(layout, width); });
        setFixedHeight(230);
        setBackground([this](QPainter &p, const QRectF &area) {
            const CounterPalette palette = HubStyle::palette(m_state);
            QPainterPath path;
            path.addRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
            p.fillPath(path, HubStyle::q(palette.tabInactiveSurface.opacity(0.6)));
            p.setPen(QPen(HubStyle::q(palette.stroke.opacity(0.5)), 1));
            p.drawPath(path);
        });
    }
    // Goes to the end only for new text, so the user may scroll back between keys.
    void follow()
    {
        relayout();
        const QString typed = m_state.typingTest.typed();
        if (m_followed && typed == m_lastTyped)
            return;
        m_followed = true;
        m_lastTyped = typed;
        scrollToEnd();
    }

private:
    QString m_lastTyped;
    bool m_followed = false;

    double layTyped(QTextLayout &layout, double width) const
    {
        const QString typed = m_state.typingTest.typed();
        QString text = typed + QStringLiteral("\u258F");
        // Line breaks and tabs stay as typed.
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout.setText(text);
        const QFont font = HubStyle::mono(18);
        layout.setFont(font);
        QTextCharFormat body;
        body.setForeground(HubStyle::q(HubStyle::palette(m_state).textPrimary));
        QTextCharFormat caret;
        caret.setForeground(HubStyle::q(kTimedAccent));
        layout.setFormats({{0, int(typed.size()), body}, {int(typed.size()), 1, caret}});
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
        layout.setTextOption(option);
        return TextLines::breakLines(layout, width);
    }

    const AppState &m_state;
};

HubBox *statBlock(const AppState &s, std::function<QString()> value, const QString &caption,
    std::function<Color()> color)
{
    auto *b = new HubBox(Qt::Vertical, 0);
    auto *v = new HubLabel(QString(), HubStyle::display(44), std::move(color));
    v->setText(std::move(value));
    v->setAlignment(Qt::AlignCenter);
    b->add(v, 0, Qt::AlignHCenter);
    b->add(label(caption, 10, FontWeight::regular, role(s, &CounterPalette::textTertiary)), 0,
        Qt::AlignHCenter);
    return b;
}

} // namespace

const int TimedTestView::lengths[4] = {15, 30, 60, 180};

QString TimedTestView::durationLabel(int seconds)
{
    return seconds > 59 ? QStringLiteral("%1m").arg(seconds / 60) : QStringLiteral("%1s").arg(seconds);
}

TimedTestView::TimedTestView(
    const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : HubBox(Qt::Vertical, 12, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("timed"));
    AppState &s = context.state;
    setPadding(16, 16 + 28, 16, 16 + 28);
    // Named as in the chooser: "tab.test" is the fixed-text test's title.
    auto *header = screenHeader(s, QStringLiteral("hub.exercise.timed"), std::move(onClose));
    auto *balance = new QWidget;
    balance->setFixedSize(50, 1);
    header->add(balance, 0, Qt::AlignVCenter);
    add(header);
    addStretch();
    refresh();
}

void TimedTestView::copyTyped()
{
    m_context.state.clipboard().setText(m_context.state.typingTest.typed());
    m_copied = true;
    std::weak_ptr<int> alive = m_alive;
    m_context.scheduler.startTimer(1.4, [this, alive] {
        if (!alive.lock())
            return;
        m_copied = false;
        refreshTree(this);
    });
    refreshTree(this);
}

QWidget *TimedTestView::makeReady()
{
    AppState &s = m_context.state;
    const AppState *sp = &s;
    TypingTest *test = &s.typingTest;
    auto *v = new HubBox(Qt::Vertical, 16);
    v->setObjectName(QStringLiteral("ready"));
    auto *chips = new HubBox(Qt::Horizontal, 8);
    for (int length : lengths) {
        const auto on = [test, length] { return test->durationSec() == length; };
        auto *chip = choicePill(s, on,
            {label(durationLabel(length), 13, FontWeight::semibold, choiceInk(s, on))}, 14, 7,
            [test, length] { test->durationSec = length; });
        chip->setObjectName(QStringLiteral("length%1").arg(length));
        chips->add(chip);
    }
    v->add(chips, 0, Qt::AlignHCenter);
    auto *best = label(QString(), 13, FontWeight::regular, role(s, &CounterPalette::record));
    best->setText([sp, test] {
        const qint64 stored
            = StoredCount::read(sp->defaults(), TypingTest::bestKey(test->durationSec()));
        return L10n::shared().string(QStringLiteral("counter.best.short")) + QLatin1Char(' ')
            + speedText(*sp, int(stored));
    });
    best->setObjectName(QStringLiteral("best"));
    v->add(best, 0, Qt::AlignHCenter);
    auto *start = ResultParts::actionButton(
        s, L10n::shared().string(QStringLiteral("test.start")), [test] { test->start(); });
    start->setObjectName(QStringLiteral("start"));
    v->add(start, 0, Qt::AlignHCenter);
    v->add(label(QStringLiteral("\u23B5 ") + L10n::shared().string(QStringLiteral("hub.startHint")),
               11, FontWeight::regular, role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignHCenter);
    return v;
}

QWidget *TimedTestView::makeCountdown(int n)
{
    const AppState *sp = &m_context.state;
    auto *figure = new HubLabel(QString::number(n), HubStyle::display(90), [] { return Color(); });
    figure->setFill([sp] { return HubStyle::palette(*sp).primaryStyle(); });
    figure->setAlignment(Qt::AlignCenter);
    figure->setObjectName(QStringLiteral("countdown"));
    return figure;
}

QWidget *TimedTestView::makeRunning()
{
    AppState &s = m_context.state;
    const AppState *sp = &s;
    const TypingTest *test = &s.typingTest;
    auto *v = new HubBox(Qt::Vertical, 12);
    v->setObjectName(QStringLiteral("running"));
    auto *stats = new HubBox(Qt::Horizontal, 24);
    stats->add(statBlock(s, [test] { return QString::number(test->remaining()); },
        L10n::shared().string(QStringLiteral("tab.time")).toLower(), fixed(kTimedAccent)));
    stats->add(statBlock(s, [sp, test] { return QString::number(sp->displayValue(test->liveCPM())); },
        s.speedUnitLabel(), role(s, &CounterPalette::textPrimary)));
    v->add(stats, 0, Qt::AlignHCenter);
    v->add(new TypedPanel(s));
    v->add(label(L10n::shared().string(QStringLiteral("test.cancel")) + QStringLiteral(" \u00B7 Esc"),
               11, FontWeight::regular, role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignHCenter);
    return v;
}

QWidget *TimedTestView::makeResult()
{
    AppState &s = m_context.state;
    const AppState *sp = &s;
    TypingTest *test = &s.typingTest;
    const L10n &l = L10n::shared();
    auto *v = new HubBox(Qt::Vertical, 8);
    v->setObjectName(QStringLiteral("result"));
    ResultParts::addSpeedHead(v, s, m_context.scheduler, test->resultCPM(), 56);
    v->add(label(l.string(QStringLiteral("stats.accuracy"))
                   + QStringLiteral(" %1% \u00B7 ").arg(test->resultAccuracy())
                   + l.string(QStringLiteral("test.peak")) + QLatin1Char(' ')
                   + speedText(s, test->resultPeakCPM()),
               11, FontWeight::regular, role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignHCenter);
    if (test->isNewRecord())
        v->add(ResultParts::newRecordLine(s), 0, Qt::AlignHCenter);
    auto *buttons = new HubBox(Qt::Horizontal, 10);
    auto *again = ResultParts::actionButton(s, l.string(QStringLiteral("test.again")),
        [test] { test->start(); });
    again->setObjectName(QStringLiteral("again"));
    buttons->add(again, 0, Qt::AlignVCenter);
    if (!test->typed().isEmpty()) {
        auto *copy = new HubBox(Qt::Horizontal, 6);
        copy->setObjectName(QStringLiteral("copy"));
        const auto ink = [this, sp] {
            const CounterPalette p = HubStyle::palette(*sp);
            return m_copied ? p.record : p.accent;
        };
        auto *icon = symbol(QString(), 13, ink);
        icon->setName([this] {
            return m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc");
        });
        copy->add(icon, 0, Qt::AlignVCenter);
        copy->add(text(QStringLiteral("test.copy"), 13, FontWeight::semibold, ink), 0,
            Qt::AlignVCenter);
        copy->setPadding(16, 8);
        copy->setShape(HubBox::Shape::capsule);
        copy->setFill(role(s, &CounterPalette::tabInactiveSurface));
        copy->setStroke([ink] { return ink().opacity(0.6); }, 1);
        copy->setAction([this] { copyTyped(); });
        buttons->add(copy, 0, Qt::AlignVCenter);
    }
    v->add(buttons, 0, Qt::AlignHCenter);
    return v;
}

void TimedTestView::refresh()
{
    const TypingTest::Phase phase = m_context.state.typingTest.phase();
    const int key = phase.kind * 10 + (phase.kind == TimedKind::countdown ? phase.count : 0);
    if (m_shown != key || !m_phaseView) {
        m_shown = key;
        delete m_phaseView;
        switch (phase.kind) {
        case TimedKind::idle:
            m_phaseView = makeReady();
            break;
        case TimedKind::countdown:
            m_phaseView = makeCountdown(phase.count);
            break;
        case TimedKind::running:
            m_phaseView = makeRunning();
            break;
        case TimedKind::finished:
            m_phaseView = makeResult();
            break;
        }
        // The running view takes the whole width; the others sit centred.
        if (phase.kind == TimedKind::running)
            add(m_phaseView);
        else
            add(m_phaseView, 0, Qt::AlignHCenter);
        if (phase.kind == TimedKind::finished && m_context.state.typingTest.isNewRecord())
            new ConfettiBurst(m_phaseView, this, QPointF(0, -20));
    }
    for (QWidget *w : m_phaseView->findChildren<QWidget *>()) {
        if (auto *panel = dynamic_cast<TypedPanel *>(w))
            panel->follow();
    }
    HubBox::refresh();
}

} // namespace fingora
