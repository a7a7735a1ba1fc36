// Rewrites a settings file as fast as it can until killed, announcing each commit on stdout,
// so a test can kill it at any moment and check that the file is never torn.
#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    fingora::JsonFileSettingsStore store(QString::fromLocal8Bit(argv[1]));
    const QString big(20000, QLatin1Char('x'));
    for (qint64 round = 0;; ++round) {
        for (int i = 0; i < 50; ++i)
            store.setString(QStringLiteral("key%1").arg(i), big + QString::number(round));
        store.setInteger(QStringLiteral("round"), round);
        store.flush();
        std::printf("%lld\n", static_cast<long long>(round));
        std::fflush(stdout);
    }
}
