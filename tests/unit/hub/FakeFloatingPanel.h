#pragma once
// A floating panel for the panel controllers' tests: the test delivers the window system's
// late move reports when it wants, drags the panel as a user would, and sets the screens.

#include "model/hub/HubPanelSurface.h"

#include <utility>
#include <vector>

namespace fingora::testing {

// A window whose move reports the test delivers when it wants, as a window manager does.
template<class Surface> class FakeFloatingPanel : public Surface {
public:
    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF &f) override
    {
        m_frame = f;
        pendingReports.push_back(f);
    }
    void orderFront() override
    {
        visible = true;
        ++fronted;
    }
    void orderOut() override { visible = false; }
    bool isVisible() const override { return visible; }
    std::vector<HubScreen> screens() const override { return screenList; }
    std::optional<HubScreen> mainScreen() const override
    {
        if (screenList.empty())
            return std::nullopt;
        return screenList.front();
    }
    std::optional<HubScreen> windowScreen() const override { return ownScreen; }
    QPointF mouseLocation() const override { return mouse; }

    // The window system reports the moves it was asked for, later.
    void deliverReports()
    {
        auto reports = std::exchange(pendingReports, {});
        for (const QRectF &f : reports) {
            m_frame = f;
            if (this->didMove)
                this->didMove();
        }
    }
    // The user drags the panel.
    void userMoves(QPointF origin)
    {
        m_frame.moveTo(origin);
        if (this->didMove)
            this->didMove();
    }

    // Where the panel sits until the controller sets a frame.
    void setInitialFrame(const QRectF &f) { m_frame = f; }

    std::vector<HubScreen> screenList {{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 900)}};
    std::optional<HubScreen> ownScreen;
    QPointF mouse {100, 100};
    bool visible = false;
    int fronted = 0;
    std::vector<QRectF> pendingReports;

private:
    QRectF m_frame {0, 0, 560, 576};
};

} // namespace fingora::testing
