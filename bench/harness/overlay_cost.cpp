// What the overlay costs a user while they type and while it only floats there, measured on a
// throwaway desktop (Xvfb, openbox, xcompmgr, its own session bus) with a fixed XTest key stream
// typed into a plain application window. With --peer, a peer program that also shows typed keys
// (screenkey) is measured the same way in the same run, one after the other.
//
// For each program it reports:
//   - time from exec to its window mapped;
//   - key to the window's first damage (XDamage raw rectangles): p50, p90, p99, at 600 ms and
//     at 80 ms between keys;
//   - key to the window's picture on screen changing, and to that change being half done;
//   - CPU per key (utime + stime of every thread, from /proc) at both intervals, and the CPU per
//     key it costs the X server, the compositor and the application typed in, with their
//     wakeups per key;
//   - the damaged area of one slow key press: in all, per frame, in frames;
//   - CPU and main-thread wakeups while idle with nothing moving, and the same while a password
//     field has the focus (the keyboard dimmed under its badge);
//   - resident memory at the end.
//
// The programs take turns over several runs (--runs); the per-key figures are summed up as
// the median over the runs, with the ratio of the program's to the peer's.
//
// Not a test: it prints figures. See bench/README.md.

#include "model/tour/OnboardingJourney.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QThread>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace fingora;

