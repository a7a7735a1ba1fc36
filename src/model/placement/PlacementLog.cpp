#include "model/placement/PlacementLog.h"

#include "platform/ports/SettingsStore.h"

#include <QStringList>

#include <cmath>

Q_LOGGING_CATEGORY(lcPlacement, "com.fingora.app.placement")
Q_LOGGING_CATEGORY(lcWindowResize, "com.fingora.app.WindowResize")

namespace fingora {

namespace PlacementText {

QString whole(double value)
{
    // A cast of a non-finite or huge double to an integer is undefined; print the truncated
    // value instead, which has no such limit.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    const double truncated = std::trunc(value);
    if (truncated == 0)
        return QStringLiteral("0");
    return QString::number(truncated, 'f', 0);
}

QString rect(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3×%4)")
        .arg(whole(r.x()), whole(r.y()), whole(r.width()), whole(r.height()));
}

QString scale(double value)
{
    if (!std::isfinite(value))
        return whole(value);
    return QString::asprintf("%.2f", value);
}

QString array(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace PlacementText

PlacementLog::PlacementLog(const SettingsStore &defaults)
    : m_defaults(defaults)
{ }

bool PlacementLog::enabled() const
{
    return m_defaults.boolValue(QStringLiteral("logPlacement")).value_or(false);
}

void PlacementLog::plog(const std::function<QString()> &message) const
{
    if (!enabled())
        return;
    write(lcPlacement(), message());
}

void PlacementLog::resize(long updates, double elapsedMs, double slowestMs) const
{
    write(lcWindowResize(),
        QString::asprintf(
            "resize updates=%ld elapsed_ms=%f slowest_ax_ms=%f", updates, elapsedMs, slowestMs));
}

void PlacementLog::setSink(std::function<void(const QString &)> sink)
{
    std::lock_guard lock(m_sinkMutex);
    m_sink = std::move(sink);
}

void PlacementLog::write(const QLoggingCategory &category, const QString &line) const
{
    if (category.isInfoEnabled())
        QMessageLogger(nullptr, 0, nullptr, category.categoryName()).info().noquote() << line;
    std::lock_guard lock(m_sinkMutex);
    if (m_sink)
        m_sink(line);
}

} // namespace fingora
