// The cost of drawing the on-screen keyboard: painting it whole, and what one key press costs
// (building the new keyboard value, finding the keys that changed, and repainting only them).
// Counters report the repainted area of one key press in points² and as a share of the keyboard.

#include "model/renderer/KeyboardScene.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/KeyboardPainter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>

using namespace fingora;

namespace {

// Text drawing needs a GUI application; the offscreen platform needs no display.
void ensureGuiApplication()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fingora_bench";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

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

// Alternates between two presses, as typing does: each iteration builds the new keyboard,
// diffs it with the previous one and repaints the changed areas into the kept image.
void keyPressRepaint(benchmark::State &state)
{
    ensureGuiApplication();
    const auto look = static_cast<KeyboardLook>(state.range(0));
    MacKeyboardView view = keyboard(look);
    KeyboardScene previous = KeyboardScene::build(view);
    QImage image(int(previous.layout.size.width()), int(previous.layout.size.height()),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        KeyboardPainter::paint(p, previous);
    }
    const QString keys[] = {QStringLiteral("F"), QStringLiteral("J")};
    double area = 0;
    qint64 rects = 0;
    qint64 presses = 0;
    for (auto _ : state) {
        view.highlightedKey = keys[presses % 2];
        KeyboardScene next = KeyboardScene::build(view);
        QRegion region;
        for (const QRectF &r : next.changedAreas(previous, KeyViewPainters::overhang(next.scale)))
            region += r.toAlignedRect();
        {
            QPainter p(&image);
            p.setClipRegion(region);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.fillRect(region.boundingRect(), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            KeyboardPainter::paint(p, next, {}, region);
        }
        for (const QRect &r : region)
            area += double(r.width()) * r.height();
        rects += region.rectCount();
        ++presses;
        previous = std::move(next);
    }
    const double whole = previous.layout.size.width() * previous.layout.size.height();
    state.counters["repaint_pt2"] = area / double(presses);
    state.counters["repaint_share"] = area / double(presses) / whole;
    state.counters["rects"] = double(rects) / double(presses);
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
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(keyPressRepaint)->Apply(looks)->ArgName("look")->Unit(benchmark::kMicrosecond);
BENCHMARK(buildAndDiff)->Unit(benchmark::kMicrosecond);