namespace {

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Evdev codes of the stream's characters.
int evdevOf(char c)
{
    static const std::map<char, int> codes = {{'a', 30}, {'b', 48}, {'c', 46}, {'d', 32},
        {'e', 18}, {'f', 33}, {'g', 34}, {'h', 35}, {'i', 23}, {'j', 36}, {'k', 37}, {'l', 38},
        {'m', 50}, {'n', 49}, {'o', 24}, {'p', 25}, {'q', 16}, {'r', 19}, {'s', 31}, {'t', 20},
        {'u', 22}, {'v', 47}, {'w', 17}, {'x', 45}, {'y', 21}, {'z', 44}, {' ', 57}};
    const auto it = codes.find(c);
    return it == codes.end() ? 57 : it->second;
}

const char *const kStream = "the quick brown fox jumps over the lazy dog pack my box with five dozen "
                            "liquor jugs how vexingly quick daft zebras jump";

struct Damage {
    double at = 0;
    qint64 area = 0;
};

// One connection for finding windows, following their damage, reading the screen and typing.
class Display {
public:
    explicit Display(const QString &name)
    {
        int screen = 0;
        m_c = xcb_connect(name.toLocal8Bit().constData(), &screen);
        if (xcb_connection_has_error(m_c)) {
            std::fprintf(stderr, "cannot connect to %s\n", qPrintable(name));
            std::exit(2);
        }
        auto it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screen; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const xcb_query_extension_reply_t *ext = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!ext || !ext->present) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            std::exit(2);
        }
        m_damageEvent = ext->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        m_pidAtom = atom("_NET_WM_PID");
    }
    ~Display() { xcb_disconnect(m_c); }

    xcb_atom_t atom(const char *name)
    {
        auto *r = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    struct Window {
        xcb_window_t id = 0;
        QRect rect; // on the root
        bool overrideRedirect = false;
        bool viewable = false;
        QString name;
        qint64 pid = 0;
    };

    // Every window of the tree below the root.
    std::vector<Window> windows()
    {
        std::vector<Window> out;
        std::vector<xcb_window_t> todo {m_root};
        while (!todo.empty()) {
            const xcb_window_t w = todo.back();
            todo.pop_back();
            auto *tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr);
            if (!tree)
                continue;
            const xcb_window_t *kids = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
                todo.push_back(kids[i]);
                if (auto info = describe(kids[i]))
                    out.push_back(*info);
            }
            std::free(tree);
        }
        return out;
    }

    std::optional<Window> describe(xcb_window_t w)
    {
        auto *attr = xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, w), nullptr);
        auto *geo = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
        auto *at = xcb_translate_coordinates_reply(
            m_c, xcb_translate_coordinates(m_c, w, m_root, 0, 0), nullptr);
        std::optional<Window> out;
        if (attr && geo && at) {
            Window info;
            info.id = w;
            info.rect = QRect(at->dst_x, at->dst_y, geo->width, geo->height);
            info.overrideRedirect = attr->override_redirect;
            info.viewable = attr->map_state == XCB_MAP_STATE_VIEWABLE;
            info.name = text(w, XCB_ATOM_WM_NAME);
            info.pid = cardinal(w, m_pidAtom);
            out = info;
        }
        std::free(attr);
        std::free(geo);
        std::free(at);
        return out;
    }

    QString text(xcb_window_t w, xcb_atom_t property)
    {
        auto *r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        QString s;
        if (r)
            s = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(r)),
                xcb_get_property_value_length(r));
        std::free(r);
        return s;
    }

    qint64 cardinal(xcb_window_t w, xcb_atom_t property)
    {
        auto *r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, property, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        qint64 v = 0;
        if (r && xcb_get_property_value_length(r) >= 4)
            v = *static_cast<const std::uint32_t *>(xcb_get_property_value(r));
        std::free(r);
        return v;
    }

    void watchDamage(xcb_window_t w)
    {
        if (m_damage)
            xcb_damage_destroy(m_c, m_damage);
        m_damage = xcb_generate_id(m_c);
        xcb_damage_create(m_c, m_damage, w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_c);
        m_damaged.clear();
    }

    // Reads what has come in, waiting up to `timeoutMs` for the first of it; damage is kept with
    // the time it arrived, and every window mapped is handed to `mapped`.
    void pump(double timeoutMs, const std::function<void(xcb_window_t)> &mapped = {})
    {
        pollfd fd {xcb_get_file_descriptor(m_c), POLLIN, 0};
        ::poll(&fd, 1, int(std::max(0.0, timeoutMs)));
        const double at = nowMs();
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
            const int type = e->response_type & 0x7f;
            if (type == m_damageEvent) {
                const auto *d = reinterpret_cast<xcb_damage_notify_event_t *>(e);
                m_damaged.push_back({at, qint64(d->area.width) * d->area.height});
            } else if (type == XCB_MAP_NOTIFY && mapped) {
                mapped(reinterpret_cast<xcb_map_notify_event_t *>(e)->window);
            }
            std::free(e);
        }
    }
    // Pumps until `until` (a nowMs() time).
    void pumpUntil(double until)
    {
        for (double t = nowMs(); t < until; t = nowMs())
            pump(until - t);
    }
    std::vector<Damage> takeDamage() { return std::exchange(m_damaged, {}); }

    // Sends a key press or release and returns the time just before it left.
    double key(bool press, int evdev)
    {
        const double at = nowMs();
        xcb_test_fake_input(m_c, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE,
            std::uint8_t(evdev + 8), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_c);
        return at;
    }
    void movePointer(int x, int y)
    {
        xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, std::int16_t(x),
            std::int16_t(y), 0);
        xcb_flush(m_c);
    }

    // The screen's pixels in `area`, as the compositor shows them.
    std::vector<std::uint8_t> screen(const QRect &area)
    {
        auto *r = xcb_get_image_reply(m_c,
            xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, std::int16_t(area.x()),
                std::int16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()),
                ~0u),
            nullptr);
        std::vector<std::uint8_t> out;
        if (r) {
            const auto *data = xcb_get_image_data(r);
            out.assign(data, data + xcb_get_image_data_length(r));
            std::free(r);
        }
        return out;
    }

private:
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
    int m_damageEvent = 0;
    xcb_damage_damage_t m_damage = 0;
    std::vector<Damage> m_damaged;
};

qint64 difference(const std::vector<std::uint8_t> &a, const std::vector<std::uint8_t> &b)
{
    qint64 sum = 0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i += 4)
        sum += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
    return sum;
}

// Process figures from /proc.
struct ProcSample {
    double cpuMs = 0;
    qint64 switches = 0;
};

