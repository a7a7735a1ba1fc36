#pragma once
// The five short lessons of the tour (hands, finger zones, P and the red keys, the home row, the
// F and J bumps) in one view: a row of lesson steps, the lesson's title and caption, a live demo
// keyboard with hands (or the bump drawing), the lesson's own controls and a shortcut that skips
// to the recommendation.

#include "ui/kit/Animator.h"
#include "ui/tour/TourPage.h"

class QGridLayout;
class QLabel;

namespace fingora {

class TourBumpLesson;
class TourButton;
class TourKeyboard;

class TourLessonPage : public TourPage {
public:
    TourLessonPage(TourContext &context, QWidget *parent = nullptr);

    static const QStringList &stepLabels();
    static const QStringList &titles();
    static const QStringList &captions();
    // Follows the journey's page and the demo state; a change of lesson animates.
    void refresh() override;
    // How far the current lesson's title and caption have faded in, and how far the zones and
    // keys have come in (0 to 1).
    double textShown() const { return m_textIn.value(); }
    double partsShown() const { return m_partsIn.value(); }
    // How much of their room the zones and keys take (0 to 1): they make room as they come and
    // give it back as they leave, so the page below them moves instead of jumping.
    double partsRoom() const { return m_partsRoom.value(); }
    // The title and caption of the lesson left, fading out over the new ones; hidden when done.
    QLabel *leavingTitle() const { return m_leavingTitle; }
    QLabel *leavingCaption() const { return m_leavingCaption; }
    // The zones grid on the page now: whether it is there and the height it takes.
    bool zonesVisible() const;
    int pageHeightOfZones() const;

private:
    void applyMotion();

    int lesson() const;
    void rebuildKeys();

    QList<TourButton *> m_steps;
    QLabel *m_title;
    QLabel *m_caption;
    QWidget *m_zones;
    QList<TourButton *> m_fingerButtons;
    TourKeyboard *m_keyboard;
    TourBumpLesson *m_bump;
    QWidget *m_keyBlock;
    QWidget *m_keyRow;
    int m_keysFor = -1;
    QLabel *m_keyHint;
    QWidget *m_pRow;
    QWidget *m_homeRow;
    QLabel *m_note;
    TourButton *m_pause;
    int m_shownLesson = -1;
    Animator m_textIn {1};
    Animator m_partsIn {0};
    Animator m_partsRoom {1};
    QLabel *m_leavingTitle;
    QLabel *m_leavingCaption;
};

} // namespace fingora
