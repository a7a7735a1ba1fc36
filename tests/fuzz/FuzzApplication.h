#pragma once
// What every harness needs before its first input: a Qt application on the offscreen platform
// (image readers, fonts and the text lookup expect one) and the input as Qt's byte array.

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace fingora::fuzz {

inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*=false");
    static int argc = 1;
    static char name[] = "fingora_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fingora::fuzz
