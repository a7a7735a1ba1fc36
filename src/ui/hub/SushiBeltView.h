#pragma once
// The sushi game's screen: one to three belts running right to left with the plates and their
// words, a red glow where each belt leaves the field, two swinging lanterns, the heads-up row
// (score, time, combo, plates, close), the clear and miss effects, the start and result cards
// while no game runs, and the gold and red rims of a high combo and a miss. It draws the
// engine's state and holds none of its own.

#include "ui/hub/GameScreen.h"

#include <QList>

namespace fingora {

enum class PracticeLevel : int;

class SushiBeltView : public GameScreen {
    Q_OBJECT
public:
    static constexpr double beltH = 88;

    SushiBeltView(const HubContext &context, std::function<void()> onClose, QWidget *parent = nullptr);

    // The centre line of each belt at a level.
    static QList<double> laneCentres(PracticeLevel level);
    // How near a plate at `x` is to the exit: 0 from 0.62 of the width on, 1 at the left edge.
    static double urgency(double x);
    // A plate's scale and opacity as it comes in from the right edge.
    static double entrance(double x);

protected:
    void paintCard(QPainter &p, const QRectF &field) const override;
    QList<Sprite> sprites() override;
    QWidget *makeStartCard() override;
    QWidget *makeResultCard() override;
};

} // namespace fingora
