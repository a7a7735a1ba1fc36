#pragma once
// What the two game screens share around their drawn fields: the field's place, its card drawn
// once into a picture, the things on it as sprites of which each frame repaints only those that
// moved or changed (their old and new places), the close button of the heads-up row, the start
// card while the game is ready and the result card once it is over (each built when its phase
// begins; the start card again when the level changes), the red rim of a miss over everything,
// and the field size written into the engine whenever the screen shows. The hub's loop learns
// from the screen whether it is on show, so a hidden game stands still.

#include "ui/hub/HubContext.h"
#include "ui/hub/HubRefresh.h"

#include "model/counter/CounterPalette.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>

namespace fingora {

class HubBox;
class WordGame;
namespace GamePaint {
class EffectClock;
class PictureCache;
}

class GameScreen : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    static constexpr double fieldW = 544;
    static constexpr double fieldH = 504;

    // What the screen reads of its engine: the phase (0 ready, 1 playing, 2 over), whether a
    // miss flashes, and how to give it the field's size.
    struct Engine {
        std::function<int()> phase;
        std::function<bool()> missFlash;
        std::function<void(QSizeF)> setSurface;
    };

    // Something drawn on the field above its card. `key` names the same thing from frame to
    // frame, `box` (field points) holds all it draws, and `look` sums up everything else its
    // drawing depends on; `draw` paints it in field points.
    // When only the look changes and `parts` is given, the change lies within the parts (as
    // they were and as they are), and only they repaint: a belt whose treads move.
    struct Sprite {
        quint64 key = 0;
        QRectF box;
        size_t look = 0;
        std::function<void(QPainter &)> draw;
        QList<QRectF> parts;
    };
    template<class... T> static size_t look(const T &...values) { return qHashMulti(0, values...); }

    ~GameScreen() override;

    // The start or result card as a whole, the close button only when the colours or the
    // language change: on every frame of play it would repaint itself and what lies under it.
    void refresh() override;
    bool refreshesItsChildren() const override { return true; }
    // The field's rectangle in the screen.
    QRectF fieldRect() const;

protected:
    GameScreen(const HubContext &context, std::function<void()> onClose, Engine engine,
        QWidget *parent);
    virtual QWidget *makeStartCard() = 0;
    virtual QWidget *makeResultCard() = 0;
    // Where the heads-up row's trailing items end, left of the close button (field points).
    double hudRight() const;
    // Everything on the field above its card, in painting order.
    virtual QList<Sprite> sprites() = 0;
    // The result card of a finished game: its head, the lines `addLines` adds, accuracy and best
    // combo, the keys missed most, a new best, the level pills and the button for the next game.
    HubBox *resultCard(WordGame &game, const QString &headKey, bool levelDescriptions,
        const std::function<void(HubBox *)> &addLines);
    // The heads-up row's score at its leading end.
    Sprite scoreSprite(int score) const;
    // The field point nearest `at` that lies on a whole device pixel of the screen. A picture
    // drawn unscaled lands on whole pixels anyway: placed there, something that moves changes
    // its look, and repaints, only when it has moved by a pixel.
    QPointF onPixels(QPointF at) const;
    // The field's card, drawn once into a picture.
    virtual void paintCard(QPainter &p, const QRectF &field) const = 0;
    // The screen's colours, read once per frame.
    const CounterPalette &palette() const { return m_palette; }
    bool lightTheme() const { return m_light; }

    void paintEvent(QPaintEvent *event) final;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    HubContext m_context;
    std::function<void()> m_onClose;
    std::unique_ptr<GamePaint::EffectClock> m_effects;
    // Made anew when the colours change.
    std::unique_ptr<GamePaint::PictureCache> m_pictures;

private:
    void syncCard();
    void placeChildren();
    // Takes the sprites of this frame and repaints the places of those that moved or changed;
    // everything, and true, when the colours changed.
    bool repaintChanged();
    void drawCard();

    Engine m_engine;
    HubBox *m_close = nullptr;
    QPointer<QWidget> m_card;
    QWidget *m_rim = nullptr;
    int m_cardPhase = -1;
    int m_cardLevel = -1;
    bool m_missFlash = false;
    CounterPalette m_palette;
    bool m_light = false;
    int m_language = -1;
    QPixmap m_cardPicture;
    QList<Sprite> m_sprites;
};

} // namespace fingora
