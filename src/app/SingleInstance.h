#pragma once
// One running program per user: the first launch holds a lock and listens on a local socket in
// the user's runtime folder; a later launch hands its arguments to it and ends. The first one
// answers only once its launch is done, so a later launch waits for the answer well beyond a
// slow start.

#include <QObject>
#include <QStringList>

#include <memory>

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
    };

    // How long a later launch waits for the running program's answer.
    static constexpr int handOverMilliseconds = 30000;

    // `directory` holds the lock and the socket; it is created private to the user.
    explicit SingleInstance(QString directory = defaultDirectory(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR/fingora, else a folder of the user's own in the temporary folder.
    static QString defaultDirectory();

    // Becomes the running instance, or passes `arguments` to the one that runs.
    Role claim(const QStringList &arguments);

    // The arguments a later launch's message line names: the strings of its JSON array; anything
    // else in it is dropped.
    static QStringList argumentsOfMessage(const QByteArray &line);

signals:
    // A later launch asked the running program to come forward, with its arguments.
    void activationRequested(const QStringList &arguments);

private:
    void serve();
    QString socketPath() const;

    QString m_directory;
    // The lock file, locked for the whole run; -1 when not held.
    int m_lockFd = -1;
    QLocalServer *m_server = nullptr;
};

} // namespace fingora
