#include "ui/hub/GameScreen.h"

#include "model/app/AppState.h"
#include "model/games/WordGame.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "ui/hub/GameCards.h"
#include "ui/hub/GamePaint.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/ResultParts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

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
    , m_effects(std::make_unique<GamePaint::EffectClock>([this] { repaintChanged(); }))
    , m_pictures(std::make_unique<GamePaint::PictureCache>())
    , m_engine(std::move(engine))
{
    m_close = GameCards::closeButton(context.state, m_onClose);
    m_close->setParent(this);
    m_rim = new MissRim(m_engine.missFlash, [this] { return fieldRect(); }, this);
    m_engine.setSurface(QSizeF(fieldW, fieldH));
}

GameScreen::~GameScreen()
{
    m_context.controller.setGameShown(true);
}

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
    m_context.controller.setGameShown(true);
}

void GameScreen::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_context.controller.setGameShown(false);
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
    if (m_engine.missFlash() != m_missFlash) {
        m_missFlash = !m_missFlash;
        m_rim->update();
    }
    // The close button changes with the colours alone; refreshed on every frame, it would
    // repaint itself and what lies under it each time.
    if (repaintChanged())
        refreshTree(m_close);
}

bool GameScreen::repaintChanged()
{
    const CounterPalette palette = HubStyle::palette(m_context.state);
    const bool light
        = m_context.state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
    // A new language relabels the close button and the heads-up row as new colours do.
    const int language = int(m_context.state.generalSettings().appLanguage().value());
    const bool restyled = !(palette == m_palette) || light != m_light || language != m_language;
    m_language = language;
    m_palette = palette;
    m_light = light;
    QList<Sprite> now = sprites();
    if (restyled) {
        m_cardPicture = QPixmap();
        m_pictures->clear();
        m_sprites = std::move(now);
        update();
        return true;
    }
    QHash<quint64, const Sprite *> before;
    for (const Sprite &sprite : std::as_const(m_sprites))
        before.insert(sprite.key, &sprite);
    const QPointF origin = fieldRect().topLeft();
    QRegion dirty;
    const auto mark = [&](const QRectF &box) {
        dirty += box.translated(origin).toAlignedRect().adjusted(-1, -1, 1, 1);
    };
    for (const Sprite &sprite : std::as_const(now)) {
        const Sprite *old = before.take(sprite.key);
        if (old && old->box == sprite.box && old->look == sprite.look)
            continue;
        if (old && old->box == sprite.box && !old->parts.isEmpty() && !sprite.parts.isEmpty()) {
            for (const QRectF &part : old->parts)
                mark(part);
            for (const QRectF &part : sprite.parts)
                mark(part);
            continue;
        }
        if (old)
            mark(old->box);
        mark(sprite.box);
    }
    for (const Sprite *gone : std::as_const(before))
        mark(gone->box);
    m_sprites = std::move(now);
    if (!dirty.isEmpty())
        update(dirty);
    return false;
}

