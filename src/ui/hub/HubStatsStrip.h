#pragma once
// The chooser's slim habit card: the streak with its flame, the daily goal as a ring of today's
// lines, and the best speed of each of the last seven days as bars. On coming on screen the ring
// and bars grow from empty, and on a day already practised the flame pulses once.

#include "ui/hub/HubBox.h"

namespace fingora {

struct HubContext;

class HubStatsStrip : public HubBox {
    Q_OBJECT
public:
    explicit HubStatsStrip(const HubContext &context, QWidget *parent = nullptr);

    // Whether the flame pulses when the strip comes on screen.
    bool pulses() const { return m_pulses; }

private:
    bool m_pulses = false;
};

} // namespace fingora
