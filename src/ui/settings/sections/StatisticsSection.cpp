// The statistics section: the speed unit, the pinned meter's extra figures, the live figures,
// the heatmap switch and the reset of the all-day record. The reset erases the whole history,
// so it asks inline first, the way the best-record row does.

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/keymodel/KeyStatistics.h"
#include "model/overlay/OverlaySettings.h"
#include "model/settings/TwoTapConfirm.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/BestRecordRow.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/SectionParts.h"
#include "ui/settings/sections/StatisticsParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace fingora {

using namespace SettingsStyle;
using SectionParts::text;
using SectionParts::withAlpha;

namespace {

const QColor liveBlue = QColor::fromRgbF(0.3f, 0.7f, 0.95f);
const QColor systemRed = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
const QColor heatmapBlue = QColor::fromRgbF(0.0f, 0.48f, 1.0f);
const QColor systemPurple = QColor::fromRgbF(0.69f, 0.32f, 0.87f);

// A caption at the left and a figure at the right.
QWidget *figureRow(RefreshHub &hub, const char *label, SettingsText *figure)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(SettingsText::key(hub, QString::fromLatin1(label), systemFont(12), white(0.9)));
    row->addStretch(1);
    row->addWidget(figure);
    return w;
}

QWidget *stacked(std::initializer_list<QWidget *> parts)
{
    auto *w = new QWidget;
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    for (QWidget *part : parts)
        column->addWidget(part);
    return w;
}

QWidget *statToggle(RefreshHub &hub, const char *key, Published<bool> &setting)
{
    return new DarkToggleRow(hub, QString::fromLatin1(key), bind(setting));
}

SettingsText *statNote(RefreshHub &hub, const char *key)
{
    return SectionParts::note(hub, key, 10, 0.45);
}

// A sample speed under the speedometer, with its unit after it.
PreviewWidget *speedUnitPreview(const QString &sample, const char *unitKey)
{
    return new PreviewWidget([sample, unit = QString::fromLatin1(unitKey)](QPainter &p, const QRectF &r) {
        StatisticsParts::paintSpeedUnitPreview(p, r, sample, localized(unit));
    });
}

// The live characters or words per minute, redrawn every second while the user types and
// left as drawn once the meters rest.
class LiveSpeedFigure : public SettingsText {
public:
    LiveSpeedFigure(RefreshHub &hub, AppState &state, bool words)
        : SettingsText(hub, [&state, words] { return StatisticsParts::liveSpeedText(
                                  state.statistics.currentCPM(), state.statistics.isTypingNow(), words); },
            monoFont(12, FontWeight::semibold), white(0.55))
        , m_state(state)
    {
        m_timer.setParent(this);
        // A hidden panel has nothing to show: the next refresh after it opens draws anew.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (isVisible())
                redraw();
        });
        const auto period = [this] {
            const int ms = m_state.metersTicking() ? 1000 : 86'400'000;
            if (m_timer.interval() != ms || !m_timer.isActive())
                m_timer.start(ms);
            redraw();
        };
        period();
        hub.watch(this, period);
    }

private:
    void redraw()
    {
        setColor(m_state.statistics.isTypingNow() ? liveBlue : white(0.55));
        refreshText();
    }

    AppState &m_state;
    QTimer m_timer;
};

} // namespace

