#include "ui/hub/ArcadeView.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeLevel.h"
#include "ui/hub/GameCards.h"
#include "ui/hub/GamePaint.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/ResultParts.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/FrameClock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace fingora {

using HubStyle::q;
using Phase = ArcadeEngine::Phase;
using Mode = ArcadeEngine::Mode;

namespace {

constexpr double kTopPad = ArcadeEngine::topPad;
constexpr double kFloorPad = ArcadeEngine::floorPad;

// Paints over everything, the cards included, and lets every click through.
class ArcadeRim : public QWidget {
public:
    ArcadeRim(const ArcadeEngine &engine, std::function<QRectF()> field, QWidget *parent)
        : QWidget(parent)
        , m_engine(engine)
        , m_field(std::move(field))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_engine.missFlash())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        GamePaint::rim(p, m_field(), GameCards::heart.opacity(0.7), 3, 8,
            GameCards::heart.opacity(0.6));
    }

private:
    const ArcadeEngine &m_engine;
    std::function<QRectF()> m_field;
};

// The lowest unfinished word; the earlier one on equal height.
int targetOf(const QList<FallingToken> &tokens)
{
    int best = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        const FallingToken &t = tokens[i];
        if (t.typed < t.keys.size() && (best < 0 || t.y > tokens[best].y))
            best = i;
    }
    return best;
}

} // namespace

ArcadeView::ArcadeView(const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_onClose(std::move(onClose))
    , m_effects(std::make_unique<GamePaint::EffectClock>(this))
{
    setObjectName(QStringLiteral("arcade"));
    m_close = GameCards::closeButton(context.state, m_onClose);
    m_close->setParent(this);
    m_rim = new ArcadeRim(context.state.arcade, [this] { return fieldRect(); }, this);
    context.state.arcade.surfaceSize = QSizeF(fieldW, fieldH);
    refresh();
}

ArcadeView::~ArcadeView() = default;

double ArcadeView::fallFraction(double y)
{
    const double free = fieldH - kFloorPad - kTopPad;
    return free < 1 ? y - kTopPad : (y - kTopPad) / free;
}

double ArcadeView::entryScale(double y)
{
    return std::clamp((y - kTopPad + 10) / 38, 0.25, 1.0);
}

QRectF ArcadeView::fieldRect() const
{
    return QRectF(8, std::max(8.0, (height() - fieldH) / 2), fieldW, fieldH);
}

void ArcadeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_context.state.arcade.surfaceSize = QSizeF(fieldW, fieldH);
}

void ArcadeView::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void ArcadeView::placeChildren()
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

void ArcadeView::refresh()
{
    syncCard();
    if (m_card)
        refreshTree(m_card);
    refreshTree(m_close);
    m_rim->update();
    update();
}

void ArcadeView::syncCard()
{
    const ArcadeEngine &e = m_context.state.arcade;
    const int phase = int(e.phase());
    const int level = PracticeLevels::rawValue(m_context.state.practiceLevel());
    // The start card follows the level (its chips differ); the result card stays as it came up.
    const bool same = phase == m_cardPhase
        && (e.phase() != Phase::ready || level == m_cardLevel);
    if (same)
        return;
    delete m_card;
    m_cardPhase = phase;
    m_cardLevel = level;
    if (e.phase() == Phase::ready)
        m_card = makeStartCard();
    else if (e.phase() == Phase::gameOver)
        m_card = makeResultCard();
    if (m_card) {
        m_card->setParent(this);
        m_card->show();
    }
    placeChildren();
}

