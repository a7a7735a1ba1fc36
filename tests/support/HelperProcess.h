#pragma once
// A helper program started in a test session (Qt on xcb), its standard output read line by line
// and its standard input taking commands.

#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <QProcess>
#include <QStringList>

#include <optional>

namespace fingora {

class HelperProcess {
public:
    // `environment` adds to (or replaces in) the session's.
    HelperProcess(const XvfbSession &session, const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = {})
    {
        QProcessEnvironment env = session.environment();
        for (const QString &name : environment.keys())
            env.insert(name, environment.value(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_buffer += m_process.readAllStandardOutput();
            int end;
            while ((end = m_buffer.indexOf('\n')) >= 0) {
                m_lines << QString::fromUtf8(m_buffer.left(end)).trimmed();
                m_buffer.remove(0, end + 1);
            }
        });
        m_process.start(program, arguments);
    }
    // Asks it to end, as a desktop's log-out does; killed only when it does not end (a busy
    // machine slows a program's normal quit, which a kill would cut short).
    ~HelperProcess()
    {
        m_process.closeWriteChannel();
        m_process.terminate();
        if (!m_process.waitForFinished(kStateWaitMs))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    // The next unread line that starts with `prefix`, waiting for it.
    std::optional<QString> waitFor(const QString &prefix, int timeoutMs = kStateWaitMs)
    {
        std::optional<QString> found;
        spinUntil(
            [&] {
                for (int i = m_read; i < m_lines.size(); ++i) {
                    if (m_lines[i].startsWith(prefix)) {
                        found = m_lines[i];
                        m_read = i + 1;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }
    // Sends a command and waits until it has run; its answer lines, none when it did not end.
    std::optional<QStringList> command(const QString &line)
    {
        const int start = int(m_lines.size());
        m_process.write((line + '\n').toUtf8());
        if (!waitFor("ok " + line))
            return std::nullopt;
        return m_lines.mid(start, m_read - 1 - start);
    }
    int count(const QString &prefix) const
    {
        int n = 0;
        for (const QString &l : m_lines)
            n += l.startsWith(prefix);
        return n;
    }
    const QStringList &lines() const { return m_lines; }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_buffer;
    QStringList m_lines;
    int m_read = 0;
};

} // namespace fingora
