#pragma once
// The animated stage at the bottom of the placement pages: on "room" a note window and a small
// keyboard that comes into view over it or below it, on "follow" two fields and a keyboard that
// moves between them or stays, on "pause" a window, a keyboard that fades out and the countdown.
// It plays the page's example or, in try-it mode, gives the user real fields to type in. It
// keeps no state of its own: the tour view hands it the inputs on every change.

#include "model/tour/PlacementStageScene.h"
#include "ui/kit/Animator.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace fingora {

class AppState;
class KeyboardLayoutSource;
class Scheduler;
class TourButton;
class TourCountdown;
class TourKeyboard;

class PlacementStage : public QWidget {
public:
    PlacementStage(AppState &sandbox, const KeyboardLayoutSource &layout, Scheduler &scheduler,
        QWidget *parent = nullptr);
    ~PlacementStage() override;

    static constexpr int height = 260;
    // The explanation line's top edge, and the least room left between it and the keyboard.
    static constexpr double labelTop = 239;
    static constexpr double labelGap = 3;

    // The user changed the text of field `field` (0 or 1).
    std::function<void(const QString &text, int field)> onTyped;
    // A stage field took the keyboard focus (none: it gave it up).
    std::function<void(std::optional<int> field)> onFocus;
    // "Ferdig å skrive ✓".
    std::function<void()> onFinishWriting;

    void setInput(const PlacementStageInput &in, const QString &text, const QString &secondText,
        bool reduceMotion);
    // Gives the focus to field `field`, or takes it from every stage field.
    void setFocusedField(std::optional<int> field);
    const PlacementStageScene &scene() const { return m_scene; }
    QLineEdit *field(int i) const;
    TourKeyboard *keyboard() const { return m_keyboard; }
    // Where every animation ends (the gallery).
    void settle();

    QSize sizeHint() const override { return {640, height}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class TopLayer;
    void place();
    void paintRoom(QPainter &p, double W);
    void paintFollow(QPainter &p, double W);
    void paintPause(QPainter &p, double W);
    void paintTop(QPainter &p);
    QRectF roomWindow(double W) const;
    QRectF followCard(int i, double W) const;
    QRectF pauseWindow(double W) const;

    PlacementStageInput m_in;
    PlacementStageScene m_scene;
    QString m_text;
    QString m_secondText;
    bool m_reduceMotion = false;
    bool m_hasInput = false;
    TourKeyboard *m_keyboard;
    TourButton *m_finish;
    TourCountdown *m_countdown;
    QLineEdit *m_fields[2];
    TopLayer *m_top;
    Animator m_roomHeight {195};
    Animator m_keyboardOpacity {0};
    Animator m_keyboardX {0};
    bool m_syncing = false;
};

} // namespace fingora