QWidget *ArcadeView::makeStartCard()
{
    using namespace HubParts;
    AppState &s = m_context.state;
    ArcadeEngine *e = &s.arcade;
    const L10n &l = L10n::shared();
    HubBox *c = GameCards::card(s, 11, m_onClose);
    c->setObjectName(QStringLiteral("startCard"));
    c->add(GameCards::title(l.string(QStringLiteral("arcade.title"))), 0, Qt::AlignHCenter);
    c->add(GameCards::bestLine(s, [e] { return e->storedBest(); }), 0, Qt::AlignHCenter);
    const LevelSpec spec = PracticeLevels::tuning(s.practiceLevel());
    auto *chips = new HubBox(Qt::Horizontal, 6);
    chips->add(GameCards::statChip(s, QStringLiteral("speedometer"), l.string(spec.speedLabelKey)));
    chips->add(GameCards::statChip(s, QStringLiteral("heart.fill"), QString::number(spec.arcadeLives)));
    chips->add(GameCards::statChip(s, QStringLiteral("star.fill"), GameCards::multiplierText(spec.scoreMultiplier)));
    c->add(GameCards::levelSection(s, chips), 0, Qt::AlignHCenter);

    auto *modes = new HubBox(Qt::Horizontal, 8);
    const std::pair<Mode, const char *> modeKeys[] = {
        {Mode::classic, "arcade.mode.classic"}, {Mode::sequential, "arcade.mode.sequential"}};
    for (const auto &[mode, key] : modeKeys) {
        const Mode m = mode;
        const auto chosen = [e, m] { return e->mode() == m; };
        auto *title = text(QString::fromLatin1(key), 12, FontWeight::medium, choiceInk(s, chosen));
        auto *pill = choicePill(s, chosen, {title}, 14, 6, [e, m] { e->mode = m; });
        pill->setObjectName(m == Mode::classic ? QStringLiteral("modeClassic")
                                               : QStringLiteral("modeSequential"));
        modes->add(pill);
    }
    c->add(modes, 0, Qt::AlignHCenter);

    const auto endlessOn = [e] { return e->infinite(); };
    auto *icon = symbol(QStringLiteral("infinity"), 12, choiceInk(s, endlessOn));
    icon->setName([e] {
        return e->infinite() ? QStringLiteral("infinity.circle.fill") : QStringLiteral("infinity");
    });
    auto *endless = choicePill(s, endlessOn,
        {icon, text(QStringLiteral("arcade.infinite"), 12, FontWeight::medium, choiceInk(s, endlessOn))},
        14, 6, [e] { e->infinite = !e->infinite(); });
    endless->setObjectName(QStringLiteral("endless"));
    c->add(endless, 0, Qt::AlignHCenter);

    auto *start = ResultParts::actionButton(s, l.string(QStringLiteral("test.start")), [e] { e->startGame(); });
    start->setObjectName(QStringLiteral("start"));
    c->add(start, 0, Qt::AlignHCenter);
    c->add(GameCards::hintLine(s, 11), 0, Qt::AlignHCenter);
    GameCards::finish(c);
    return c;
}

QWidget *ArcadeView::makeResultCard()
{
    using namespace HubParts;
    AppState &s = m_context.state;
    ArcadeEngine *e = &s.arcade;
    const L10n &l = L10n::shared();
    HubBox *c = GameCards::card(s, 10, m_onClose);
    c->setObjectName(QStringLiteral("resultCard"));
    GameCards::addResultHead(c, s, m_context.scheduler, QStringLiteral("arcade.gameOver"),
        e->resultScore(), e->resultCPM());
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
    c->add(GameCards::levelChoice(s, true), 0, Qt::AlignHCenter);
    auto *again = ResultParts::actionButton(s, l.string(QStringLiteral("test.again")), [e] { e->startGame(); });
    again->setObjectName(QStringLiteral("again"));
    c->add(again, 0, Qt::AlignHCenter);
    c->add(GameCards::hintLine(s, 10), 0, Qt::AlignHCenter);
    GameCards::finish(c);
    if (e->isNewRecord())
        GameCards::celebrate(c);
    return c;
}

