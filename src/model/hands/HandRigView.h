#pragma once
// The two drawn hands over the on-screen keyboard, as a value: which pose each hand shows (the
// key just typed, the key the exercise expects next, the modifier of a chord, the tour's
// demonstration poses, substitutes that fit the ANSI and JIS forms) and everything the drawing
// derives from the settings (anchor, colours, opacities, the marks over the hands).

#include "model/hands/HandPose.h"
#include "model/hands/HandTransform.h"
#include "model/renderer/DisplayModeInput.h"

#include <QList>
#include <QSizeF>

#include <optional>

namespace fingora {

// One hand ready to draw.
struct DrawHand {
    FingerMap F;
    Hand side = Hand::left;
    std::optional<QString> activeName;
    // Shows the rest pose, so its outline may come from the rest cache.
    bool isRest = false;
    // Shows the key expected next rather than a key pressed.
    bool isAnticipated = false;

    bool operator==(const DrawHand &) const = default;
};

struct HandRigView {
    DisplayModeInput input;
    double kbScale = 1;
    // The tour moves and poses the hands itself.
    QSizeF demoLeftOffset;
    QSizeF demoRightOffset;
    std::optional<HandPose> demoLeftPose;
    std::optional<HandPose> demoRightPose;

    // --- Pose choice ---
    KeyboardForm form() const;
    std::optional<QString> pressedKey() const;
    std::optional<QString> anticipatedKey() const;
    std::optional<QString> comboModifierKey(Hand side) const;
    // The pose of the hand on `side` holding the modifier key `key`.
    std::optional<HandPose> comboPose(const QString &key, Hand side) const;
    std::optional<QString> displayLabel() const;
    // The library pose of a name, adapted to the keyboard form.
    std::optional<HandPose> pose(const QString &name) const;
    // Always two hands.
    QList<DrawHand> handsToDraw() const;
    double onboardingHandVisibility(Hand side) const;
    FingerMap spotlightCurled(const FingerMap &f, Hand side) const;
    // The hands with the tour's adjustments, as the canvas draws them.
    QList<DrawHand> adjustedHands() const;

    // --- Drawing ---
    // The middle of the keyboard's A key: where the art anchor lands.
    QPointF anchor() const;
    RigTransform transform() const;
    Color effectiveHandFill() const;
    Color effectiveHandStroke() const;
    // The hue of the colour wave at view x across a canvas `width` wide.
    Color rgbWaveColor(double x, double width) const;
    bool rgbMode() const;
    std::optional<Finger> finger(const DrawHand &hand) const;
    // The finger's active colour, or the custom active colour when the name is no finger.
    Color activeColor(std::optional<Finger> finger) const;
    // The hand's visibility m (anticipated hands and hands outside the tour's spotlight are
    // fainter).
    double handVisibility(const DrawHand &hand) const;
    // The opacity of the whole hand, and of its outline colour within it.
    double fillOpacity(const DrawHand &hand) const;
    double strokeOpacity(const DrawHand &hand) const;
    // The colour that lights the pressing finger from its tip; none when the hand has no
    // pressing finger of two joints or the setting is off.
    std::optional<Color> glowColor(const DrawHand &hand, double tipX, double width) const;
    std::optional<Color> perFingerColor(Finger finger) const;
    bool floatFadeEnabled() const;
    bool hueCycleActive() const;
    QString identity() const;

    // The marks drawn over the hands.
    struct Ring {
        QPointF centre;
        double radius = 0;
        Color color;
        double lineWidth = 0;
    };
    struct Cross {
        QPointF centre;
        double halfSize = 0;
        double lineWidth = 0;
    };
    struct Letter {
        QString text;
        QPointF centre;
        Color background;
        Color textColor;
    };
    std::optional<Ring> ring(const QList<DrawHand> &hands) const;
    // Whether the keyboard draws the row of `key` (a key of no row counts as shown).
    bool keyRowShown(const QString &key) const;
    std::optional<Cross> cross() const;
    std::optional<Letter> letter(const QList<DrawHand> &hands) const;
    // Where the hand's pressing fingertip lands in the view (after the tour's offsets).
    std::optional<QPointF> fingertip(const DrawHand &hand) const;
    QPointF offset(Hand side) const;
};

} // namespace fingora