ProcSample sample(qint64 pid)
{
    ProcSample s;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // Fields after the command name, which may hold spaces: utime and stime are 14 and 15,
        // and count every thread, ended ones too.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        static const double tick = double(sysconf(_SC_CLK_TCK));
        if (f.size() > 13)
            s.cpuMs = (f[11].toDouble() + f[12].toDouble()) * 1000 / tick;
    }
    // Wakeups of the main thread, where the program's timers run (the counts of threads that
    // have ended are not kept anywhere, so threads cannot be summed).
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &l : status.readAll().split('\n')) {
            if (l.startsWith("voluntary_ctxt_switches") || l.startsWith("nonvoluntary_ctxt_switches"))
                s.switches += l.mid(l.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return s;
}

// Each live thread's time on a CPU, in nanoseconds, as the scheduler counts it. utime and stime
// are whole clock ticks charged to whoever runs when a tick falls, which over a minute of short
// wakeups leaves the idle figure a few hundredths of a percent either way.
std::map<qint64, qint64> threadRunTimes(qint64 pid)
{
    std::map<qint64, qint64> times;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            times[tid.toLongLong()] = schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return times;
}

// CPU milliseconds between two readings: threads born since count whole, those that ended in
// between are missing (while idle, nothing starts or ends threads).
double runTimeMs(const std::map<qint64, qint64> &before, const std::map<qint64, qint64> &after)
{
    qint64 ns = 0;
    for (const auto &[tid, time] : after) {
        const auto was = before.find(tid);
        ns += time - (was == before.end() ? 0 : was->second);
    }
    return double(ns) / 1e6;
}

// Context switches of every live thread together: how often a process was woken (or
// preempted). The X server and the compositor pay mostly per wakeup, not per pixel.
qint64 threadSwitches(qint64 pid)
{
    qint64 n = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &l : status.readAll().split('\n')) {
            if (l.startsWith("voluntary_ctxt_switches") || l.startsWith("nonvoluntary_ctxt_switches"))
                n += l.mid(l.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return n;
}

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : status.readAll().split('\n')) {
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t rank = size_t(std::ceil(p / 100 * double(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

// Processes whose CPU a program's keys cost besides its own.
struct Bystanders {
    qint64 server = 0, compositor = 0, application = 0;
};

struct Typing {
    std::vector<double> firstDamage; // ms after each press
    double cpuPerKey = 0;
    // Per key, in the X server, the compositor and the application typed in.
    double serverPerKey = 0, compositorPerKey = 0, applicationPerKey = 0;
    // Their wakeups (context switches of all their threads) per key.
    double serverWakeups = 0, compositorWakeups = 0, applicationWakeups = 0;
    // Per press: damaged area, frames, largest frame.
    std::vector<double> pressArea, pressFrames, frameArea;
};

struct Figures {
    QString name;
    std::optional<double> mappedMs;
    QSize window;
    Typing slow, fast;
    std::vector<double> faceFirst, faceHalf;
    double idleCpuPercent = 0;
    double idleRunPercent = 0;
    double idleSwitchesPerSecond = 0;
    qint64 idleDamage = 0;
    // The same, while a password field has the focus; none: no password field could be shown.
    std::optional<double> secureCpuPercent, secureRunPercent, secureSwitchesPerSecond;
    qint64 secureDamage = 0;
    double rssMiB = 0;
};

// Splits a press's damage into frames: a pause of 5 ms or more starts a new one.
void frames(const std::vector<Damage> &d, Typing &out)
{
    if (d.empty()) {
        out.pressArea.push_back(0);
        out.pressFrames.push_back(0);
        return;
    }
    qint64 total = 0, frame = 0;
    int count = 1;
    for (size_t i = 0; i < d.size(); ++i) {
        if (i > 0 && d[i].at - d[i - 1].at >= 5) {
            out.frameArea.push_back(double(frame));
            frame = 0;
            ++count;
        }
        frame += d[i].area;
        total += d[i].area;
    }
    out.frameArea.push_back(double(frame));
    out.pressArea.push_back(double(total));
    out.pressFrames.push_back(count);
}

// Types the stream at `interval` ms between presses, each key held for a third of it (at most
// 60 ms), and measures damage and CPU.
Typing type(Display &x, qint64 pid, const Bystanders &others, double interval, int keys)
{
    Typing out;
    const double hold = std::min(60.0, interval / 3);
    x.pumpUntil(nowMs() + 300);
    x.takeDamage();
    const ProcSample before = sample(pid);
    const auto serverBefore = threadRunTimes(others.server);
    const auto compositorBefore = threadRunTimes(others.compositor);
    const auto applicationBefore = threadRunTimes(others.application);
    const qint64 serverSwitches = threadSwitches(others.server);
    const qint64 compositorSwitches = threadSwitches(others.compositor);
    const qint64 applicationSwitches = threadSwitches(others.application);
    double next = nowMs();
    for (int i = 0; i < keys; ++i) {
        const int code = evdevOf(kStream[i % int(std::strlen(kStream))]);
        x.pumpUntil(next);
        const double sent = x.key(true, code);
        x.pumpUntil(sent + hold);
        x.key(false, code);
        next = sent + interval;
        x.pumpUntil(next);
        // Damage stays in the queue for the frame split; its first entry after the press is
        // the first damage.
        std::vector<Damage> d = x.takeDamage();
        const auto first = std::find_if(d.begin(), d.end(), [&](const Damage &e) { return e.at >= sent; });
        if (first != d.end())
            out.firstDamage.push_back(first->at - sent);
        frames(d, out);
    }
    const ProcSample after = sample(pid);
    out.cpuPerKey = (after.cpuMs - before.cpuMs) / keys;
    out.serverPerKey = runTimeMs(serverBefore, threadRunTimes(others.server)) / keys;
    out.compositorPerKey = runTimeMs(compositorBefore, threadRunTimes(others.compositor)) / keys;
    out.applicationPerKey = runTimeMs(applicationBefore, threadRunTimes(others.application)) / keys;
    out.serverWakeups = double(threadSwitches(others.server) - serverSwitches) / keys;
    out.compositorWakeups = double(threadSwitches(others.compositor) - compositorSwitches) / keys;
    out.applicationWakeups = double(threadSwitches(others.application) - applicationSwitches) / keys;
    return out;
}

// Key to the window's picture on screen changing, and to the change being half of what it is
// once the key has settled (400 ms on).
void faces(Display &x, const QRect &area, int keys, Figures &f)
{
    for (int i = 0; i < keys; ++i) {
        const int code = evdevOf("fjdkslagh"[i % 9]);
        x.pumpUntil(nowMs() + 700);
        const auto rest = x.screen(area);
        std::vector<std::pair<double, std::vector<std::uint8_t>>> shots;
        const double sent = x.key(true, code);
        while (nowMs() - sent < 400)
            shots.emplace_back(nowMs() - sent, x.screen(area));
        const qint64 whole = difference(rest, x.screen(area));
        x.key(false, code);
        x.takeDamage();
        if (whole == 0)
            continue;
        std::optional<double> first, half;
        for (const auto &[at, shot] : shots) {
            const qint64 d = difference(rest, shot);
            if (!first && d > 0)
                first = at;
            if (!half && d * 2 >= whole)
                half = at;
        }
        if (first)
            f.faceFirst.push_back(*first);
        if (half)
            f.faceHalf.push_back(*half);
    }
}

struct Subject {
    QString name;
    QString program;
    QStringList arguments;
    // Which of the program's windows is the one to watch.
    std::function<bool(const Display::Window &, qint64 pid)> isItsWindow;
};

std::optional<Display::Window> findWindow(Display &x, const Subject &s, qint64 pid)
{
    std::optional<Display::Window> best;
    for (const Display::Window &w : x.windows()) {
        if (w.viewable && s.isItsWindow(w, pid)
            && (!best || w.rect.width() * w.rect.height() > best->rect.width() * best->rect.height()))
            best = w;
    }
    return best;
}

// What a program costs over `seconds` while nothing is typed.
struct Still {
    double cpuPercent = 0;
    double runPercent = 0;
    double switchesPerSecond = 0;
    qint64 damage = 0;
};

Still still(Display &x, qint64 pid, int seconds)
{
    Still out;
    x.takeDamage();
    const ProcSample before = sample(pid);
    const auto runBefore = threadRunTimes(pid);
    const double start = nowMs();
    x.pumpUntil(start + seconds * 1000.0);
    const ProcSample after = sample(pid);
    const auto runAfter = threadRunTimes(pid);
    const double elapsed = (nowMs() - start) / 1000;
    out.cpuPercent = (after.cpuMs - before.cpuMs) / 10 / elapsed;
    out.runPercent = runTimeMs(runBefore, runAfter) / 10 / elapsed;
    out.switchesPerSecond = double(after.switches - before.switches) / elapsed;
    for (const Damage &d : x.takeDamage())
        out.damage += d.area;
    return out;
}

// The tests' GTK window on the screen's lower left, open while it lives, with its password
// entry focused once asked.
class PasswordWindow {
public:
    explicit PasswordWindow(const XvfbSession &session)
    {
        m_process.setProcessEnvironment(session.environment());
        m_process.start(QDir(QCoreApplication::applicationDirPath()).filePath("gtk_entry_window"),
            {"--geometry", "480x160+0+440", "--title", "password"});
    }
    ~PasswordWindow()
    {
        m_process.closeWriteChannel();
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(1000);
    }

    bool focusPassword()
    {
        if (!waitFor("focus normal"))
            return false;
        m_process.write("focus password\n");
        return waitFor("focus password");
    }

private:
    bool waitFor(const QByteArray &line)
    {
        for (const double until = nowMs() + 10000; nowMs() < until;) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(200))
                continue;
            while (m_process.canReadLine()) {
                if (m_process.readLine().trimmed() == line)
                    return true;
            }
        }
        return false;
    }

    QProcess m_process;
};

Figures measure(const XvfbSession &session, Display &x, const Subject &s, const Bystanders &others,
    int keys, int idleSeconds)
{
    Figures f;
    f.name = s.name;
    QProcess process;
    QProcessEnvironment env = session.environment();
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());

    std::optional<Display::Window> window;
    const double exec = nowMs();
    process.start(s.program, s.arguments);
    if (!process.waitForStarted(10000)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(s.program));
        return f;
    }
    const qint64 pid = process.processId();
    // Its window, the moment it is mapped.
    for (double until = exec + 15000; !window && nowMs() < until;) {
        x.pump(20, [&](xcb_window_t w) {
            if (window)
                return;
            if (auto info = x.describe(w); info && s.isItsWindow(*info, pid)) {
                window = info;
                f.mappedMs = nowMs() - exec;
            }
        });
    }
    // A window that shows only once keys are typed.
    if (!window) {
        for (int i = 0; i < 3; ++i) {
            x.key(true, evdevOf('a'));
            x.pumpUntil(nowMs() + 50);
            x.key(false, evdevOf('a'));
            x.pumpUntil(nowMs() + 300);
        }
        window = findWindow(x, s, pid);
    }
    if (!window) {
        std::fprintf(stderr, "%s showed no window\n", qPrintable(s.name));
        return f;
    }
    x.pumpUntil(nowMs() + 3000); // let start-up work settle
    window = findWindow(x, s, pid).value_or(*window);
    f.window = window->rect.size();
    x.watchDamage(window->id);

    f.slow = type(x, pid, others, 600, keys);
    f.fast = type(x, pid, others, 80, keys * 2);
    faces(x, window->rect, std::max(6, keys / 4), f);

    // Idle: the pointer away, everything settled, nothing typed.
    x.movePointer(5, 5);
    x.pumpUntil(nowMs() + 3000);
    const Still idle = still(x, pid, idleSeconds);
    f.idleCpuPercent = idle.cpuPercent;
    f.idleRunPercent = idle.runPercent;
    f.idleSwitchesPerSecond = idle.switchesPerSecond;
    f.idleDamage = idle.damage;

    // The same with a password field focused: the keyboard dimmed, nothing typed.
    if (PasswordWindow prompt(session); prompt.focusPassword()) {
        x.pumpUntil(nowMs() + 3000); // the field read, the dimming and the badge settled
        const Still secure = still(x, pid, idleSeconds);
        f.secureCpuPercent = secure.cpuPercent;
        f.secureRunPercent = secure.runPercent;
        f.secureSwitchesPerSecond = secure.switchesPerSecond;
        f.secureDamage = secure.damage;
    } else {
        std::fprintf(stderr, "no password field could be focused\n");
    }
    x.pumpUntil(nowMs() + 1000);
    f.rssMiB = residentMiB(pid);

    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(2000);
    return f;
}

QString ms(double v)
{
    return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'f', v < 10 ? 2 : 1);
}

