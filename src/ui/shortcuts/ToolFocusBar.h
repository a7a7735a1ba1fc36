#pragma once
// The tool-focus bar of the shortcut pocket: an "Auto" button and one button per tool of the
// active application profile, over an empty band kept for mouse-gesture hints. Choosing a tool
// stores it in the settings state and, for a tool, asks the delegate to press the tool's key in
// the application. Shows only in shortcuts-only mode with a profile that has tools; keeps no
// state of its own.

#include "model/renderer/Color.h"
#include "runtime/Subscription.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace fingora {

class AppState;
class NotificationCenter;

class ToolFocusBar : public QWidget {
public:
    struct Button {
        std::optional<QString> id; // none: the automatic button
        QString title;
        QString symbol;
        bool selected = false;
        bool inferred = false;
    };
    struct Style {
        Color fill;
        Color content;
        Color stroke;
        double strokeWidth = 1;
    };

    // `state` and `center` must outlive the bar.
    ToolFocusBar(AppState &state, NotificationCenter &center, QWidget *parent = nullptr);

    static bool shouldShow(const AppState &state);
    static QList<Button> buttons(const AppState &state);
    // The overlay scale clamped to 0.65 ... 1.15.
    static double scaleFactor(double overlayScale);
    static QSizeF barSize(double k);
    // A button's face within the bar.
    static QRectF buttonRect(int index, double k);
    static Style style(const Button &button, const AppState &state);

    QSize sizeHint() const override;
    // Follows the settings state now (tests; otherwise on the next turn after a change).
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    AppState &m_state;
    NotificationCenter &m_center;
    bool m_refreshPending = false;
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
