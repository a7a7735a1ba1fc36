#include "ui/hub/ArcadeView.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeSettings.h"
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

} // namespace

ArcadeView::ArcadeView(const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : GameScreen(context, std::move(onClose),
          {[s = &context.state] { return int(s->arcade.phase()); },
              [s = &context.state] { return s->arcade.missFlash(); },
              [s = &context.state](QSizeF size) { s->arcade.surfaceSize = size; }},
          parent)
{
    setObjectName(QStringLiteral("arcade"));
    refresh();
}

double ArcadeView::fallFraction(double y)
{
    const double free = fieldH - kFloorPad - kTopPad;
    return free < 1 ? y - kTopPad : (y - kTopPad) / free;
}

double ArcadeView::entryScale(double y)
{
    return std::clamp((y - kTopPad + 10) / 38, 0.25, 1.0);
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
    const LevelSpec tuning = PracticeLevels::tuning(s.practiceSettings().practiceLevel());
    auto *chips = new HubBox(Qt::Horizontal, 6);
    chips->add(GameCards::statChip(s, QStringLiteral("speedometer"), l.string(tuning.speedLabelKey)));
    chips->add(GameCards::statChip(s, QStringLiteral("heart.fill"), QString::number(tuning.arcadeLives)));
    chips->add(GameCards::statChip(s, QStringLiteral("star.fill"), GameCards::multiplierText(tuning.scoreMultiplier)));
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

    GameCards::finish(c, s, QStringLiteral("test.start"), QStringLiteral("start"), 11, [e] { e->startGame(); });
    return c;
}

QWidget *ArcadeView::makeResultCard()
{
    return resultCard(m_context.state.arcade, QStringLiteral("arcade.gameOver"), true, [](HubBox *) {});
}

void ArcadeView::paintCard(QPainter &p, const QRectF &field) const
{
    GamePaint::fieldCard(p, field, palette(), QPointF(0, 1), GameCards::accent.opacity(0.12),
        GameCards::danger.opacity(0.08));
}

QList<GameScreen::Sprite> ArcadeView::sprites()
{
    const AppState &s = m_context.state;
    const ArcadeEngine &e = s.arcade;
    const CounterPalette pal = palette();
    const bool light = lightTheme();
    QList<Sprite> out;

    // The floor line brightens as the lowest word nears it, and fully on a miss.
    if (e.mode() == Mode::classic) {
        double danger = 0;
        for (const FallingToken &t : e.tokens())
            danger = std::max(danger, std::clamp(fallFraction(t.y), 0.0, 1.0));
        // In 32 steps: the line changes by no more than a shade from one to the next, and
        // repaints only when it does.
        const double i = e.missFlash() ? 1 : std::round(32 * danger) / 32;
        const double floorY = fieldH - kFloorPad + 8;
        out.append({1, QRectF(14, floorY - 11, fieldW - 28, 22), look(i), [i, floorY](QPainter &p) {
            const double h = 2 + 3 * i;
            const QRectF line(14, floorY - h / 2, fieldW - 28, h);
            QLinearGradient g(line.topLeft(), line.topRight());
            g.setColorAt(0, q(GameCards::danger.opacity(0)));
            g.setColorAt(0.5, q(GameCards::danger.opacity(0.45 + 0.45 * i)));
            g.setColorAt(1, q(GameCards::danger.opacity(0)));
            const double blur = 1 + 3 * i;
            for (int k = 2; k >= 0; --k) {
                p.setOpacity(k == 0 ? 1.0 : 0.25);
                p.fillRect(line.adjusted(0, -blur * k, 0, blur * k), g);
            }
        }});
    }

    // Where the next word will enter, pulsing.
    if (e.phase() == Phase::playing && e.pendingSpawnX()) {
        const double t = std::fmod(FrameClock::shared().now(), 0.8) / 0.4;
        const double pulse = 0.5 - 0.5 * std::cos(std::numbers::pi * (t <= 1 ? t : 2 - t));
        const double x = *e.pendingSpawnX();
        out.append({2, QRectF(x - 10, kTopPad - 22 - 10, 20, 20), look(pulse), [x, pulse](QPainter &p) {
            const double size = 15 * (0.8 + 0.4 * pulse);
            const QRectF box(x - size / 2, kTopPad - 22 - size / 2, size, size);
            p.setOpacity(0.3 + 0.7 * pulse);
            GamePaint::symbol(p, QStringLiteral("arrowtriangle.down.fill"), box, GameCards::accent);
        }});
    }

    const QList<FallingToken> &tokens = e.tokens();
    const auto target = WordGame::furthest(tokens, [](const FallingToken &t) { return t.y; });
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
        // The glow in half points, so that a falling word's pictures are few.
        chip.glow = std::round(2 * (4 + 9 * u)) / 2;
        chip.fontSize = e.mode() == Mode::classic ? 21 : 30;
        const double grow = entryScale(t.y);
        const QRectF bounds = GamePaint::chipBounds(chip, QPointF(0, 0), 1);
        QPointF at(t.x + 7 * std::sin(t.y / 45 + 2 * std::numbers::pi * t.swayPhase), t.y);
        // Unscaled, the picture lands on whole pixels: it moves, and repaints, a pixel at a time.
        if (grow == 1)
            at = onPixels(at + bounds.topLeft()) - bounds.topLeft();
        const size_t picture = look(chip.display, chip.typed, chip.isTarget, chip.glow,
            chip.urgency.red(), chip.urgency.green(), chip.fontSize);
        out.append({qHash(t.id), GamePaint::chipBounds(chip, at, grow), look(picture, grow),
            [chip, at, grow, pal, light, picture, bounds, pictures = m_pictures.get()](QPainter &p) {
                pictures->draw(p, picture, bounds.size() / 2, at, grow, grow, [&](QPainter &q) {
                    GamePaint::wordChip(q, chip, QPointF(0, 0), 1, 1, pal, light);
                });
            }});
    }

    if (const auto &burst = e.clearBurst()) {
        const double t = GamePaint::easeOut(m_effects->progress(burst->id, 0.6));
        const Color tint = burst->combo < 5 ? GameCards::accent : GameCards::heart;
        const QPointF c(burst->x, burst->y);
        const int points = burst->points;
        out.append({qHash(burst->id), QRectF(c.x() - 51, c.y() - 51, 102, 102), look(t, points),
            [t, tint, c, points](QPainter &p) {
                const double ring = 17 * (0.4 + 2.0 * t);
                p.setPen(QPen(q(tint.opacity(0.9 * (1 - t))), 2.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(c, ring, ring);
                QFont font = FontRoles::font(FontRoles::Role::rounded, 16, FontWeight::bold);
                font.setWeight(QFont::Black);
                p.setFont(font);
                p.setPen(q(tint.opacity(1 - t)));
                p.drawText(QRectF(c.x() - 50, c.y() - 12 - 38 * t, 100, 24), Qt::AlignCenter,
                    QStringLiteral("+%1").arg(points));
            }});
    }

    // Heads-up row.
    out.append(scoreSprite(e.score()));
    const PracticeLevel level = s.practiceSettings().practiceLevel();
    out.append({3, QRectF(fieldW / 2 - 80, 8, 160, 44), look(int(level)), [pal, level](QPainter &p) {
        const QFont caption = HubStyle::font(11);
        const QFont name = HubStyle::font(13, FontWeight::bold);
        p.setFont(caption);
        p.setPen(q(pal.textTertiary));
        const double ch = QFontMetricsF(caption).height();
        p.drawText(QRectF(fieldW / 2 - 80, 10, 160, ch), Qt::AlignCenter,
            L10n::shared().string(QStringLiteral("arcade.level")));
        p.setFont(name);
        p.setPen(q(pal.textPrimary));
        p.drawText(QRectF(fieldW / 2 - 80, 11 + ch, 160, QFontMetricsF(name).height()),
            Qt::AlignCenter, L10n::shared().string(PracticeLevels::nameKey(level)));
    }});
    const double right = hudRight();
    const int combo = e.combo();
    const bool swell = e.clearFlash();
    const bool endless = e.infinite();
    const int lives = e.lives();
    const int hearts = PracticeLevels::tuning(e.practiceLevel).arcadeLives;
    out.append({4, QRectF(right - 180, 2, 182, 56), look(right, combo, swell, endless, lives, hearts),
        [=](QPainter &p) {
            const Color comboColor = combo < 5 ? pal.accent : GameCards::heart;
            const double comboH = GamePaint::comboLabel(p, QPointF(right, 10), combo, comboColor, swell);
            const double heartsY = 10 + comboH + 2;
            if (endless) {
                GamePaint::symbol(p, QStringLiteral("infinity"), QRectF(right - 14, heartsY, 14, 14),
                    GameCards::heart);
                return;
            }
            for (int k = 0; k < hearts; ++k) {
                const QRectF box(right - (hearts - k) * 15 + 3, heartsY, 12, 12);
                GamePaint::symbol(p, k < lives ? QStringLiteral("suit.heart.fill") : QStringLiteral("heart"),
                    box, GameCards::heart);
            }
        }});
    return out;
}

} // namespace fingora