QString spread(const std::vector<double> &v)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(ms(percentile(v, 50)), ms(percentile(v, 90)), ms(percentile(v, 99)));
}

double mean(const std::vector<double> &v)
{
    if (v.empty())
        return NAN;
    double s = 0;
    for (double x : v)
        s += x;
    return s / double(v.size());
}

void report(const std::vector<Figures> &all, double keyPixels)
{
    const auto row = [&](const char *what, const std::function<QString(const Figures &)> &cell) {
        std::printf("%-44s", what);
        for (const Figures &f : all)
            std::printf("  %-24s", qPrintable(cell(f)));
        std::printf("\n");
    };
    row("", [](const Figures &f) { return f.name; });
    row("window (px)", [](const Figures &f) {
        return QStringLiteral("%1x%2").arg(f.window.width()).arg(f.window.height());
    });
    row("exec to window mapped (ms)",
        [](const Figures &f) { return f.mappedMs ? ms(*f.mappedMs) : QStringLiteral("on first key"); });
    row("key to first damage p50/p90/p99, 600 ms (ms)",
        [](const Figures &f) { return spread(f.slow.firstDamage); });
    row("key to first damage p50/p90/p99, 80 ms (ms)",
        [](const Figures &f) { return spread(f.fast.firstDamage); });
    row("key to screen change p50/p99 (ms)", [](const Figures &f) {
        return ms(percentile(f.faceFirst, 50)) + " / " + ms(percentile(f.faceFirst, 99));
    });
    row("key to change half done p50/p99 (ms)", [](const Figures &f) {
        return ms(percentile(f.faceHalf, 50)) + " / " + ms(percentile(f.faceHalf, 99));
    });
    row("CPU per key, 600 ms apart (ms)", [](const Figures &f) { return ms(f.slow.cpuPerKey); });
    row("CPU per key, 80 ms apart (ms)", [](const Figures &f) { return ms(f.fast.cpuPerKey); });
    const auto bystanders = [](const Typing &t) {
        return ms(t.serverPerKey) + " / " + ms(t.compositorPerKey) + " / " + ms(t.applicationPerKey);
    };
    row("X / compositor / app CPU per key, 600 ms (ms)",
        [&](const Figures &f) { return bystanders(f.slow); });
    row("X / compositor / app CPU per key, 80 ms (ms)",
        [&](const Figures &f) { return bystanders(f.fast); });
    const auto wakeups = [](const Typing &t) {
        return QString::number(t.serverWakeups, 'f', 1) + " / "
            + QString::number(t.compositorWakeups, 'f', 1) + " / "
            + QString::number(t.applicationWakeups, 'f', 1);
    };
    row("X / compositor / app wakeups per key, 600 ms",
        [&](const Figures &f) { return wakeups(f.slow); });
    row("X / compositor / app wakeups per key, 80 ms",
        [&](const Figures &f) { return wakeups(f.fast); });
    row("damage per slow press (windows)", [](const Figures &f) {
        const double whole = double(f.window.width()) * f.window.height();
        return whole > 0 ? QString::number(mean(f.slow.pressArea) / whole, 'f', 2) : QStringLiteral("-");
    });
    row("frames per slow press", [](const Figures &f) { return ms(mean(f.slow.pressFrames)); });
    row("damage per frame mean/max (key rects)", [&](const Figures &f) {
        return ms(mean(f.slow.frameArea) / keyPixels) + " / "
            + ms(f.slow.frameArea.empty()
                    ? NAN
                    : *std::max_element(f.slow.frameArea.begin(), f.slow.frameArea.end()) / keyPixels);
    });
    row("idle CPU (% of a core)", [](const Figures &f) { return QString::number(f.idleCpuPercent, 'f', 3); });
    row("idle CPU, scheduler's count (% of a core)",
        [](const Figures &f) { return QString::number(f.idleRunPercent, 'f', 3); });
    row("idle main-thread wakeups per s",
        [](const Figures &f) { return QString::number(f.idleSwitchesPerSecond, 'f', 2); });
    row("idle damage (px)", [](const Figures &f) { return QString::number(f.idleDamage); });
    const auto optional = [](const std::optional<double> &v, int decimals) {
        return v ? QString::number(*v, 'f', decimals) : QStringLiteral("-");
    };
    row("password field CPU (% of a core)",
        [&](const Figures &f) { return optional(f.secureCpuPercent, 3); });
    row("password field CPU, scheduler's count (%)",
        [&](const Figures &f) { return optional(f.secureRunPercent, 3); });
    row("password field main-thread wakeups per s",
        [&](const Figures &f) { return optional(f.secureSwitchesPerSecond, 2); });
    row("password field damage (px)", [](const Figures &f) {
        return f.secureCpuPercent ? QString::number(f.secureDamage) : QStringLiteral("-");
    });
    row("resident memory (MiB)", [](const Figures &f) { return QString::number(f.rssMiB, 'f', 1); });
}

