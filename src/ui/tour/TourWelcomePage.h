#pragma once
// The tour's first page: a small mock window types a message by itself while the demo keyboard
// under it lights the keys, cycling through three writing situations (mail, code, chat), each
// with its own colours. The user may pick a situation or pause the demo; the frame's clock
// drives it. On a short screen the page draws itself tighter and the keyboard smaller, so the
// keyboard shows without scrolling.

#include "ui/tour/TourPage.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace fingora {

struct TourContext;
class TourButton;
class TourChoice;
class TourKeyboard;

class TourWelcomePage : public TourPage {
public:
    // The demo keyboard's height where there is room for it; short of room it gives up height
    // first, down to `tightenBelow`, before the page draws itself tighter; it never goes below
    // `leastKeyboardHeight` (the page scrolls then).
    static constexpr int fullKeyboardHeight = 170;
    static constexpr int tightenBelow = 130;
    static constexpr int leastKeyboardHeight = 80;

    explicit TourWelcomePage(TourContext &context, QWidget *parent = nullptr);

    // The style on show (0 mail, 1 code, 2 chat), from the welcome clock.
    int style() const;
    // The text block's text without its caret.
    QString shownText() const;
    // A click on the card of style `index`: that style from its start, playing.
    void selectStyle(int index);
    void togglePlaying();
    void refresh() override;
    // Fits the page so that the keyboard ends within `room` below the page's top, where it can.
    void fitRoom(int room) override;
    TourKeyboard *keyboard() const;

private:
    class Scene;

    void setTight(bool tight);
    int pageHeight() const;

    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_cardRow = nullptr;
    QList<TourChoice *> m_cards;
    QLabel *m_note = nullptr;
    TourButton *m_play = nullptr;
    Scene *m_scene = nullptr;
};

} // namespace fingora
