#pragma once
// A key stream served by another user than the test's (nobody, uid 65534): a child process
// that drops to that user, listens on the socket and sends `keys` to whoever connects. Only
// root can start it; the socket's folder must let that user write.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace fingora {

class OtherUserKeyStream {
public:
    static constexpr long uid = 65534;

    OtherUserKeyStream(const QString &path, const QByteArray &keys)
        : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_child = ::fork();
        if (m_child != 0)
            return;
        if (::setgid(uid) != 0 || ::setuid(uid) != 0)
            ::_exit(1);
        // A reader that hangs up at once must not end the stream.
        ::signal(SIGPIPE, SIG_IGN);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(listening, 8) != 0)
            ::_exit(1);
        for (;;) {
            const int peer = ::accept(listening, nullptr, nullptr);
            if (peer < 0)
                continue;
            [[maybe_unused]] auto n = ::write(peer, keys.constData(), std::size_t(keys.size()));
            ::close(peer);
        }
    }
    ~OtherUserKeyStream() { stop(); }
    OtherUserKeyStream(const OtherUserKeyStream &) = delete;
    OtherUserKeyStream &operator=(const OtherUserKeyStream &) = delete;

    static bool canStart() { return ::geteuid() == 0; }
    bool started() const { return m_child > 0; }
    // The stream goes, with its socket.
    void stop()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
        m_child = -1;
        QFile::remove(m_path);
    }

private:
    QString m_path;
    pid_t m_child = -1;
};

} // namespace fingora
