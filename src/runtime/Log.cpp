#include "runtime/Log.h"

#include <cstdio>

namespace fingora {

void consoleLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace fingora

Q_LOGGING_CATEGORY(lcApp, "com.fingora.app")
Q_LOGGING_CATEGORY(lcStore, "com.fingora.app.store")
