#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace fingora {

namespace {

// The live speed card: the number in the chosen unit over a bar of its share of the scale
// (500 strokes or 100 words a minute). It refreshes every second while the meters tick and
// otherwise only when the settings state changes.
class SpeedGauge : public QWidget {
public:
    explicit SpeedGauge(PickerContext &context)
        : m_context(context)
    {
        setObjectName(QStringLiteral("gauge"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_tick.setInterval(1000);
        QObject::connect(&m_tick, &QTimer::timeout, this, [this] { update(); });
        followTicking();
        context.hub.watch(this, [this] { followTicking(); });
    }

    QSize sizeHint() const override { return {200, 12 + 38 + 9 + 7 + 12}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const PickerStyle st = PickerStyle::of(m_context.state);
        const AppState &s = m_context.state;
        const bool typing = s.statistics.isTypingNow();
        const PickerViews::SpeedCardReading r = PickerViews::speedCardReading(
            typing, s.displaySpeed(s.statistics), s.counterSettings().speedUnit());
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 11, 11);
        p.fillPath(card, st.quietFill());
        const QRectF content = QRectF(rect()).adjusted(14, 12, -14, -12);

        const QColor iconColor = typing ? PickerStyle::accent() : st.secondaryText();
        const QColor numberColor = typing ? st.primaryText() : st.secondaryText();
        const QFont numberFont = SettingsStyle::monoFont(32, FontWeight::semibold);
        const QFontMetricsF nm(numberFont);
        const double baseline = content.top() + nm.ascent();
        SettingsStyle::symbol(p, QStringLiteral("speedometer"),
            QRectF(content.left(), baseline - 22, 24, 24), iconColor);
        p.setFont(numberFont);
        p.setPen(numberColor);
        const double numberX = content.left() + 24 + 8;
        p.drawText(QPointF(numberX, baseline), r.number);
        p.setFont(SettingsStyle::systemFont(12, FontWeight::medium));
        p.setPen(st.secondaryText());
        p.drawText(QPointF(numberX + nm.horizontalAdvance(r.number) + 8, baseline),
            m_context.state.speedUnitLabel());

        const QRectF track(content.left(), content.bottom() - 7, content.width(), 7);
        QPainterPath t;
        t.addRoundedRect(track, 3.5, 3.5);
        p.fillPath(t, st.tint(0.10, 0.14));
        QPainterPath f;
        f.addRoundedRect(QRectF(track.topLeft(),
                             QSizeF(PickerViews::speedBarFill(r.fraction, track.width()), 7)),
            3.5, 3.5);
        p.fillPath(f, typing ? PickerStyle::accent() : st.tint(0.25, 0.35));
    }

private:
    void followTicking()
    {
        if (m_context.state.metersTicking() != m_tick.isActive()) {
            if (m_context.state.metersTicking())
                m_tick.start();
            else
                m_tick.stop();
        }
    }

    PickerContext &m_context;
    QTimer m_tick;
};

} // namespace

namespace PickerViews {

SpeedCardReading speedCardReading(bool typing, long long speed, long long unit)
{
    const double scale = unit == 1 ? 100 : 500;
    return {!typing && speed == 0 ? QStringLiteral("–") : QString::number(speed),
        std::clamp(double(speed) / scale, 0.0, 1.0)};
}

double speedBarFill(double fraction, double width)
{
    return std::max(fraction * width, 5.0);
}

QWidget *speedPicker(PickerContext &c)
{
    AppState &s = c.state;
    QWidget *frame = PickerKit::frame(c, 272);
    QBoxLayout *col = PickerKit::columnOf(frame);
    col->addWidget(PickerKit::header(
        c, [] { return QStringLiteral("Tempo"); }, QStringLiteral("speedometer")));
    col->addWidget(new SpeedGauge(c));
    col->addWidget(PickerKit::label(c, [] { return QStringLiteral("Enhet"); }));
    QList<QWidget *> chips;
    for (const auto &[title, unit] :
        {std::pair {QStringLiteral("Slag/min"), 0}, {QStringLiteral("Ord/min (WPM)"), 1}}) {
        auto *chip = new PickerChip(
            c, [t = title] { return t; },
            [&s, u = unit] { return s.counterSettings().speedUnit() == u; },
            [&s, u = unit] {
                s.counterSettings().speedUnit = u;
                s.saveSettingsDebounced();
            });
        chip->setObjectName("chip:" + title);
        chips << chip;
    }
    col->addWidget(PickerKit::row(chips));
    col->addWidget(PickerKit::rule(c));
    auto *counter = new PickerSwitchRow(
        c, [] { return QStringLiteral("Vis speedometer"); },
        [&s] { return s.counterSettings().counterWindowEnabled(); },
        [&s] {
            s.counterSettings().counterWindowEnabled = !s.counterSettings().counterWindowEnabled();
            s.saveSettingsDebounced();
        });
    counter->setObjectName(QStringLiteral("switch:Vis speedometer"));
    auto *pinned = new PickerSwitchRow(
        c, [] { return QStringLiteral("Fest tempo på tastaturet"); },
        [&s] { return s.counterSettings().cpmPinned(); },
        [&s] {
            s.counterSettings().cpmPinned = !s.counterSettings().cpmPinned();
            s.saveSettingsDebounced();
        });
    pinned->setObjectName(QStringLiteral("switch:Fest tempo på tastaturet"));
    col->addWidget(counter);
    col->addWidget(pinned);
    col->addWidget(PickerKit::rule(c));
    col->addWidget(
        PickerKit::footer(c, {QStringLiteral("anchor:tempo"), QStringLiteral("statistics")}));
    return frame;
}

} // namespace PickerViews

} // namespace fingora
