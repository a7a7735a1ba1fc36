#pragma once
// One running program per user: the first launch holds a lock and listens on a local socket in
// the user's runtime folder; a later launch hands its arguments to it and ends.

#include <QLockFile>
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
        // Another process holds the lock but did not answer.
        unreachable,
    };

    // `directory` holds the lock and the socket; it is created private to the user.
    explicit SingleInstance(QString directory = defaultDirectory(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR/fingora, else a folder of the user's own in the temporary folder.
    static QString defaultDirectory();

    // Becomes the running instance, or passes `arguments` to the one that runs.
    Role claim(const QStringList &arguments);

signals:
    // A later launch asked the running program to come forward, with its arguments.
    void activationRequested(const QStringList &arguments);

private:
    void serve();
    QString socketPath() const;

    QString m_directory;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace fingora