// The one-minute load average of the machine.
double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return NAN;
    return f.readAll().split(' ').value(0).toDouble();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The per-key figures of every run side by side, their medians, and each program's medians
// against the first program's peer (the second program) as ratios.
void summary(const std::vector<std::vector<Figures>> &byRun,
    const std::vector<std::pair<double, double>> &loads)
{
    if (byRun.empty())
        return;
    const size_t programs = byRun.front().size();
    struct Figure {
        const char *what;
        std::function<double(const Figures &)> of;
    };
    const auto others
        = [](const Typing &t) { return t.serverPerKey + t.compositorPerKey + t.applicationPerKey; };
    const std::vector<Figure> figures {
        {"CPU per key, 600 ms (ms)", [](const Figures &f) { return f.slow.cpuPerKey; }},
        {"CPU per key, 80 ms (ms)", [](const Figures &f) { return f.fast.cpuPerKey; }},
        {"X + compositor + app per key, 600 ms (ms)",
            [&](const Figures &f) { return others(f.slow); }},
        {"X + compositor + app per key, 80 ms (ms)",
            [&](const Figures &f) { return others(f.fast); }},
    };
    std::printf("\n== %zu alternating runs", byRun.size());
    std::printf(" (load average");
    for (const auto &[before, after] : loads)
        std::printf(" %.2f-%.2f", before, after);
    std::printf(")\n");
    std::printf("%-44s", "");
    for (size_t p = 0; p < programs; ++p)
        std::printf(
            "  %-40s", qPrintable(byRun.front()[p].name + QStringLiteral(": runs / median")));
    if (programs > 1)
        std::printf("  ratio of medians");
    std::printf("\n");
    for (const Figure &fig : figures) {
        std::printf("%-44s", fig.what);
        std::vector<double> medians;
        for (size_t p = 0; p < programs; ++p) {
            std::vector<double> values;
            QStringList cells;
            for (const auto &run : byRun) {
                values.push_back(fig.of(run[p]));
                cells << ms(values.back());
            }
            medians.push_back(median(values));
            std::printf("  %-40s",
                qPrintable(
                    cells.join(QStringLiteral(" ")) + QStringLiteral(" / ") + ms(medians.back())));
        }
        if (programs > 1)
            std::printf("  %.2fx", medians[0] / medians[1]);
        std::printf("\n");
    }
}

