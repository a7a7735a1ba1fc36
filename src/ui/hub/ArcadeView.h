#pragma once
// The falling-words game's screen: the field with its words, floor line, spawn marker and clear
// bursts, the heads-up row (score, level, combo, lives, close), the start and result cards while
// no game runs, and a red rim on a miss. It draws the engine's state and holds none of its own;
// the keys go to the engine through the key router.

#include "ui/hub/HubContext.h"
#include "ui/hub/HubRefresh.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace fingora {

class HubBox;
namespace GamePaint {
class EffectClock;
}

class ArcadeView : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    static constexpr double fieldW = 544;
    static constexpr double fieldH = 504;

    ArcadeView(const HubContext &context, std::function<void()> onClose, QWidget *parent = nullptr);
    ~ArcadeView() override;

    void refresh() override;
    // The field's rectangle in the screen.
    QRectF fieldRect() const;

    // How far a word at `y` has fallen from the entry line to the floor line (unclamped).
    static double fallFraction(double y);
    // A word's scale and opacity as it enters: a quarter at the entry line, whole 28 points on.
    static double entryScale(double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void syncCard();
    void placeChildren();
    QWidget *makeStartCard();
    QWidget *makeResultCard();

    HubContext m_context;
    std::function<void()> m_onClose;
    HubBox *m_close = nullptr;
    QPointer<QWidget> m_card;
    QWidget *m_rim = nullptr;
    int m_cardPhase = -1;
    int m_cardLevel = -1;
    std::unique_ptr<GamePaint::EffectClock> m_effects;
};

} // namespace fingora
