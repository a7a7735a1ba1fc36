// The cost of the drawn hands while typing: the hands display mode shown offscreen, a stream of
// letters typed into it, each key pressed and let go with the hands repainted after each (with
// animations off, and with every frame of the keys' springs). Times
// are the CPU of the whole process per key, the raster engine's threads included; a first pass
// over the stream draws each hand's poses, later keys find them drawn.

#include "runtime/VirtualScheduler.h"
#include "model/hands/HandRig.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HandRigPainter.h"
#include "ui/hands/HandsOverlayWidget.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/SerialFills.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <ctime>
#include <memory>

using namespace fingora;

namespace {

// A press of the key the keyboard names `name`, typing `text`.
KeyEvent pressOfKey(const QString &name, const QString &text)
{
    for (std::uint16_t code = 0; code < 128; ++code) {
        const KeyEvent bare = KeyEvent::make(code, QString(), {}, Date());
        if (bare.physicalKey() == name)
            return KeyEvent::make(code, text, {}, Date());
    }
    return {};
}

// Runs the event loop long enough for the hands' deferred redraw and the repaint.
void settleHands()
{
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents();
        QThread::usleep(300);
    } while (waited.elapsed() < 3);
}

// Shows the press of `c` (a letter or the space) on the hands.
void press(HandsOverlayWidget &widget, DisplayModeInput &input, QChar c)
{
    input.live.showFeedback = true;
    input.live.lastKeyEvent = c == u' ' ? pressOfKey(QStringLiteral("SPACE"), QString(c))
                                        : pressOfKey(QString(c.toUpper()), QString(c));
    widget.setInput(input);
}

// Runs the shared frame clock, on the virtual time `now`, until every animation is at rest;
// returns the frames it took.
int framesToRest(double &now)
{
    QCoreApplication::processEvents();
    int frames = 0;
    for (; FrameClock::shared().isRunning() && frames < 600; ++frames) {
        now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
        QCoreApplication::processEvents();
    }
    return frames;
}

// The hands display mode shown offscreen, at rest.
std::unique_ptr<HandsOverlayWidget> shownHands(VirtualScheduler &scheduler, DisplayModeInput &input)
{
    bench::ensureGuiApplication();
    HandRig::installLibrary(std::nullopt);
    auto widget = std::make_unique<HandsOverlayWidget>(scheduler, nullptr);
    widget->setAnimationsEnabled(false);
    input.settings.hands.showHandsOverlay = true;
    widget->setInput(input);
    widget->resize(widget->sizeHint());
    widget->show();
    settleHands();
    return widget;
}

void handsTyping(benchmark::State &state)
{
    VirtualScheduler scheduler;
    DisplayModeInput input;
    const auto shown = shownHands(scheduler, input);
    HandsOverlayWidget &widget = *shown;
    static const QString stream = QStringLiteral("the quick brown fox jumps over the lazy dog");
    qint64 keys = 0;
    for (auto _ : state) {
        press(widget, input, stream[keys++ % stream.size()]);
        settleHands();
        input.live.lastKeyEvent.reset();
        widget.setInput(input);
        settleHands();
    }
    state.counters["hands_drawn_per_key"]
        = double(widget.hands()->handsDrawn()) / double(std::max<qint64>(keys, 1));
}

// A whole key press in the hands display mode as typing shows it, with the pressed key's legend
// above the hands: the key lights, every frame of its spring runs on a frame clock of its own
// and is painted by the window as it asks, the hands follow, then the key goes out the same
// way. Times are the CPU of the whole process per press and release, once the stream has been
// typed and the pictures are drawn; under callgrind its counts start there.
void handsKeyPress(benchmark::State &state)
{
    VirtualScheduler scheduler;
    DisplayModeInput input;
    double now = 100;
    FrameClock::shared().setTimeSource([&now] { return now; });
    const auto shown = shownHands(scheduler, input);
    HandsOverlayWidget &widget = *shown;
    widget.setAnimationsEnabled(true);
    static const QString stream = QStringLiteral("the quick brown fox jumps over the lazy dog");
    qint64 frames = 0;
    const auto key = [&](qsizetype i) {
        for (int change = 0; change < 2; ++change) {
            if (change == 0) {
                press(widget, input, stream[i % stream.size()]);
            } else {
                input.live.lastKeyEvent.reset();
                widget.setInput(input);
            }
            frames += framesToRest(now);
            settleHands();
        }
    };
    // Typed once first, as after a few seconds of typing: the keys' and the hands' pictures
    // are drawn.
    for (qsizetype i = 0; i < stream.size(); ++i)
        key(i);
    frames = 0;
#ifdef CALLGRIND_ZERO_STATS
    CALLGRIND_ZERO_STATS; // counted under callgrind from here on
#endif
    qint64 keys = 0;
    for (auto _ : state)
        key(keys++);
    FrameClock::shared().setTimeSource(nullptr);
    state.counters["frames"] = double(frames) / double(std::max<qint64>(keys, 1));
}

