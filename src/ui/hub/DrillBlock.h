#pragma once
// The lower half of the ladder session and of the adaptive drill: the progress row, the next-key
// row and the target card of the line being typed. A wrong key flashes the keycap, the current
// unit and the card's border in the miss colour and shakes the card; while no run goes on the
// rows dim. One component serves both screens, each with its own colours and spacing.

#include "model/practice/PracticeDrill.h"
#include "model/renderer/Color.h"
#include "ui/hub/HubBox.h"

#include <functional>
#include <optional>

namespace fingora {

class AdaptiveEngine;
class AppState;
class NextKeyRow;
class PracticeEngine;
class Shake;

// What the rows read of an engine.
struct DrillSource {
    std::function<const std::optional<PracticeDrill> &()> drill;
    std::function<int()> index;
    std::function<bool()> missFlash;
    std::function<int()> missTick;
    std::function<bool()> engaged;
    std::function<double()> progress;

    static DrillSource of(PracticeEngine &engine);
    static DrillSource of(AdaptiveEngine &engine);
};

struct DrillBlockStyle {
    Color accent;
    Color good;
    Color bad;
    double spacing = 16;
};

class DrillBlock : public HubBox {
    Q_OBJECT
public:
    DrillBlock(const AppState &state, DrillSource source, DrillBlockStyle style,
        QWidget *parent = nullptr);
    ~DrillBlock() override;

    void refresh() override;
    QWidget *targetCard() const;
    QWidget *nextKeyRow() const;
    // The card's sideways offset now.
    double shakeOffset() const;

private:
    class Card;
    class ProgressBar;

    const AppState &m_state;
    DrillSource m_source;
    DrillBlockStyle m_style;
    ProgressBar *m_progress;
    NextKeyRow *m_nextKey;
    Card *m_card;
    Shake *m_shake;
    int m_lastTick = 0;
};

} // namespace fingora