HubBox *GameScreen::resultCard(WordGame &game, const QString &headKey, bool levelDescriptions,
    const std::function<void(HubBox *)> &addLines)
{
    using namespace HubParts;
    AppState &s = m_context.state;
    WordGame *e = &game;
    const L10n &l = L10n::shared();
    HubBox *c = GameCards::card(s, 10, m_onClose);
    c->setObjectName(QStringLiteral("resultCard"));
    GameCards::addResultHead(c, s, m_context.scheduler, headKey, e->resultScore(), e->resultCPM());
    addLines(c);
    c->add(label(l.string(QStringLiteral("stats.accuracy"))
                   + QStringLiteral(" %1% \u00B7 ").arg(e->resultAccuracy())
                   + l.string(QStringLiteral("arcade.combo"))
                   + QStringLiteral(" \u00D7%1").arg(e->resultBestCombo()),
               11, FontWeight::regular, role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignHCenter);
    if (QWidget *weak = ResultParts::weakKeysRow(s, GameCards::heart))
        c->add(weak, 0, Qt::AlignHCenter);
    if (e->isNewRecord())
        c->add(ResultParts::newRecordLine(s), 0, Qt::AlignHCenter);
    c->add(GameCards::levelChoice(s, levelDescriptions), 0, Qt::AlignHCenter);
    GameCards::finish(c, s, QStringLiteral("test.again"), QStringLiteral("again"), 10, [e] { e->startGame(); });
    if (e->isNewRecord())
        GameCards::celebrate(c);
    return c;
}

GameScreen::Sprite GameScreen::scoreSprite(int score) const
{
    // A picture: the lanterns swinging over it would otherwise have its text laid out anew on
    // every frame.
    const QRectF box(10, 6, 200, 50);
    return {5, box, look(score), [score, box, pal = m_palette, pictures = m_pictures.get()](QPainter &p) {
        pictures->draw(p, look(QStringLiteral("score"), score), box.size() / 2, box.center(), 1, 1,
            [&](QPainter &q) { GamePaint::scoreBlock(q, QPointF(14, 10) - box.center(), score, pal); });
    }};
}

QPointF GameScreen::onPixels(QPointF at) const
{
    // As the raster engine places an unscaled picture: the nearest pixel, halves upwards.
    const double ratio = devicePixelRatioF();
    const QPointF origin = fieldRect().topLeft();
    const auto snap = [ratio](double v, double o) {
        return std::floor((v + o) * ratio + 0.5) / ratio - o;
    };
    return {snap(at.x(), origin.x()), snap(at.y(), origin.y())};
}

void GameScreen::drawCard()
{
    const qreal ratio = devicePixelRatioF();
    m_cardPicture = QPixmap((QSizeF(size()) * ratio).toSize());
    m_cardPicture.setDevicePixelRatio(ratio);
    m_cardPicture.fill(Qt::transparent);
    QPainter p(&m_cardPicture);
    p.setRenderHint(QPainter::Antialiasing);
    paintCard(p, fieldRect());
}

void GameScreen::paintEvent(QPaintEvent *event)
{
    if (m_cardPicture.isNull() || m_cardPicture.deviceIndependentSize() != QSizeF(size()))
        drawCard();
    QPainter p(this);
    HubStyle::copyPicture(p, m_cardPicture, event->region());
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF f = fieldRect();
    p.translate(f.topLeft());
    const QRectF field(0, 0, fieldW, fieldH);
    // Only what reaches into a rounded corner needs the costly rounded clip.
    const double radius = 18;
    const QRectF inner = field.adjusted(radius, radius, -radius, -radius);
    QPainterPath rounded;
    rounded.addRoundedRect(field, radius, radius);
    // A band at a time, each under a plain clip of fewer than 96 rows: under a clip of many
    // rectangles, or over more rows, Qt hands its fills and copies to its thread pool, and
    // waking the pool costs more than these pixels.
    const QRegion exposed = event->region();
    const QPointF shift = f.topLeft();
    for (const QRect &r : exposed) {
        for (int top = r.top(); top <= r.bottom(); top += 64) {
            const QRect band(r.left(), top, r.width(), std::min(64, r.bottom() + 1 - top));
            const QRectF local = QRectF(band).translated(-shift);
            for (const Sprite &sprite : std::as_const(m_sprites)) {
                if (!local.intersects(sprite.box.adjusted(-1, -1, 1, 1)))
                    continue;
                p.save();
                p.setClipRect(local);
                const QRectF b = sprite.box;
                if ((b.left() < inner.left() || b.right() > inner.right())
                    && (b.top() < inner.top() || b.bottom() > inner.bottom()))
                    p.setClipPath(rounded, Qt::IntersectClip);
                else
                    p.setClipRect(field, Qt::IntersectClip);
                sprite.draw(p);
                p.restore();
            }
        }
    }
}

void GameScreen::syncCard()
{
    const int phase = m_engine.phase();
    const int level = PracticeLevels::rawValue(m_context.state.practiceSettings().practiceLevel());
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
