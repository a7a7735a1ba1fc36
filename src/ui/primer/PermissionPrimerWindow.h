#pragma once
// The permission primer's window: built once, placed under the pointer on its screen, the two
// permissions re-read every 0.6 s while it is open, and its creator told each time it closes.

#include "ui/primer/PermissionPrimerView.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class QTimer;

namespace fingora {

class PermissionPrimerWindowController : public QObject {
public:
    explicit PermissionPrimerWindowController(PermissionPrimerView::Services services,
        QObject *parent = nullptr);
    ~PermissionPrimerWindowController() override;

    // Builds the window if needed, reads the permissions, places a hidden window under the
    // pointer, brings it to the front and starts polling.
    void show();
    QWidget *window() const { return m_window.get(); }
    PermissionPrimerView *view() const { return m_view; }
    bool isPolling() const;

    // Where a window of `size` goes on a screen whose free area is `visible` (y downwards):
    // centred, its top 28 % of the free height below the area's top but at least 60 px, kept
    // 12 px inside the area (the far edge wins when it does not fit).
    static QPoint placement(const QRect &visible, const QSize &size);

    std::function<void()> onClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void place();

    PermissionPrimerView::Services m_services;
    std::unique_ptr<QWidget> m_window;
    PermissionPrimerView *m_view = nullptr;
    bool m_rebuildPending = false;
    QTimer *m_poll = nullptr;
};

} // namespace fingora
