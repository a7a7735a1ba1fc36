#include "ui/kit/SerialFills.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace fingora {

void runWithSerialFills(const std::function<void()> &draw)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        draw();
        return;
    }
    QSemaphore done;
    // Only a free thread: a queued task could wait behind long work, and the caller with it.
    if (!pool->tryStart([&] {
            draw();
            done.release();
        })) {
        draw();
        return;
    }
    done.acquire();
}

} // namespace fingora
