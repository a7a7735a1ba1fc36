#pragma once
// One running program per user and settings store: the first launch holds a lock beside the
// settings it writes and listens on a local socket; a later launch hands its arguments to it and
// ends. The first one answers only once its launch is done, so a later launch waits for the
// answer well beyond a slow start.
//
// The lock is a file in the settings folder, which only this user can reach: no one else can take
// it first. The socket is served from the runtime folder when that folder is provably this user's
// alone (its owner, not a link, mode 0700 once set); otherwise (another user made it first, say)
// from a fresh private folder in the temporary folder. The lock file names the socket, so a later
// launch finds it either way. Both ends check whom they talk to: a socket, folder or peer of
// another user is never trusted. Where no socket can be reached, a later launch says so and ends:
// two programs never write one store. An earlier version's program, which holds only the runtime
// folder's lock, is heeded too.

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace fingora {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        // This process is the running program.
        primary,
        // Another process runs; it received the arguments.
        handedOver,
        // Another process runs and was handed the arguments, but did not confirm them in
        // time; it acts on them if it finishes starting.
        unconfirmed,
        // Another process holds the lock but could not be reached; nothing was handed over.
        unreachable,
        // No lock could be held, so nothing keeps a second program off the store: this one is
        // not to run.
        unguarded,
    };

    struct Folders {
        QString store; // holds the lock; the settings folder
        QString runtime; // serves the socket when it is this user's alone
    };

    // How long a later launch waits for the running program's answer.
    static constexpr int handOverMilliseconds = 30000;

    explicit SingleInstance(Folders folders = defaultFolders(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The settings store's folder; $XDG_RUNTIME_DIR/fingora, else fingora-<uid> in the
    // temporary folder.
    static Folders defaultFolders();

    // Becomes the running instance, or passes `arguments` to the one that runs.
    Role claim(const QStringList &arguments);

    // Where the running instance listens; empty before claim() made this one it, or when it
    // cannot listen.
    QString socketPath() const { return m_socketPath; }

    // The arguments a later launch's message line names: the strings of its JSON array; anything
    // else in it is dropped.
    static QStringList argumentsOfMessage(const QByteArray &line);

signals:
    // A later launch asked the running program to come forward, with its arguments.
    void activationRequested(const QStringList &arguments);

private:
    Role becomePrimary(bool runtimeOurs);
    Role handOver(const QStringList &arguments);
    // Where a later launch may find the running program: the socket the lock file names, and the
    // runtime folder's (an earlier version's).
    QStringList socketsToTry() const;
    QString privateFallbackFolder();
    void serve();

    Folders m_folders;
    // The locks, held for the whole run; -1 when not held.
    int m_storeLockFd = -1;
    bool m_storeLockWritable = false;
    int m_runtimeLockFd = -1;
    QString m_socketPath;
    QString m_fallbackFolder; // made or taken over for the socket; removed at the end
    QLocalServer *m_server = nullptr;
};

} // namespace fingora
