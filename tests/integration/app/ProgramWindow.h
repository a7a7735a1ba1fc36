#pragma once
// One of the program's windows as the program driver's "window KIND" command answers it:
// "window ID shown=0|1 content=W,H".

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace fingora {

struct ProgramWindow {
    std::uint32_t id = 0;
    bool shown = false;
    QSize content;

    static ProgramWindow fromAnswer(const QString &line)
    {
        const QStringList f = line.split(' ');
        const QStringList size = f.value(3).section('=', 1).split(',');
        return {f.value(1).toUInt(), f.value(2) == "shown=1",
            QSize(size.value(0).toInt(), size.value(1).toInt())};
    }
};

} // namespace fingora
