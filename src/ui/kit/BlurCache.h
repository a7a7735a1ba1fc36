#pragma once
// Blurred copies of shapes (blooms, glows, drop shadows), rendered once per shape, size, blur
// radius, colour and pixel ratio and then reused: a keyboard draws the same few blurred key
// shapes again and again, and blurring is the costliest thing it does.

#include "model/renderer/Color.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace fingora::BlurCache {

// A blurred image of `path` filled with `color`; `radius` is the Gaussian's standard deviation
// in points (a view blur's radius; half a drop shadow's radius). `shapeKey` names the path's
// geometry (the caller knows what makes two paths equal, e.g. "rr:44x44:6"). The image covers
// the path's bounding box grown by 3 × radius on every side; `origin` receives its top-left.
QImage blurred(const QPainterPath &path, const QString &shapeKey, double radius,
               const Color &color, double devicePixelRatio, QPointF *origin);
// Draws the blurred shape at `offset` (as a drop shadow or a bloom).
void paint(QPainter &painter, const QPainterPath &path, const QString &shapeKey, double radius,
           const Color &color, QPointF offset = {});
// In-place blur of an image's pixels: three box passes, close to a Gaussian of that sigma.
void blurImage(QImage &image, double radiusPx);
// A shadow of the image's shape: its coverage blurred (as blurImage) and filled with `color`.
QImage shadowOf(const QImage &image, double radiusPx, const Color &color);
int cachedCount();
void clear();

} // namespace fingora::BlurCache
