#pragma once
// The speed counter's content: expanded, a card 302 wide with three tabs (speed, quick test,
// time), a gear, a hide menu with the snoozes and the switch-off, and a collapse chevron;
// collapsed, a pill with the speed (or the running test's clock). A double click elsewhere than
// on a button toggles the two forms; a drag elsewhere moves the window it sits in. Every colour
// comes from the palette of the look in force at each redraw; the rgb look's content turns
// round the colour wheel every 9 seconds while the counter shows and motion is welcome.

#include "runtime/Subscription.h"
#include "ui/counter/CounterScene.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <map>
#include <optional>

namespace fingora {

class AppState;
class CounterPalette;
class DeferredRefresh;
class NotificationCenter;
class TypingTest;

class CounterCardView : public QWidget {
    Q_OBJECT
public:
    static constexpr double cardWidth = 290;
    static constexpr double outerMargin = 6;
    static constexpr double rgbCycleSeconds = 9;
    // The turn moves in steps of 6 degrees (one every 0.15 s); each step's picture is drawn
    // once while the card stands still.
    static constexpr int rgbCycleSteps = 60;

    CounterCardView(AppState &state, NotificationCenter &notifications, QWidget *parent = nullptr);
    ~CounterCardView() override;

    // The size for what the state says now, laid out afresh.
    QSizeF fittingSize();
    QSize sizeHint() const override;
    // Rebuilds from the state now (otherwise it happens on the next turn after a change).
    void refreshNow();
    // Called when the size it wants changes.
    std::function<void()> onFittingSizeChanged;

    const SceneNode *scene() const { return m_scene.get(); }
    // Runs the button tagged `tag` as a click would; false when there is none.
    bool clickTagged(const QString &tag);
    // The hue turn in degrees drawn now (0 unless the rgb look cycles).
    double hueDegrees() const;
    bool isCycling() const { return m_cycleTimer.isActive(); }
    // Whether anything wakes the card on its own (the meters' second, the colour turn).
    bool hasRunningClocks() const { return m_timeline.isActive() || m_cycleTimer.isActive(); }
    // Pictures of the turn's steps kept for the card as it stands.
    int cachedCyclePictures() const { return int(m_cyclePictures.size()); }

    // The pieces of the card, built from the state (also for the gallery).
    SceneRef build();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    // A change seen: rebuilt now when shown, else at the next show.
    void refreshLater();
    int cycleStep() const;
    void cycleTick();
    SceneRef cardShell(const CounterPalette &p, bool typing);
    SceneRef header(const CounterPalette &p);
    SceneRef tabButton(const CounterPalette &p, const QString &title, qint64 tab);
    SceneRef headerIcon(const CounterPalette &p, const QString &name, const QString &help,
        std::function<void()> action, const QString &tag);
    SceneRef chevron(const CounterPalette &p);
    SceneRef snoozeMenu(const CounterPalette &p);
    SceneRef speedView(const CounterPalette &p, bool typing);
    SceneRef timeView(const CounterPalette &p);
    SceneRef chip(const CounterPalette &p, bool typing);
    SceneRef testView(const CounterPalette &p);
    SceneRef resultButton(const CounterPalette &p, const QString &title, std::function<void()> action);

    void toggleCollapsed();
    void openCounterSettings();
    void copyResult();
    void copyResultImage();
    void followTimeline();
    void followCycle(bool animates);

    AppState &m_state;
    TypingTest &m_test;
    NotificationCenter &m_notifications;
    DeferredRefresh *m_refresh = nullptr;
    SubscriptionBag m_subscriptions;
    SceneRef m_scene;
    QSizeF m_size;
    QString m_hovered;
    // The drag that moves the window: where the pointer and the window were when it began.
    std::optional<QPointF> m_dragStartPointer;
    QPoint m_dragStartWindow;
    // Redraws every second while typing keeps the meters ticking.
    QTimer m_timeline;
    QTimer m_cycleTimer;
    double m_cycleStart = 0;
    int m_shownStep = -1;
    // Step -> its picture, for the card as built last; emptied by every rebuild.
    std::map<int, QImage> m_cyclePictures;
    bool m_stale = false;
};

} // namespace fingora
