#pragma once
// The answer lines of the helper programs that tests drive line by line: each printed and
// flushed at once, rectangles as "x y w h".

#include <QRect>
#include <QString>

#include <cstdio>

namespace fingora::DriverOutput {

inline void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

inline QString rectText(const QRect &r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace fingora::DriverOutput