namespace StatisticsParts {

QColor speedBlue()
{
    return QColor::fromRgbF(0.30f, 0.70f, 0.95f);
}

void paintSpeedUnitPreview(QPainter &p, const QRectF &r, const QString &sample, const QString &unit)
{
    // A column, spacing 2: the symbol (12 pt), then the sample (12 pt bold, even digits) and
    // its unit (8 pt semibold) on one line, spacing 2.
    const QFont figure = systemFont(12, FontWeight::bold);
    const QFont small = systemFont(8, FontWeight::semibold);
    const QFontMetricsF fm(figure), sm(small);
    const double symbolSide = 12;
    const double spacing = 2;
    const double lineHeight = std::max(fm.height(), sm.height());
    const double top = r.center().y() - (symbolSide + spacing + lineHeight) / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    SymbolIcons::paint(p, QStringLiteral("speedometer"),
        QRectF(r.center().x() - symbolSide / 2, top, symbolSide, symbolSide), Color::fromQColor(speedBlue()));
    const double sampleWidth = fm.horizontalAdvance(sample);
    const double x = r.center().x() - (sampleWidth + spacing + sm.horizontalAdvance(unit)) / 2;
    const double baseline = top + symbolSide + spacing + fm.ascent();
    p.setFont(figure);
    p.setPen(white(0.92));
    p.drawText(QPointF(x, baseline), sample);
    p.setFont(small);
    p.setPen(white(0.55));
    p.drawText(QPointF(x + sampleWidth + spacing, baseline), unit);
    p.restore();
}

QString liveSpeedText(qint64 cpm, bool typing, bool words)
{
    const qint64 v = words ? qint64(std::llround(double(cpm) / 5.0)) : cpm;
    if (v == 0 && !typing)
        return QStringLiteral("\u2013");
    return QString::number(v);
}

} // namespace StatisticsParts

ResetStatisticsButton::ResetStatisticsButton(RefreshHub &hub, Scheduler &scheduler, std::function<void()> action)
    : FaceButton(hub,
          {[this] { return armed() ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("trash"); },
              [this] { return localized(armed() ? QStringLiteral("stats.reset.confirm") : QStringLiteral("stats.reset")); },
              systemFont(12, FontWeight::medium),
              [this] { return armed() ? QColor(Qt::white) : withAlpha(systemRed, 0.9); },
              [this] { return armed() ? withAlpha(systemRed, 0.85) : QColor(Qt::transparent); }, 6, -1,
              {0, 0, 0, 0}})
    , m_confirm(std::make_unique<TwoTapConfirm>(scheduler))
{
    setObjectName(QStringLiteral("statistics.reset"));
    m_confirm->onChange = [this] {
        // Armed, the face sits on a red capsule: room for its padding.
        setContentsMargins(armed() ? QMargins(10, 3, 10, 3) : QMargins());
        updateGeometry();
        update();
    };
    connect(this, &QAbstractButton::clicked, this, [this, action = std::move(action)] { m_confirm->tap(action); });
}

ResetStatisticsButton::~ResetStatisticsButton() = default;

bool ResetStatisticsButton::armed() const
{
    return m_confirm && m_confirm->confirming();
}

namespace SettingsSections {

InlineSection *statistics(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    KeyStatistics &stats = s.statistics;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("statistics"));
    auto *body = new SettingsCard;
    const QFont figure = monoFont(12, FontWeight::semibold);

    // 1: every key press on record.
    body->addRow(figureRow(hub, "stats.totalPresses",
        new SettingsText(hub, [&stats] { return QString::number(stats.totalKeyPresses()); }, figure, Qt::white)));
    body->addDivider();

