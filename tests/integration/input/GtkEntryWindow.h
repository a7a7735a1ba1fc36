#pragma once
// The GTK test window (tests/helpers/gtk_entry_window) run in a test session: commands go to
// its standard input, its reports are collected line by line.

#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace fingora {

class GtkEntryWindow {
public:
    static bool isAvailable()
    {
#ifdef FINGORA_GTK_ENTRY_WINDOW
        return true;
#else
        return false;
#endif
    }

    // `arguments` as the helper takes them ("--geometry", "--entries-at-bottom", "--title").
    explicit GtkEntryWindow(const XvfbSession &session, const QStringList &arguments = {})
    {
#ifdef FINGORA_GTK_ENTRY_WINDOW
        m_process = session.start(QStringLiteral(FINGORA_GTK_ENTRY_WINDOW), arguments);
#else
        (void)session;
        (void)arguments;
#endif
    }
    ~GtkEntryWindow()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            send(QStringLiteral("quit"));
            if (!m_process->waitForFinished(2000))
                m_process->kill();
        }
    }

    qint64 pid() const
    {
        return m_process ? m_process->processId() : 0;
    }
    void send(const QString &command)
    {
        m_process->write((command + u'\n').toUtf8());
    }
    // Every report so far.
    const QStringList &lines()
    {
        m_buffer += m_process->readAllStandardOutput();
        while (true) {
            const auto end = m_buffer.indexOf('\n');
            if (end < 0)
                break;
            m_lines << QString::fromUtf8(m_buffer.left(end));
            m_buffer.remove(0, end + 1);
        }
        return m_lines;
    }
    // Forgets the reports so far: later waits and texts see only what comes after.
    void forgetReports()
    {
        lines();
        m_lines.clear();
    }
    // Empties both entries, focuses the normal one and forgets the reports so far.
    bool reset()
    {
        forgetReports();
        send(QStringLiteral("clear"));
        send(QStringLiteral("focus normal"));
        const bool done = waitFor(QStringLiteral("cleared"));
        forgetReports();
        return done;
    }
    // Waits for a report; true once it came.
    bool waitFor(const QString &line, int timeoutMs = kStateWaitMs)
    {
        return spinUntil([&] { return lines().contains(line); }, timeoutMs);
    }
    // Where the normal entry and the decorated window are, in root coordinates, as the window
    // reports them now; empty rectangles when it does not answer.
    struct Geometry {
        QRect entry;
        QRect frame;
        // The window's own area: its X window and where that begins on the root.
        std::uint32_t window = 0;
        QPoint origin;
    };
    Geometry geometry()
    {
        forgetReports();
        send(QStringLiteral("geometry"));
        Geometry g;
        if (!spinUntil(
                [&] {
                    for (const QString &line : lines()) {
                        if (line.startsWith(QLatin1String("pid ")))
                            return true;
                    }
                    return false;
                },
                kStateWaitMs))
            return g;
        const auto rect = [](const QString &line, int skip) {
            const QStringList p = line.split(QLatin1Char(' '));
            return QRect(p.value(skip).toInt(), p.value(skip + 1).toInt(),
                p.value(skip + 2).toInt(), p.value(skip + 3).toInt());
        };
        for (const QString &line : lines()) {
            if (line.startsWith(QLatin1String("entry normal ")))
                g.entry = rect(line, 2);
            else if (line.startsWith(QLatin1String("frame ")))
                g.frame = rect(line, 1);
            else if (line.startsWith(QLatin1String("window "))) {
                g.window = line.section(u' ', 1, 1).toUInt();
                g.origin
                    = QPoint(line.section(u' ', 2, 2).toInt(), line.section(u' ', 3, 3).toInt());
            }
        }
        forgetReports();
        return g;
    }

    // The last text report of an entry ("normal" or "password").
    QString text(const QString &entry)
    {
        const QString prefix = QStringLiteral("text ") + entry + u' ';
        const QString bare = QStringLiteral("text ") + entry;
        for (auto it = lines().crbegin(); it != lines().crend(); ++it) {
            if (it->startsWith(prefix))
                return it->mid(prefix.size());
            if (*it == bare)
                return {};
        }
        return {};
    }

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_buffer;
    QStringList m_lines;
};

} // namespace fingora
