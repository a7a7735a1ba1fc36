#pragma once
// The root of the hub panel: the rounded hub card (its base, the practice palette's surface and a
// gradient border), the screen of the current exercise, and the grade promotion overlay over
// every screen. It follows the settings state and the engines, and swaps the screen when the
// hub's exercise changes or the hub opens again; the chooser and each exercise screen are built
// anew when they show.

#include "model/counter/CounterPalette.h"
#include "model/app/AppEnums.h"
#include "ui/hub/HubContext.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace fingora {

class DeferredRefresh;
class GradePromotionOverlay;

class PracticeHubView : public QWidget {
    Q_OBJECT
public:
    PracticeHubView(AppState &state, PracticeHubWindowController &controller, Scheduler &scheduler,
        QWidget *parent = nullptr);
    ~PracticeHubView() override;

    QWidget *screen() const { return m_screen; }
    std::optional<HubExercise> shownExercise() const { return m_shown; }
    GradePromotionOverlay *promotionOverlay() const { return m_overlay; }
    // Applies what changed now instead of on the next turn of the event loop.
    void flush();
    // The height the shown screen's content asks for, the most it asked for since it showed (so
    // the panel does not shrink under a screen whose state changes); a screen drawn at a fixed
    // size, such as a game, asks for the full panel.
    int neededHeight() const { return m_need; }

signals:
    // Another screen shows and needs another height, or the shown one needs more than before.
    void neededHeightChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintCard(QPainter &p) const;
    void sync();
    QWidget *makeScreen(HubExercise exercise);

    HubContext m_context;
    DeferredRefresh *m_refresh;
    QPointer<QWidget> m_screen;
    std::optional<HubExercise> m_shown;
    bool m_wasOpen = false;
    int m_need = 0;
    // What the card was last painted with.
    std::optional<std::pair<CounterPalette, bool>> m_painted;
    std::optional<std::pair<CounterPalette, bool>> m_cardLook;
    QPixmap m_cardPicture;
    GradePromotionOverlay *m_overlay;
};

} // namespace fingora
