#pragma once
// The placement log of the field tracker: the rectangle and number texts its lines use, and
// the lines themselves, written only while the user default "logPlacement" is true (the
// message is not even built otherwise), plus the window-resize statistics line that is always
// written.

#include <QLoggingCategory>
#include <QRectF>
#include <QString>

#include <functional>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(lcPlacement)
Q_DECLARE_LOGGING_CATEGORY(lcWindowResize)

namespace fingora {

class SettingsStore;

namespace PlacementText {
// A number as a whole number, its fraction dropped (truncated toward zero); "nan", "inf" and
// "-inf" for the numbers that have no whole value.
QString whole(double value);
// "(" x "," y " " width "×" height ")", each number as `whole`.
QString rect(const QRectF &r);
// A scale with two decimals ("0.85").
QString scale(double value);
// The standard array notation of texts: ["a", "b"].
QString array(const QStringList &items);
} // namespace PlacementText

class PlacementLog {
public:
    // `defaults` holds "logPlacement"; it must outlive the log.
    explicit PlacementLog(const SettingsStore &defaults);

    bool enabled() const;
    // Builds and writes the message only while "logPlacement" is true.
    void plog(const std::function<QString()> &message) const;
    // The resize statistics line, at info level whatever "logPlacement" says. Any thread.
    void resize(long updates, double elapsedMs, double slowestMs) const;

    // Where a test reads the written lines; also called from the resize queue.
    void setSink(std::function<void(const QString &)> sink);

private:
    void write(const QLoggingCategory &category, const QString &line) const;

    const SettingsStore &m_defaults;
    mutable std::mutex m_sinkMutex;
    std::function<void(const QString &)> m_sink;
};

} // namespace fingora
