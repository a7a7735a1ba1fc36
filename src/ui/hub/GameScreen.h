#pragma once
// What the two game screens share around their drawn fields: the field's place, the close
// button of the heads-up row, the start card while the game is ready and the result card once
// it is over (each built when its phase begins; the start card again when the level changes),
// the red rim of a miss over everything, and the field size written into the engine whenever
// the screen shows.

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

class GameScreen : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    static constexpr double fieldW = 544;
    static constexpr double fieldH = 504;

    // What the screen reads of its engine: the phase (0 ready, 1 playing, 2 over), whether a
    // miss flashes, and how to give it the field's size.
    struct Engine {
        std::function<int()> phase;
        std::function<bool()> missFlash;
        std::function<void(QSizeF)> setSurface;
    };

    ~GameScreen() override;

    void refresh() override;
    // The field's rectangle in the screen.
    QRectF fieldRect() const;

protected:
    GameScreen(const HubContext &context, std::function<void()> onClose, Engine engine,
        QWidget *parent);
    virtual QWidget *makeStartCard() = 0;
    virtual QWidget *makeResultCard() = 0;
    // Where the heads-up row's trailing items end, left of the close button (field points).
    double hudRight() const;

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    HubContext m_context;
    std::function<void()> m_onClose;
    std::unique_ptr<GamePaint::EffectClock> m_effects;

private:
    void syncCard();
    void placeChildren();

    Engine m_engine;
    HubBox *m_close = nullptr;
    QPointer<QWidget> m_card;
    QWidget *m_rim = nullptr;
    int m_cardPhase = -1;
    int m_cardLevel = -1;
};

} // namespace fingora
