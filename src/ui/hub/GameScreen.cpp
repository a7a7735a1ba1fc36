#include "ui/hub/GameScreen.h"

#include "model/app/AppState.h"
#include "model/practice/PracticeLevel.h"
#include "ui/hub/GameCards.h"
#include "ui/hub/GamePaint.h"
#include "ui/hub/HubBox.h"

#include <QPainter>

namespace fingora {

namespace {

// Paints over everything, the cards included, and lets every click through.
class MissRim : public QWidget {
public:
    MissRim(std::function<bool()> flashing, std::function<QRectF()> field, QWidget *parent)
        : QWidget(parent)
        , m_flashing(std::move(flashing))
        , m_field(std::move(field))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_flashing())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        GamePaint::rim(p, m_field(), GameCards::heart.opacity(0.7), 3, 8,
            GameCards::heart.opacity(0.6));
    }

private:
    std::function<bool()> m_flashing;
    std::function<QRectF()> m_field;
};

} // namespace

GameScreen::GameScreen(
    const HubContext &context, std::function<void()> onClose, Engine engine, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_onClose(std::move(onClose))
    , m_effects(std::make_unique<GamePaint::EffectClock>(this))
    , m_engine(std::move(engine))
{
    m_close = GameCards::closeButton(context.state, m_onClose);
    m_close->setParent(this);
    m_rim = new MissRim(m_engine.missFlash, [this] { return fieldRect(); }, this);
    m_engine.setSurface(QSizeF(fieldW, fieldH));
}

GameScreen::~GameScreen() = default;

QRectF GameScreen::fieldRect() const
{
    return QRectF(8, std::max(8.0, (height() - fieldH) / 2), fieldW, fieldH);
}

double GameScreen::hudRight() const
{
    return m_close->x() - fieldRect().left() - 8;
}

void GameScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_engine.setSurface(QSizeF(fieldW, fieldH));
}

void GameScreen::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void GameScreen::placeChildren()
{
    const QRectF f = fieldRect();
    m_close->adjustSize();
    m_close->move(int(f.right() - 14 - m_close->width()), int(f.top() + 10));
    if (m_card)
        m_card->setGeometry(f.toRect());
    // A card brings its own close button.
    m_close->setVisible(!m_card);
    m_rim->setGeometry(rect());
    m_rim->raise();
}

void GameScreen::refresh()
{
    syncCard();
    if (m_card)
        refreshTree(m_card);
    refreshTree(m_close);
    m_rim->update();
    update();
}

void GameScreen::syncCard()
{
    const int phase = m_engine.phase();
    const int level = PracticeLevels::rawValue(m_context.state.practiceLevel());
    // The start card follows the level (its chips differ); the result card stays as it came up.
    if (phase == m_cardPhase && (phase != 0 || level == m_cardLevel))
        return;
    delete m_card;
    m_cardPhase = phase;
    m_cardLevel = level;
    if (phase == 0)
        m_card = makeStartCard();
    else if (phase == 2)
        m_card = makeResultCard();
    if (m_card) {
        m_card->setParent(this);
        m_card->show();
    }
    placeChildren();
}

} // namespace fingora
