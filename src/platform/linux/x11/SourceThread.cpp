#include "platform/linux/x11/SourceThread.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>

namespace fingora {

SourceThread::~SourceThread()
{
    stop();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void SourceThread::start(
    const char *name, InputEventSource::Handler handler, std::function<void()> loop)
{
    m_handler = std::move(handler);
    if (m_wakeFd < 0)
        m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_stopping = false;
    running = true;
    m_thread = std::thread([this, loop = std::move(loop)] {
        m_threadId = std::this_thread::get_id();
        loop();
        running = false;
    });
    pthread_setname_np(m_thread.native_handle(), name);
}

bool SourceThread::stop()
{
    if (!m_thread.joinable())
        return false;
    m_stopping = true;
    wake();
    if (std::this_thread::get_id() == m_thread.get_id())
        return false; // the loop ends after the handler returns
    m_thread.join();
    running = false;
    m_handler = nullptr;
    return true;
}

void SourceThread::wake() const
{
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(m_wakeFd, &one, sizeof one);
    }
}

void SourceThread::takeWakeUps() const
{
    std::uint64_t count = 0;
    [[maybe_unused]] auto n = ::read(m_wakeFd, &count, sizeof count);
}

double SourceThread::now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace fingora