void ArcadeView::paintEvent(QPaintEvent *)
{
    const AppState &s = m_context.state;
    const ArcadeEngine &e = s.arcade;
    const CounterPalette palette = HubStyle::palette(s);
    const bool light = s.keyboardTheme() == KeyboardTheme::light;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF f = fieldRect();
    GamePaint::fieldCard(p, f, palette, QPointF(0, 1), GameCards::accent.opacity(0.12),
        GameCards::danger.opacity(0.08));
    QPainterPath clip;
    clip.addRoundedRect(f, 18, 18);
    p.setClipPath(clip);
    p.translate(f.topLeft());

    // The floor line brightens as the lowest word nears it, and fully on a miss.
    if (e.mode() == Mode::classic) {
        double danger = 0;
        for (const FallingToken &t : e.tokens())
            danger = std::max(danger, std::clamp(fallFraction(t.y), 0.0, 1.0));
        const double i = e.missFlash() ? 1 : danger;
        const double h = 2 + 3 * i;
        const QRectF line(14, fieldH - kFloorPad + 8 - h / 2, fieldW - 28, h);
        QLinearGradient g(line.topLeft(), line.topRight());
        g.setColorAt(0, q(GameCards::danger.opacity(0)));
        g.setColorAt(0.5, q(GameCards::danger.opacity(0.45 + 0.45 * i)));
        g.setColorAt(1, q(GameCards::danger.opacity(0)));
        const double blur = 1 + 3 * i;
        for (int k = 2; k >= 0; --k) {
            p.setOpacity(k == 0 ? 1.0 : 0.25);
            p.fillRect(line.adjusted(0, -blur * k, 0, blur * k), g);
        }
        p.setOpacity(1);
    }

    // Where the next word will enter, pulsing.
    if (e.phase() == Phase::playing && e.pendingSpawnX()) {
        const double t = std::fmod(FrameClock::shared().now(), 0.8) / 0.4;
        const double pulse = 0.5 - 0.5 * std::cos(std::numbers::pi * (t <= 1 ? t : 2 - t));
        const double size = 15 * (0.8 + 0.4 * pulse);
        const QRectF box(*e.pendingSpawnX() - size / 2, kTopPad - 22 - size / 2, size, size);
        p.setOpacity(0.3 + 0.7 * pulse);
        GamePaint::symbol(p, QStringLiteral("arrowtriangle.down.fill"), box, GameCards::accent);
        p.setOpacity(1);
    }

    const QList<FallingToken> &tokens = e.tokens();
    const int target = targetOf(tokens);
    for (int i = 0; i < tokens.size(); ++i) {
        const FallingToken &t = tokens[i];
        const double fall = fallFraction(t.y);
        const double u = std::clamp(fall, 0.0, 1.0);
        GamePaint::Chip chip;
        chip.display = t.display;
        chip.typed = t.typed;
        chip.keyCount = int(t.keys.size());
        chip.urgency = GameCards::urgencyColor(fall);
        chip.isTarget = i == target;
        chip.glow = 4 + 9 * u;
        chip.fontSize = e.mode() == Mode::classic ? 21 : 30;
        const double grow = entryScale(t.y);
        const double x = t.x + 7 * std::sin(t.y / 45 + 2 * std::numbers::pi * t.swayPhase);
        GamePaint::wordChip(p, chip, QPointF(x, t.y), grow, grow, palette, light);
    }

    if (const auto &burst = e.clearBurst()) {
        const double t = GamePaint::easeOut(m_effects->progress(burst->id, 0.6));
        const Color tint = burst->combo < 5 ? GameCards::accent : GameCards::heart;
        const QPointF c(burst->x, burst->y);
        const double ring = 17 * (0.4 + 2.0 * t);
        p.setPen(QPen(q(tint.opacity(0.9 * (1 - t))), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, ring, ring);
        QFont font = FontRoles::font(FontRoles::Role::rounded, 16, FontWeight::bold);
        font.setWeight(QFont::Black);
        p.setFont(font);
        p.setPen(q(tint.opacity(1 - t)));
        p.drawText(QRectF(c.x() - 50, c.y() - 12 - 38 * t, 100, 24), Qt::AlignCenter,
            QStringLiteral("+%1").arg(burst->points));
    }

    // Heads-up row.
    GamePaint::scoreBlock(p, QPointF(14, 10), e.score(), palette);
    {
        const QFont caption = HubStyle::font(11);
        const QFont name = HubStyle::font(13, FontWeight::bold);
        p.setFont(caption);
        p.setPen(q(palette.textTertiary));
        const double ch = QFontMetricsF(caption).height();
        p.drawText(QRectF(fieldW / 2 - 80, 10, 160, ch), Qt::AlignCenter,
            L10n::shared().string(QStringLiteral("arcade.level")));
        p.setFont(name);
        p.setPen(q(palette.textPrimary));
        p.drawText(QRectF(fieldW / 2 - 80, 11 + ch, 160, QFontMetricsF(name).height()),
            Qt::AlignCenter, L10n::shared().string(PracticeLevels::nameKey(s.practiceLevel())));
    }
    const double right = m_close->x() - f.left() - 8;
    const Color comboColor = e.combo() < 5 ? palette.accent : GameCards::heart;
    const double comboH = GamePaint::comboLabel(p, QPointF(right, 10), e.combo(), comboColor, e.clearFlash());
    const double heartsY = 10 + comboH + 2;
    if (e.infinite()) {
        GamePaint::symbol(p, QStringLiteral("infinity"), QRectF(right - 14, heartsY, 14, 14),
            GameCards::heart);
    } else {
        const int hearts = PracticeLevels::tuning(e.practiceLevel).arcadeLives;
        for (int k = 0; k < hearts; ++k) {
            const QRectF box(right - (hearts - k) * 15 + 3, heartsY, 12, 12);
            GamePaint::symbol(p, k < e.lives() ? QStringLiteral("suit.heart.fill") : QStringLiteral("heart"),
                box, GameCards::heart);
        }
    }
}

} // namespace fingora
