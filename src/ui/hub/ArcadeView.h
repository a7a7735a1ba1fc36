#pragma once
// The falling-words game's screen: the field with its words, floor line, spawn marker and clear
// bursts, the heads-up row (score, level, combo, lives, close), the start and result cards while
// no game runs, and a red rim on a miss. It draws the engine's state and holds none of its own;
// the keys go to the engine through the key router.

#include "ui/hub/GameScreen.h"

namespace fingora {

class ArcadeView : public GameScreen {
    Q_OBJECT
public:
    ArcadeView(const HubContext &context, std::function<void()> onClose, QWidget *parent = nullptr);

    // How far a word at `y` has fallen from the entry line to the floor line (unclamped).
    static double fallFraction(double y);
    // A word's scale and opacity as it enters: a quarter at the entry line, whole 28 points on.
    static double entryScale(double y);

protected:
    void paintCard(QPainter &p, const QRectF &field) const override;
    QList<Sprite> sprites() override;
    QWidget *makeStartCard() override;
    QWidget *makeResultCard() override;
};

} // namespace fingora