    // 3-6: the unit and the pinned meter's extras.
    auto *unit = new VisualOptionRow(hub, text("settings.speedUnit"));
    unit->addCard(VisualOptionCard::make<qint64>(hub, 0, text("stats.cpm"),
        bind(s.counterSettings().speedUnit), accent(),
        speedUnitPreview(QStringLiteral("245"), "cpm.unitShort")));
    unit->addCard(VisualOptionCard::make<qint64>(hub, 1, text("stats.wpm"),
        bind(s.counterSettings().speedUnit), accent(),
        speedUnitPreview(QStringLiteral("49"), "wpm.unitShort")));
    c.anchors.add(QStringLiteral("anchor:tempo"), unit);
    body->addRow(unit);
    body->addRow(statNote(hub, "settings.counting.desc"));
    auto *extras = new SubSetting;
    extras->addRow(
        statToggle(hub, "settings.pinnedAccuracy", s.counterSettings().pinnedShowAccuracy));
    extras->addRow(statNote(hub, "settings.pinnedAccuracy.desc"));
    extras->addRow(statToggle(hub, "settings.pinnedCount", s.counterSettings().pinnedShowCount));
    extras->addRow(statNote(hub, "settings.pinnedCount.desc"));
    body->addRow(extras);
    auto *periods = new SubSetting;
    periods->addRow(statToggle(hub, "settings.stats.period1m", s.counterSettings().pinnedShow1m));
    periods->addRow(statToggle(hub, "settings.stats.period10m", s.counterSettings().pinnedShow10m));
    periods->addRow(statToggle(hub, "settings.stats.period1h", s.counterSettings().pinnedShow1h));
    periods->addRow(statToggle(hub, "settings.stats.period7d", s.counterSettings().pinnedShow7d));
    periods->addRow(statToggle(hub, "settings.stats.period30d", s.counterSettings().pinnedShow30d));
    periods->addRow(statNote(hub, "settings.stats.periods.desc"));
    body->addRow(periods);
    body->addDivider();

    // 8-14: the live figures, the best record and the accuracy.
    auto *cpm = new LiveSpeedFigure(hub, s, false);
    cpm->setObjectName(QStringLiteral("statistics.cpm"));
    body->addRow(stacked({figureRow(hub, "stats.cpm", cpm), statNote(hub, "stats.cpm.desc")}));
    body->addDivider();
    auto *wpm = new LiveSpeedFigure(hub, s, true);
    wpm->setObjectName(QStringLiteral("statistics.wpm"));
    body->addRow(figureRow(hub, "stats.wpm", wpm));
    body->addDivider();
    body->addRow(new BestRecordRow(hub, c.scheduler, stats));
    body->addDivider();
    body->addRow(stacked({figureRow(hub, "stats.accuracy",
                            new SettingsText(hub, [&stats] { return QStringLiteral("%1%").arg(stats.accuracyPercent()); },
                                figure, Qt::white)),
        statNote(hub, "stats.accuracy.desc")}));
    body->addDivider();

    // 16: the keyboard or the heatmap.
    const auto heatmap
        = [&s] { return s.overlaySettings().currentMode() == DisplayMode::statisticsHeatmap; };
    auto *mode = new FaceButton(hub,
        {[heatmap] { return heatmap() ? QStringLiteral("keyboard") : QStringLiteral("chart.bar.fill"); },
            [heatmap] { return localized(heatmap() ? QStringLiteral("stats.backToKeyboard") : QStringLiteral("stats.showStatistics")); },
            systemFont(12, FontWeight::semibold), [] { return QColor(Qt::white); },
            [heatmap] { return withAlpha(heatmap() ? heatmapBlue : systemPurple, 0.85); }, 6, 8, {0, 9, 0, 9}, true,
            true});
    mode->setObjectName(QStringLiteral("statistics.mode"));
    QObject::connect(mode, &QAbstractButton::clicked, mode, [&s] {
        const bool wasHeatmap = s.overlaySettings().currentMode() == DisplayMode::statisticsHeatmap;
        s.showSettingsPanel = false;
        s.overlaySettings().currentMode
            = wasHeatmap ? DisplayMode::handsOverlay : DisplayMode::statisticsHeatmap;
    });
    body->addRow(mode);
    body->addDivider();

    // 18: erase the all-day record, after a second tap.
    auto *reset = new ResetStatisticsButton(hub, c.scheduler, [&stats] { stats.reset(); });
    auto *resetRow = new QWidget;
    auto *resetLayout = new QHBoxLayout(resetRow);
    resetLayout->setContentsMargins(0, 0, 0, 0);
    resetLayout->addWidget(reset);
    resetLayout->addStretch(1);
    body->addRow(resetRow);

    section->addToBody(body);
    return section;
}

} // namespace SettingsSections

} // namespace fingora
