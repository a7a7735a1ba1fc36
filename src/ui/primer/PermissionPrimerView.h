#pragma once
// The permission primer's card: names the next permission still missing, says why Fingora needs
// it and how to grant it, asks the desktop for it, and shows a drawn miniature of the desktop's
// settings pointing at the switch to turn on. Once both are granted it becomes a green summary
// with one button that closes the window. Always light, in a palette of its own.

#include "model/input/AppPermission.h"
#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace fingora {

class AppState;
class PermissionRequests;
class Scheduler;

class PermissionPrimerView : public QWidget {
public:
    struct Services {
        AppState &state;
        PermissionRequests *requests = nullptr;
        Scheduler &scheduler;
        std::function<void()> onClose;
    };

    explicit PermissionPrimerView(Services services, QWidget *parent = nullptr);
    ~PermissionPrimerView() override;

    // The permission still missing, Input Monitoring first; none when both are granted.
    std::optional<AppPermission> pending() const;
    const QSet<AppPermission> &requested() const { return m_requested; }
    // The primary button: asks for the pending permission, or closes when none is.
    void primaryAction();
    // The miniature's switch, 0 (off) to 1 (on); the gallery fixes it.
    void setKnob(double knob);
    double knob() const { return m_knob; }
    // How much of the previous step still shows over the new one: 1 right after the step
    // changed, 0 once the 0.35 s cross-fade is over.
    double fadingOut() const { return m_fade.value(); }

    QSize sizeHint() const override { return {700, 430}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Progress;
    class HeroTile;
    class Card;
    class Sketch;
    class FadeCover;

    void sync();
    void startKnob();
    void stopKnob();

    Services m_services;
    QSet<AppPermission> m_requested;
    double m_knob = 0;
    double m_knobStart = 0;
    int m_knobTick = 0;
    // The step on show (the permission it asks for, none on the summary), once there is one.
    std::optional<std::optional<AppPermission>> m_shownStep;
    FadeCover *m_cover = nullptr;
    Animator m_fade;

    Progress *m_progress = nullptr;
    HeroTile *m_tile = nullptr;
    QLabel *m_heroTitle = nullptr;
    QLabel *m_heroText = nullptr;
    Card *m_howCard = nullptr;
    Card *m_summaryCard = nullptr;
    QList<QLabel *> m_summaryNames;
    Sketch *m_sketch = nullptr;
    QLabel *m_sketchCaption = nullptr;
    QWidget *m_statusDone = nullptr;
    QWidget *m_statusWaiting = nullptr;
    QWidget *m_skip = nullptr;
    QWidget *m_primary = nullptr;
    QLabel *m_howFirst = nullptr;
    QLabel *m_howSecond = nullptr;
    SubscriptionBag m_watch;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
