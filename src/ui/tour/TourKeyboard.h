#pragma once
// The live keyboard embedded in the tour's pages: the hands display of a (sandbox) settings
// state, fitted into the slot by width and height and never larger than `maxScale`. It follows
// every change of the state it shows and takes no clicks.

#include "runtime/Subscription.h"

#include <QWidget>

#include <optional>

namespace fingora {

class AppState;
class HandsOverlayWidget;
class KeyboardLayoutSource;
class Scheduler;

class TourKeyboard : public QWidget {
public:
    TourKeyboard(AppState &state, const KeyboardLayoutSource &layout, Scheduler &scheduler,
        double height, double maxScale, double keyboardVisibility = 1, QWidget *parent = nullptr);
    ~TourKeyboard() override;

    void setMaxScale(double maxScale);
    // The slot's height: the keyboard is fitted into it anew.
    void setSlotHeight(double height);
    // The height the drawn keyboard must stay within, from the top (at most the slot's own
    // height; none: the whole slot).
    void setFitHeight(std::optional<double> height);
    void setKeyboardVisibility(double visibility);
    // The scale for a slot `width` wide: the width scale (at least 0.2, at most `maxScale`,
    // `maxScale` winning) or the height scale, whichever is smaller.
    static double widthScale(double width, double maxScale);
    static double heightScale(double height, bool numberRow, bool spaceRow);
    // The scale drawn now: the smaller scale above, made smaller still when the keyboard as
    // drawn (its case and key walls included) would stand taller than it may.
    double currentScale() const { return m_scale; }
    HandsOverlayWidget *hands() const { return m_hands; }
    // Reads the state now rather than on the next turn (tests, the gallery).
    void refresh();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleRefresh();

    AppState &m_state;
    const KeyboardLayoutSource &m_layout;
    double m_height;
    double m_maxScale;
    std::optional<double> m_fitHeight;
    double m_scale = 0;
    HandsOverlayWidget *m_hands;
    bool m_pending = false;
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