void usage()
{
    std::printf(
        "overlay_cost [--program PATH] [--peer PATH|none] [--keys N] [--idle SECONDS]\n"
        "             [--key-size PX] [--first-start] [--field] [--runs N]\n"
        "  --program   the program to measure (default: the fingora built beside this tool)\n"
        "  --peer      a peer shown beside it (default: screenkey when installed)\n"
        "  --keys      keys per slow run; the fast run types twice as many (default 40)\n"
        "  --idle      seconds of idle measurement, and of the password field's (default 60)\n"
        "  --key-size  side of one key in pixels, for areas in key rectangles (default 44)\n"
        "  --first-start  start with an empty home, as on the very first day (the tour opens)\n"
        "  --field     type into a GTK window's text entry instead of a plain window\n"
        "  --runs      runs of each program, alternating which goes first; the per-key figures\n"
        "              are summed up as medians over the runs (default 3)\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fingora"));
    QString peer = QStandardPaths::findExecutable(QStringLiteral("screenkey"));
    int keys = 40;
    int idle = 60;
    double keySize = 44;
    bool firstStart = false;
    bool field = false;
    int runs = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const QString v = args.value(i + 1);
        if (a == "--program")
            program = v, ++i;
        else if (a == "--peer")
            peer = v == "none" ? QString() : v, ++i;
        else if (a == "--keys")
            keys = std::max(4, v.toInt()), ++i;
        else if (a == "--idle")
            idle = std::max(1, v.toInt()), ++i;
        else if (a == "--key-size")
            keySize = std::max(1.0, v.toDouble()), ++i;
        else if (a == "--first-start")
            firstStart = true;
        else if (a == "--field")
            field = true;
        else if (a == "--runs")
            runs = std::max(1, v.toInt()), ++i;
        else {
            usage();
            return a == "--help" ? 0 : 2;
        }
    }

    XvfbSession session(XvfbSessionOptions {
        .windowManager = true, .compositor = true, .accessibilityBus = true});
    if (!session.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(session.errorString()));
        return 2;
    }
    Display x(session.display());

    // A user meets the overlay every day after the first: the tour was put away then. Without
    // that, the tour's window is open beside the overlay and its own keyboard answers every key.
    if (!firstStart) {
        OnboardingJourney::Progress away;
        away.dismissed = true;
        away.reminderDismissed = true;
        JsonFileSettingsStore settings(session.homePath() + QStringLiteral("/.config/fingora/settings.json"));
        settings.setData(OnboardingJourney::storeKey, away.toJson());
        settings.flush();
    }

    // The application typed into: a plain window with the focus, on the top half of the screen.
    QProcess target;
    QProcessEnvironment targetEnv = session.environment();
    targetEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    target.setProcessEnvironment(targetEnv);
    target.setStandardOutputFile(QProcess::nullDevice());
    // The tests' plain window, or their GTK window with its text entry focused, built beside
    // this tool. In the entry the caret moves on every key and the program follows it, as in
    // any text field; the plain window has no field, so nothing there is followed.
    const QDir bin(QCoreApplication::applicationDirPath());
    if (field)
        target.start(bin.filePath(QStringLiteral("gtk_entry_window")),
            {"--geometry", "1280x400+0+0", "--title", "typing"});
    else
        target.start(bin.filePath(QStringLiteral("click_recorder")), {"0", "0", "1280", "400", "app=typing"});
    if (!target.waitForStarted(5000)) {
        std::fprintf(stderr, "the window to type into did not start\n");
        return 2;
    }
    x.pumpUntil(nowMs() + 1500);

    std::vector<Subject> subjects;
    subjects.push_back({QFileInfo(program).fileName(), program, {},
        [](const Display::Window &w, qint64) {
            // The overlay: the large window named "Fingora" that bypasses the window manager.
            return w.overrideRedirect && w.name == QLatin1String("Fingora") && w.rect.width() > 200;
        }});
    if (!peer.isEmpty()) {
        subjects.push_back({QFileInfo(peer).fileName(), peer, {},
            [](const Display::Window &w, qint64 pid) { return w.pid == pid && w.rect.width() > 50; }});
    }
    const Bystanders others {session.serverPid(), session.compositorPid(), target.processId()};
    // The programs take turns, the first of one run going second in the next: the machine's load
    // drifts over minutes, and alternating spreads that drift over both.
    std::vector<std::vector<Figures>> byRun;
    std::vector<std::pair<double, double>> loads;
    for (int run = 0; run < runs; ++run) {
        std::vector<Figures> all(subjects.size());
        const double loadBefore = loadAverage();
        for (size_t k = 0; k < subjects.size(); ++k) {
            const size_t i = run % 2 == 0 ? k : subjects.size() - 1 - k;
            std::fprintf(stderr, "run %d of %d: measuring %s...\n", run + 1, runs,
                qPrintable(subjects[i].name));
            all[i] = measure(session, x, subjects[i], others, keys, idle);
        }
        loads.emplace_back(loadBefore, loadAverage());
        std::printf("== run %d of %d (load average %.2f, then %.2f)\n", run + 1, runs,
            loads.back().first, loads.back().second);
        report(all, keySize * keySize);
        std::fflush(stdout);
        byRun.push_back(std::move(all));
    }
    summary(byRun, loads);
    target.terminate();
    target.waitForFinished(2000);
    return 0;
}
