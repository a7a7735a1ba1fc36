#pragma once
// The painters of the key views and of the glass and metal chassis, as the keyboard painter
// calls them: each draws one value into its frame. A key's frame is its layout box (width ×
// height); blooms, glows and the side wall reach beyond it, by at most `overhang()`.
//
// A key on its way from an earlier value (`from`) is drawn at `progress` between the two: 0 is
// the earlier value, 1 the key's own. Its face sinks or grows along the progress as it is (a
// spring overshoots), its colours and opacities follow it up to the two ends, and what only one
// of the two values draws (a bloom, an outline, a different legend) fades in or out.

#include "model/renderer/EnterKeyView.h"
#include "model/renderer/FunctionKeyView.h"
#include "model/renderer/GlassChassisBackdrop.h"
#include "model/renderer/MacKeyView.h"
#include "model/renderer/MetalChassisBackdrop.h"

#include <QRectF>

class QPainter;

namespace fingora::KeyViewPainters {

void paint(QPainter &painter, const MacKeyView &key, const QRectF &frame,
    const MacKeyView *from = nullptr, double progress = 1);
void paint(QPainter &painter, const FunctionKeyView &key, const QRectF &frame,
    const FunctionKeyView *from = nullptr, double progress = 1);
void paint(QPainter &painter, const EnterKeyView &key, const QRectF &frame,
    const EnterKeyView *from = nullptr, double progress = 1);

// The two parts of a key that part ways while it is pressed: the side wall stays where it is, the
// rest (blooms, face, marks and legend) sinks onto it and grows.
enum class KeyLayer { whole, wall, face };
// Whether a key is drawn as those two parts: every key but the arrows and spacers.
bool hasMovingFace(const MacKeyView &key);
// One part of the key at its own value, as `paint` draws it.
void paintLayer(QPainter &painter, const MacKeyView &key, const QRectF &frame, KeyLayer layer);
// How far a key's face is pushed down, in points before its growth, and how much it grows about
// the centre of its frame.
struct FacePlacement {
    double depth = 0;
    double scale = 1;
};
FacePlacement facePlacement(const MacKeyView &key);

void paint(QPainter &painter, const GlassChassisBackdrop &chassis, const QRectF &area);
void paint(QPainter &painter, const MetalChassisBackdrop &chassis, const QRectF &area);

// How far any key's ink can reach outside its frame at this scale (bloom blur, wall, growth):
// the area to repaint around a key whose value changed.
double overhang(double scale);

// Whether a key drawn alone onto a clear picture looks the same laid over the keyboard as drawn
// onto it: true unless its face blends (plus-lighter, overlay) where it lets the keyboard show
// through.
bool composesAlone(const MacKeyView &key);
bool composesAlone(const FunctionKeyView &key);
bool composesAlone(const EnterKeyView &key);
// Whether pictures can still stand in for the key when made in two passes: the key drawn alone,
// and its coverage drawn once more without the layers that add light (plus-lighter). Drawn over
// the keyboard, such a layer adds its light and leaves what shows through as it was: the key
// lays over any backdrop as that backdrop cleared by the coverage plus the first picture. True
// for every key that composes alone, and for the faces whose only blending adds light.
bool composesInTwoPasses(const MacKeyView &key);
bool composesInTwoPasses(const FunctionKeyView &key);
bool composesInTwoPasses(const EnterKeyView &key);

} // namespace fingora::KeyViewPainters
