#pragma once
// The sushi game's screen: one to three belts running right to left with the plates and their
// words, a red glow where each belt leaves the field, two swinging lanterns, the heads-up row
// (score, time, combo, plates, close), the clear and miss effects, the start and result cards
// while no game runs, and the gold and red rims of a high combo and a miss. It draws the
// engine's state and holds none of its own.

#include "ui/hub/HubContext.h"
#include "ui/hub/HubRefresh.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace fingora {

class HubBox;
enum class PracticeLevel : int;
namespace GamePaint {
class EffectClock;
}

class SushiBeltView : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    static constexpr double fieldW = 544;
    static constexpr double fieldH = 504;
    static constexpr double beltH = 88;

    SushiBeltView(const HubContext &context, std::function<void()> onClose, QWidget *parent = nullptr);
    ~SushiBeltView() override;

    void refresh() override;
    QRectF fieldRect() const;

    // The centre line of each belt at a level.
    static QList<double> laneCentres(PracticeLevel level);
    // How near a plate at `x` is to the exit: 0 from 0.62 of the width on, 1 at the left edge.
    static double urgency(double x);
    // A plate's scale and opacity as it comes in from the right edge.
    static double entrance(double x);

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
