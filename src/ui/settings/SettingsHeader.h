#pragma once
// The settings panel's header: the drag handle (gear and "Settings"), the new-version badge and
// the close button. Dragging the handle by at least 10 pt moves the overlay keyboard (and with
// it the panel) through the drag commands: one "began" with the first change, one "changed"
// per change and one "ended".

#include <QWidget>

#include <functional>

namespace fingora {

struct SettingsContext;

class SettingsHeader : public QWidget {
public:
    static constexpr double dragThreshold = 10;

    // `close` runs when the close button is pressed.
    SettingsHeader(SettingsContext &context, std::function<void()> close, QWidget *parent = nullptr);

    QWidget *dragHandle() const { return m_handle; }
    QWidget *closeButton() const { return m_close; }
    bool isDraggingOverlay() const { return m_dragging; }

    // The handle's pointer, in global coordinates.
    void handlePressed(QPointF global);
    void handleMoved(QPointF global);
    void handleReleased();

private:
    SettingsContext &m_context;
    QWidget *m_handle;
    QWidget *m_close;
    std::optional<QPointF> m_pressedAt;
    bool m_dragging = false;
};

} // namespace fingora
