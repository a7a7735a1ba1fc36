#pragma once
// The command line of a test helper program: its standard input read line by line on the Qt
// event loop, each line handed on trimmed; the end of the input calls `ended`.

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <functional>

#include <unistd.h>

namespace fingora {

inline void readCommandLines(QObject *context, std::function<void(const QString &)> line,
    std::function<void()> ended = {})
{
    auto *input = new QSocketNotifier(0, QSocketNotifier::Read, context);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, context, [input, pending, line, ended] {
        char buffer[4096];
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n <= 0) {
            input->setEnabled(false);
            if (ended)
                ended();
            return;
        }
        pending->append(buffer, n);
        qsizetype end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QString text = QString::fromUtf8(pending->left(end)).trimmed();
            pending->remove(0, end + 1);
            line(text);
        }
    });
}

} // namespace fingora