// The hands display mode taking in a key: the main thread's CPU inside setInput for a press and
// its release (the views of every layer built and compared, what changed marked for repaint),
// the frames between them run to rest outside the measurement. The stream is typed once first,
// so the keys' pictures are drawn, as they are after a few seconds of typing.
void handsKeyPath(benchmark::State &state)
{
    VirtualScheduler scheduler;
    DisplayModeInput input;
    double now = 100;
    FrameClock::shared().setTimeSource([&now] { return now; });
    const auto shown = shownHands(scheduler, input);
    HandsOverlayWidget &widget = *shown;
    widget.setAnimationsEnabled(true);
    static const QString stream = QStringLiteral("the quick brown fox jumps over the lazy dog");
    const auto threadSeconds = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    const auto key = [&](qsizetype i) {
        double spent = 0;
        double start = threadSeconds();
        press(widget, input, stream[i % stream.size()]);
        spent += threadSeconds() - start;
        framesToRest(now);
        input.live.lastKeyEvent.reset();
        start = threadSeconds();
        widget.setInput(input);
        spent += threadSeconds() - start;
        framesToRest(now);
        return spent;
    };
    for (qsizetype i = 0; i < stream.size(); ++i)
        key(i);
#ifdef CALLGRIND_ZERO_STATS
    CALLGRIND_ZERO_STATS; // counted under callgrind from here on
#endif
    qint64 keys = 0;
    for (auto _ : state)
        state.SetIterationTime(key(keys++));
    FrameClock::shared().setTimeSource(nullptr);
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    qint64 paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// Keys typed into the hands display mode as the screen shows them: each press lights its key,
// whose animation runs on the frame clock in real time to rest while the hands follow, every
// frame painted. Counter: the hands' paints per key.
void handsTypingAnimated(benchmark::State &state)
{
    VirtualScheduler scheduler;
    DisplayModeInput input;
    const auto shown = shownHands(scheduler, input);
    HandsOverlayWidget &widget = *shown;
    widget.setAnimationsEnabled(true);
    PaintCount count;
    widget.hands()->installEventFilter(&count);
    FrameClock &clock = FrameClock::shared();
    static const QString stream = QStringLiteral("the quick brown fox jumps over the lazy dog");
    qint64 keys = 0;
    for (auto _ : state) {
        press(widget, input, stream[keys++ % stream.size()]);
        QElapsedTimer waited;
        waited.start();
        while (clock.isRunning() && waited.elapsed() < 2000) {
            QCoreApplication::processEvents();
            QThread::usleep(300);
        }
        settleHands();
    }
    state.counters["hand_paints_per_key"] = double(count.paints) / double(std::max<qint64>(keys, 1));
}

// One hand picture drawn for a pose not drawn before, as the first press of a key asks: drawn
// on the calling thread, where Qt splits its larger blends over its pool (0), or whole on one
// pool thread as the hands draw it (1).
void handPoseDrawn(benchmark::State &state)
{
    VirtualScheduler scheduler;
    DisplayModeInput input;
    const auto shown = shownHands(scheduler, input);
    HandsOverlayWidget &widget = *shown;
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QList<HandRigPainter::HandLook> looks;
    for (const QChar c : letters) {
        press(widget, input, c);
        const HandRigView &rig = widget.hands()->rig();
        for (const DrawHand &hand : rig.adjustedHands()) {
            if (hand.activeName)
                looks.append(HandRigPainter::look(rig, hand, QSizeF(widget.hands()->size()), 1));
        }
    }
    if (looks.isEmpty()) {
        state.SkipWithError("no hand poses: the hand library was not found");
        return;
    }
    const bool pooled = state.range(0) == 1;
    qint64 drawn = 0;
    for (auto _ : state) {
        const HandRigPainter::HandLook &look = looks[drawn++ % looks.size()];
        HandRigPainter::HandPicture picture;
        if (pooled)
            runWithSerialFills([&] { picture = HandRigPainter::drawHand(look); });
        else
            picture = HandRigPainter::drawHand(look);
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}

} // namespace

BENCHMARK(handPoseDrawn)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Iterations(104);
BENCHMARK(handsKeyPress)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(120);
BENCHMARK(handsKeyPath)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(handsTyping)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(handsTypingAnimated)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(60);
