// The cost of drawing the on-screen keyboard: painting it whole, one key press as the keyboard
// widget shows it (the key lighting and going out, with every frame of their animations), and
// one of those frames. Times are the CPU of the whole process, the raster engine's threads
// included. Counters report repainted areas in points², as a share of the keyboard and in key
// rectangles (one key unit square).

#include "model/renderer/KeyboardScene.h"
#include "runtime/VirtualScheduler.h"
#include "ui/kit/FrameClock.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"
#include "ui/renderer/MacKeyboardWidget.h"

#include "BenchApplication.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <memory>

using namespace fingora;

namespace {

using bench::ensureGuiApplication;

MacKeyboardView keyboard(KeyboardLook look)
{
    MacKeyboardView v;
    v.form = KeyboardForm::iso;
    v.keyboardLook = look;
    return v;
}

void paintFullKeyboard(benchmark::State &state)
{
    ensureGuiApplication();
    const auto look = static_cast<KeyboardLook>(state.range(0));
    const double dpr = double(state.range(1));
    const KeyboardScene scene = KeyboardScene::build(keyboard(look));
    QImage image(int(scene.layout.size.width() * dpr), int(scene.layout.size.height() * dpr),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        KeyboardPainter::paint(p, scene);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["area_pt2"] = scene.layout.size.width() * scene.layout.size.height();
}

double areaOf(const QRegion &region)
{
    double area = 0;
    for (const QRect &r : region)
        area += double(r.width()) * r.height();
    return area;
}

// The user's design as the program hands it over: built anew from the settings on every change,
// the same colours each time.
CustomColorScheme freshDesign()
{
    CustomColorScheme design;
    for (int finger = 0; finger < 10; ++finger)
        design.fingerColors.insert(QString::number(finger),
            QStringLiteral("#%1").arg(0x203040 + finger * 0x101010, 6, 16, QLatin1Char('0')));
    for (const char *key : {"A", "S", "D", "F", "J", "K", "L"})
        design.keyColors.insert(QString::fromLatin1(key), QStringLiteral("#4080c0"));
    return design;
}

// The keyboard widget on its own clock, repainting into a kept image exactly what it asks for:
// on a change, and on each frame while something animates.
class TypedKeyboard {
public:
    explicit TypedKeyboard(KeyboardLook look)
        : m_view(keyboard(look))
    {
        FrameClock::shared().setTimeSource([this] { return m_now; });
        m_view.customScheme = freshDesign();
        m_widget.setView(m_view);
        m_widget.resize(m_widget.sizeHint());
        m_widget.show();
        m_image = QImage(m_widget.size(), QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        m_widget.render(&m_image);
    }
    ~TypedKeyboard() { FrameClock::shared().setTimeSource(nullptr); }

    double wholeArea() const { return double(m_widget.width()) * m_widget.height(); }
    double keyArea() const
    {
        const double unit = 44 * m_widget.scene().scale;
        return unit * unit;
    }
    bool animating() const { return FrameClock::shared().isRunning(); }

    // Lights the next key, or lets the lit one go; returns the area repainted.
    double toggleKey()
    {
        static const QString keys[] = {QStringLiteral("F"), QStringLiteral("J")};
        if (m_view.highlightedKey)
            m_view.highlightedKey.reset();
        else
            m_view.highlightedKey = keys[m_presses++ % 2];
        m_view.customScheme = freshDesign();
        m_widget.setView(m_view);
        return repaint(m_widget.lastChangedRegion());
    }
    // One frame of the animations under way; returns the area repainted.
    double frame()
    {
        m_now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
        return repaint(m_widget.lastFrameRegion());
    }

private:
    double repaint(const QRegion &region)
    {
        if (region.isEmpty())
            return 0;
        m_widget.render(&m_image, region.boundingRect().topLeft(), region);
        benchmark::DoNotOptimize(m_image.constBits());
        return areaOf(region);
    }

    double m_now = 100;
    MacKeyboardView m_view;
    VirtualScheduler m_scheduler;
    MacKeyboardWidget m_widget {m_scheduler};
    QImage m_image;
    qint64 m_presses = 0;
};

// A whole key press as typing shows it: the key lights, its animation runs to rest, it goes
// out and that animation runs to rest, every frame repainted.
void keyPress(benchmark::State &state)
{
    ensureGuiApplication();
    TypedKeyboard typed(static_cast<KeyboardLook>(state.range(0)));
    double area = 0;
    qint64 frames = 0;
    qint64 presses = 0;
    for (auto _ : state) {
        for (int change = 0; change < 2; ++change) {
            area += typed.toggleKey();
            for (int n = 0; typed.animating() && n < 600; ++n, ++frames)
                area += typed.frame();
        }
        ++presses;
    }
    state.counters["press_pt2"] = area / double(presses);
    state.counters["press_share"] = area / double(presses) / typed.wholeArea();
    state.counters["press_keys"] = area / double(presses) / typed.keyArea();
    state.counters["frames"] = double(frames) / double(presses);
}

// One animation frame of a key lighting or going out.
void animationFrame(benchmark::State &state)
{
    ensureGuiApplication();
    TypedKeyboard typed(static_cast<KeyboardLook>(state.range(0)));
    double area = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        if (!typed.animating()) {
            state.PauseTiming();
            typed.toggleKey();
            state.ResumeTiming();
        }
        area += typed.frame();
        ++frames;
    }
    state.counters["frame_pt2"] = area / double(frames);
    state.counters["frame_share"] = area / double(frames) / typed.wholeArea();
    state.counters["frame_keys"] = area / double(frames) / typed.keyArea();
}

void buildAndDiff(benchmark::State &state)
{
    MacKeyboardView view = keyboard(KeyboardLook::raised3D);
    KeyboardScene previous = KeyboardScene::build(view);
    qint64 presses = 0;
    for (auto _ : state) {
        view.highlightedKey = presses++ % 2 ? QStringLiteral("F") : QStringLiteral("J");
        KeyboardScene next = KeyboardScene::build(view);
        benchmark::DoNotOptimize(
            next.changedAreas(previous, KeyViewPainters::overhang(next.scale)));
        previous = std::move(next);
    }
}

void looks(benchmark::internal::Benchmark *b)
{
    for (KeyboardLook look : KeyboardLooks::allCases)
        b->Arg(static_cast<int>(look));
}

} // namespace

BENCHMARK(paintFullKeyboard)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->ArgNames({"look", "dpr"})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(keyPress)
    ->Apply(looks)
    ->ArgName("look")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(animationFrame)
    ->Apply(looks)
    ->ArgName("look")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(buildAndDiff)->Unit(benchmark::kMicrosecond);
