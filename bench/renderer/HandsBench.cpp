// The cost of the drawn hands while typing: the hands display mode shown offscreen, a stream of
// letters typed into it, each key pressed and let go with the hands repainted after each. Times
// are the CPU of the whole process per key, the raster engine's threads included; a first pass
// over the stream draws each hand's poses, later keys find them drawn.

#include "model/core/VirtualScheduler.h"
#include "model/hands/HandRig.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HandsOverlayWidget.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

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

void handsTyping(benchmark::State &state)
{
    bench::ensureGuiApplication();
    HandRig::installLibrary(std::nullopt);
    VirtualScheduler scheduler;
    HandsOverlayWidget widget(scheduler, nullptr);
    widget.setAnimationsEnabled(false);
    DisplayModeInput input;
    input.settings.hands.showHandsOverlay = true;
    widget.setInput(input);
    widget.resize(widget.sizeHint());
    widget.show();
    settleHands();
    static const QString stream = QStringLiteral("the quick brown fox jumps over the lazy dog");
    qint64 keys = 0;
    for (auto _ : state) {
        const QChar c = stream[keys++ % stream.size()];
        input.live.showFeedback = true;
        input.live.lastKeyEvent = c == u' ' ? pressOfKey(QStringLiteral("SPACE"), QString(c))
                                            : pressOfKey(QString(c.toUpper()), QString(c));
        widget.setInput(input);
        settleHands();
        input.live.lastKeyEvent.reset();
        widget.setInput(input);
        settleHands();
    }
    state.counters["hands_drawn_per_key"]
        = double(widget.hands()->handsDrawn()) / double(std::max<qint64>(keys, 1));
}

} // namespace

BENCHMARK(handsTyping)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
