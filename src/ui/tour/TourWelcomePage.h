#pragma once
// The tour's first page: a small mock window types a message by itself while the demo keyboard
// under it lights the keys, cycling through three writing situations (mail, code, chat), each
// with its own colours. The user may pick a situation or pause the demo; the frame's clock
// drives it.

#include "runtime/Subscription.h"

#include <QWidget>

class QLabel;

namespace fingora {

struct TourContext;
class TourButton;
class TourChoice;

class TourWelcomePage : public QWidget {
public:
    explicit TourWelcomePage(TourContext &context, QWidget *parent = nullptr);

    // The style on show (0 mail, 1 code, 2 chat), from the welcome clock.
    int style() const;
    // The text block's text without its caret.
    QString shownText() const;
    // A click on the card of style `index`: that style from its start, playing.
    void selectStyle(int index);
    void togglePlaying();

private:
    class Scene;

    void sync();

    TourContext &m_context;
    QList<TourChoice *> m_cards;
    QLabel *m_note = nullptr;
    TourButton *m_play = nullptr;
    Scene *m_scene = nullptr;
    SubscriptionBag m_watch;
};

} // namespace fingora
