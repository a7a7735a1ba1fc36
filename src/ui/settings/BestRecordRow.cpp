#include "ui/settings/BestRecordRow.h"

#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/PerformanceProfile.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

namespace {

constexpr double resetIconSize = 10;

QString confirmText()
{
    return localized(QStringLiteral("stats.resetBest.confirm"));
}

} // namespace

ResetBestButton::ResetBestButton(Scheduler &scheduler, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_confirm(scheduler)
    , m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(localized(QStringLiteral("stats.resetBest")));
    m_armed.setOnChange([this] {
        updateGeometry();
        update();
    });
    m_confirm.onChange = [this] {
        m_armed.animateTo(m_confirm.confirming() ? 1 : 0, Motion::easeOut(0.15),
            PerformanceProfile::shared().reduceMotion()());
    };
    connect(this, &QAbstractButton::clicked, this, [this] { m_confirm.tap(m_action); });
}

double ResetBestButton::widthFor(bool confirming) const
{
    const double pad = confirming ? 8 : 5;
    double w = pad + resetIconSize + pad;
    if (confirming)
        w += 4 + QFontMetricsF(systemFont(10, FontWeight::semibold)).horizontalAdvance(confirmText());
    return w;
}

QSize ResetBestButton::sizeHint() const
{
    const double t = m_armed.value();
    const double w = widthFor(false) + (widthFor(true) - widthFor(false)) * t;
    return QSize(int(std::ceil(w)), int(std::ceil(QFontMetricsF(systemFont(10, FontWeight::semibold)).height() + 6)));
}

void ResetBestButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = std::clamp(m_armed.value(), 0.0, 1.0);
    const QRectF r(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    const QColor idle = white(0.1);
    const QColor armed = QColor::fromRgbF(1.0f, 0.27f, 0.23f, 0.85f);
    p.fillPath(capsule, QColor::fromRgbF(float(idle.redF() + (armed.redF() - idle.redF()) * t),
                            float(idle.greenF() + (armed.greenF() - idle.greenF()) * t),
                            float(idle.blueF() + (armed.blueF() - idle.blueF()) * t),
                            float(idle.alphaF() + (armed.alphaF() - idle.alphaF()) * t)));
    const QColor ink = white(0.6 + 0.4 * t);
    const double pad = 5 + 3 * t;
    symbol(p, QStringLiteral("arrow.counterclockwise"),
        QRectF(pad, (r.height() - resetIconSize) / 2, resetIconSize, resetIconSize), ink);
    if (t > 0.01) {
        p.save();
        p.setClipRect(r.adjusted(pad + resetIconSize + 4, 0, -pad, 0));
        p.setOpacity(t);
        p.setFont(systemFont(10, FontWeight::semibold));
        p.setPen(ink);
        p.drawText(QRectF(pad + resetIconSize + 4, 0, r.width(), r.height()), Qt::AlignVCenter | Qt::AlignLeft,
            confirmText());
        p.restore();
    }
}

void ResetBestButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setToolTip(localized(QStringLiteral("stats.resetBest")));
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

QString BestRecordRow::valueText(qint64 bestCPM, qint64 bestWPM)
{
    return QStringLiteral("%1 \u00B7 \u2248%2 WPM").arg(bestCPM).arg(bestWPM);
}

BestRecordRow::BestRecordRow(RefreshHub &hub, Scheduler &scheduler, KeyStatistics &statistics, QWidget *parent)
    : QWidget(parent)
    , m_statistics(statistics)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(SettingsText::key(hub, QStringLiteral("stats.cpmBest"), systemFont(12), white(0.9), false, this));
    row->addStretch(1);
    QFont value = monoFont(12, FontWeight::semibold);
    row->addWidget(new SettingsText(
        hub, [this] { return valueText(m_statistics.bestCPM()(), m_statistics.bestWPM()); }, value,
        QColor::fromRgbF(0.95f, 0.78f, 0.25f), false, this));
    // Only the best is cleared; totals, buckets and the practice bests stay.
    m_reset = new ResetBestButton(scheduler, [this] { m_statistics.resetBest(); }, this);
    row->addWidget(m_reset, 0, Qt::AlignVCenter);
    const auto sync = [this] { m_reset->setVisible(m_statistics.bestCPM()() >= 1); };
    sync();
    hub.watch(this, sync);
    m_best = statistics.bestCPM().subscribe([&hub](const qint64 &) { hub.schedule(); });
}

} // namespace fingora
