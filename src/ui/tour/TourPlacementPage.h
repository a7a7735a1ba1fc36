#pragma once
// The three placement pages (room, follow, pause): a counter and the example's buttons, the
// heading and caption, two cards that write the placement setting at once, on "follow" the
// click switch, and the animated stage showing the effect of the current setting.

#include "model/tour/PlacementStageScene.h"

#include "ui/tour/TourPage.h"

class QLabel;

namespace fingora {

class PlacementStage;
class TourButton;
class TourChoice;
class TourSwitch;

class TourPlacementPage : public TourPage {
public:
    explicit TourPlacementPage(TourContext &context, QWidget *parent = nullptr);

    void refresh() override;
    // Writes the page's setting with the card's value (see the pages' rules), saves and restarts
    // the example.
    void choose(bool value);
    void setClickFallback(bool on);
    PlacementStage *stage() const { return m_stage; }
    TourChoice *card(bool value) const { return value ? m_trueCard : m_falseCard; }
    TourButton *playButton() const { return m_play; }

private:
    struct Texts;
    static Texts texts(int page);
    void restartExample();
    PlacementStageInput stageInput() const;

    QLabel *m_counter;
    TourButton *m_play;
    QLabel *m_heading;
    QLabel *m_caption;
    TourChoice *m_falseCard;
    TourChoice *m_trueCard;
    QLabel *m_falseTitle;
    QLabel *m_trueTitle;
    TourSwitch *m_switch;
    PlacementStage *m_stage;
};

} // namespace fingora
