#pragma once
// Where and in which colours the home-row coach draws its cue over the keyboard: a glowing frame
// on each lit home key, a knob with a ring on F and J, and the help bubble above the home row.
// The marks sit on the keyboard's real home-key rectangles.

#include "model/hands/HomeRowCoach.h"
#include "model/renderer/DisplayModeInput.h"

#include <QRectF>

#include <optional>

namespace fingora {

// The coach's values at one moment of a cue (the views' animated values).
struct CoachFrame {
    QMap<QString, double> keyGlow;
    QMap<QString, HomeRowCoach::CoachTint> keyTint;
    double knobScale = 1;
    double knobLift = 0;
    double ringScale = 1;
    double ringOpacity = 0;
    std::optional<QString> helpText;
    std::optional<QString> helpDetail;
    double helpOpacity = 0;

    // The coach's published values as they stand.
    static CoachFrame of(const HomeRowCoach &coach);
};

struct HomeRowCoachLayer {
    DisplaySettings settings;
    double scale = 1;
    Color praiseColor = Color(0.25, 0.78, 0.45);
    Color waveColor = Color(0.96, 0.47, 0.22);

    // Home-row label to its column: A 0 ... Ø 9.
    static std::optional<int> homeColumn(const QString &label);
    // The key drawn for a label, in the keyboard's coordinates; none off the home row.
    std::optional<QRectF> keyRect(const QString &label) const;
    // Every home key's rectangle at once, by label.
    QMap<QString, QRectF> keyRects() const;
    Color color(const QString &label, const CoachFrame &frame) const;
    double fillFactor(const QString &label, const CoachFrame &frame) const;
    // The bubble's frame (its bubble sits at the frame's bottom centre).
    QRectF bubbleFrame() const;
};

} // namespace fingora
