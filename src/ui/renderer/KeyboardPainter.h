#pragma once
// Draws a keyboard scene: the chassis, the rows (each row's lit keys above their neighbours), the
// ISO Enter over the top and home rows, the typing bar, the pop-up Backspace and a hover bubble.
// Given the keyboard's layers, what stands still is copied from its pictures and only moving keys
// are drawn.

#include "model/renderer/KeyboardScene.h"

#include <QHash>
#include <QImage>
#include <QRegion>

#include <optional>

class QPainter;

namespace fingora {

class KeyboardLayers;

namespace KeyboardPainter {

// What moves between scenes: the colour wave's slide, the caret's blink, the pop-up Backspace's
// fade, keys on their way from an earlier value, and the bubble of the key the pointer rests on.
struct Motion {
    double waveOffset = 0;
    // The chassis changes from frame to frame (the wave slides, or a panel colour fades in).
    bool chassisMoves = false;
    bool caretOn = true;
    std::optional<double> popUpBackspaceOpacity;
    // Index into the scene's keys of the key whose bubble shows.
    std::optional<qsizetype> tooltipKey;
    // How far the bubble has appeared: it fades in and grows from 0.96 of its size.
    double tooltipReveal = 1;
    // A bubble on its way out after the pointer left its key: it fades and shrinks back towards
    // 0.96 of its size as `reveal` falls to 0. It keeps the text and place it had when it left.
    struct OutgoingTooltip {
        QString text;
        QPointF anchor;
        double reveal = 0;
    };
    std::optional<OutgoingTooltip> outgoingTooltip;
    // The previous chassis fading out over the new one after a change of the panel colour.
    std::optional<std::pair<KeyboardScene::Chassis, double>> outgoingChassis;
    // Keys moving from an earlier value to the scene's: 0 is the earlier value, 1 the scene's
    // (a spring overshoots it). The earlier value is the caller's, held while it paints: a
    // repaint on every frame should not copy it.
    struct KeyTransition {
        const KeyboardScene::KeyValue *from = nullptr;
        double progress = 1;
    };
    QHash<qsizetype, KeyTransition> keyTransitions;
    struct EnterTransition {
        EnterKeyView from;
        double progress = 1;
    };
    std::optional<EnterTransition> enterTransition;
};

// `clip`: only what intersects it needs drawing (a widget's dirty region). `layers`: pictures to
// copy what stands still from; without them everything is drawn.
void paint(QPainter &painter, const KeyboardScene &scene, const Motion &motion = {},
    const QRegion &clip = {}, KeyboardLayers *layers = nullptr);
// Whether drawing the keys where `clip` asks has to be clipped to the rounded key area: the
// scene clips its keys and `clip` (empty: everywhere) reaches a corner or an edge of the area.
bool clipsToKeyArea(const KeyboardScene &scene, const QRegion &clip);
// Only the chassis, or only what stands on it.
void paintChassis(QPainter &painter, const KeyboardScene &scene, const Motion &motion);
void paintKeys(QPainter &painter, const KeyboardScene &scene, const Motion &motion,
    const QRegion &clip = {}, KeyboardLayers *layers = nullptr);
// The scene on a transparent image at a device pixel ratio.
QImage render(const KeyboardScene &scene, double devicePixelRatio = 1.0, const Motion &motion = {});

// Where the bubble of a key sits: centred on the key, its top 34 points above the key's top.
QPointF tooltipAnchor(const KeyboardScene &scene, qsizetype key);

} // namespace KeyboardPainter

} // namespace fingora
