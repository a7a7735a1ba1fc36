#include "ui/hub/SushiBeltView.h"

#include "model/app/AppState.h"
#include "model/keymodel/CheckedFormat.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/hub/GameCards.h"
#include "ui/hub/GamePaint.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/ResultParts.h"
#include "ui/kit/FontRoles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

using HubStyle::q;
using Phase = SushiEngine::Phase;

namespace {

constexpr Color kGold {0.95, 0.76, 0.22};
constexpr Color kTea {0.35, 0.75, 0.45};
constexpr Color kTierColors[4] = {
    Color::gray(0.82), {0.30, 0.60, 0.95}, {0.90, 0.30, 0.35}, {0.95, 0.76, 0.22}};

double laneY(const QList<double> &centres, int lane)
{
    return centres[std::clamp(lane, 0, int(centres.size()) - 1)];
}

// "4 s" in the interface language.
QString seconds(int n)
{
    return L10n::shared().format(QStringLiteral("sushi.roundLen"), {n});
}

} // namespace

SushiBeltView::SushiBeltView(const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : GameScreen(context, std::move(onClose),
          {[s = &context.state] { return int(s->sushi.phase()); },
              [s = &context.state] { return s->sushi.missFlash(); },
              [s = &context.state](QSizeF size) { s->sushi.surfaceSize = size; }},
          parent)
{
    setObjectName(QStringLiteral("sushi"));
    refresh();
}

QList<double> SushiBeltView::laneCentres(PracticeLevel level)
{
    switch (level) {
    case PracticeLevel::advanced:
        return {240, 392};
    case PracticeLevel::master:
        return {210, 322, 434};
    default:
        return {322};
    }
}

double SushiBeltView::urgency(double x)
{
    return std::clamp(1 - x / (0.62 * fieldW), 0.0, 1.0);
}

double SushiBeltView::entrance(double x)
{
    return std::clamp((fieldW + 30 - x) / 60, 0.25, 1.0);
}

QWidget *SushiBeltView::makeStartCard()
{
    using namespace HubParts;
    AppState &s = m_context.state;
    SushiEngine *e = &s.sushi;
    const L10n &l = L10n::shared();
    HubBox *c = GameCards::card(s, 10, m_onClose);
    c->setObjectName(QStringLiteral("startCard"));
    c->add(GameCards::title(QStringLiteral("\U0001F363 ") + l.string(QStringLiteral("sushi.title"))),
        0, Qt::AlignHCenter);
    c->add(label(QStringLiteral("いらっしゃいませ！"), 12, FontWeight::medium,
               role(s, &CounterPalette::textSecondary)),
        0, Qt::AlignHCenter);
    c->add(GameCards::bestLine(s, [e] { return e->storedBest(); }), 0, Qt::AlignHCenter);

    const LevelSpec tuning = PracticeLevels::tuning(s.practiceSettings().practiceLevel());
    auto *chips = new HubBox(Qt::Horizontal, 6);
    chips->setObjectName(QStringLiteral("statChips"));
    chips->add(GameCards::statChip(s, QStringLiteral("speedometer"), l.string(tuning.speedLabelKey)));
    chips->add(GameCards::statChip(s, QStringLiteral("timer"), seconds(int(SushiEngine::roundDuration))));
    if (e->practiceLevel == PracticeLevel::advanced)
        chips->add(GameCards::statChip(s, QStringLiteral("square.stack"), l.string(QStringLiteral("sushi.twoBelts"))));
    if (e->practiceLevel == PracticeLevel::master)
        chips->add(GameCards::statChip(s, QStringLiteral("square.stack.3d.up"), l.string(QStringLiteral("sushi.threeBelts"))));
    chips->add(GameCards::statChip(s, QStringLiteral("star.fill"), GameCards::multiplierText(tuning.scoreMultiplier)));
    c->add(GameCards::levelSection(s, chips), 0, Qt::AlignHCenter);

    // What each kind of plate is worth.
    auto *values = new HubBox(Qt::Horizontal, 9);
    values->setObjectName(QStringLiteral("plateValues"));
    values->setPadding(12, 6);
    values->setShape(HubBox::Shape::capsule);
    values->setFill(role(s, &CounterPalette::tabInactiveSurface, 0.6));
    values->add(text(QStringLiteral("sushi.plateValues"), 10, FontWeight::semibold,
                    role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignVCenter);
    const AppState *sp = &s;
    for (int tier = 0; tier < 4; ++tier) {
        auto *entry = new HubBox(Qt::Horizontal, 4);
        auto *plate = new HubBox(Qt::Horizontal, 0);
        plate->setFixedSize(22, 9);
        plate->setPainter([sp, tier](QPainter &p, const QRectF &r, const QPainterPath &) {
            const QRectF oval(r.center().x() - 10, r.center().y() - 3.5, 20, 7);
            p.setBrush(sp->keyboardLookSettings().keyboardTheme() == KeyboardTheme::light
                    ? QColor(Qt::white)
                    : q(Color::gray(0.88)));
            p.setPen(QPen(q(kTierColors[tier]), 2));
            p.drawEllipse(oval);
        });
        entry->add(plate, 0, Qt::AlignVCenter);
        entry->add(label(QString::number(SushiEngine::tierValues[tier]), 11, FontWeight::bold,
                       role(s, &CounterPalette::textSecondary)),
            0, Qt::AlignVCenter);
        values->add(entry, 0, Qt::AlignVCenter);
    }
    auto *tea = new HubBox(Qt::Horizontal, 3);
    tea->add(new HubLabel(QStringLiteral("\U0001F375"),
                 FontRoles::font(FontRoles::Role::emoji, 11), fixed(Color::gray(0))),
        0, Qt::AlignVCenter);
    tea->add(label(QStringLiteral("+") + seconds(int(SushiEngine::teaBonus)), 11, FontWeight::bold,
                 fixed(kTea)),
        0, Qt::AlignVCenter);
    values->add(tea, 0, Qt::AlignVCenter);
    c->add(values, 0, Qt::AlignHCenter);

    GameCards::finish(c, s, QStringLiteral("test.start"), QStringLiteral("start"), 11, [e] { e->startGame(); });
    return c;
}

QWidget *SushiBeltView::makeResultCard()
{
    using namespace HubParts;
    AppState &s = m_context.state;
    const SushiEngine &e = s.sushi;
    const L10n &l = L10n::shared();
    return resultCard(s.sushi, QStringLiteral("sushi.timeUp"), false, [&](HubBox *c) {
        c->add(label(QStringLiteral("\U0001F363 ") + l.string(QStringLiteral("sushi.plates"))
                       + QStringLiteral(" %1 \u00B7 ").arg(e.resultPlates())
                       + l.string(QStringLiteral("sushi.missed"))
                       + QStringLiteral(" %1").arg(e.resultMissed()),
                   11, FontWeight::regular, role(s, &CounterPalette::textSecondary)),
            0, Qt::AlignHCenter);
    });
}

void SushiBeltView::paintCard(QPainter &p, const QRectF &field) const
{
    GamePaint::fieldCard(p, field, palette(), QPointF(1, 0), GameCards::danger.opacity(0.10),
        GameCards::accent.opacity(0.10));
}

QList<GameScreen::Sprite> SushiBeltView::sprites()
{
    const AppState &s = m_context.state;
    const SushiEngine &e = s.sushi;
    const CounterPalette pal = palette();
    const bool light = lightTheme();
    const QList<double> lanes = laneCentres(e.practiceLevel);
    QList<Sprite> out;

    const QColor base = light ? QColor::fromRgbF(0, 0, 0, 0.10) : QColor::fromRgbF(0, 0, 0, 0.35);
    const Color tread = light ? Color(0, 0, 0, 0.22) : Color(1, 1, 1, 0.16);
    const bool gold = e.combo() >= 8;
    const Color rail = gold ? kGold.opacity(0.45) : tread;
    for (int i = 0; i < lanes.size(); ++i) {
        const double y = lanes[i];
        const QRectF band(0, y - beltH / 2, fieldW, beltH);
        out.append({quint64(100 + i), band, look(gold), [=](QPainter &p) {
            p.fillRect(band, base);
            p.fillRect(QRectF(0, band.top(), fieldW, 2), q(rail));
            p.fillRect(QRectF(0, band.bottom() - 2, fieldW, 2), q(rail));
        }});
        // The treads once into a picture 16 treads long, moved along by the belt a pixel at a
        // time; a move repaints the treads alone, where they were and where they are.
        const QSizeF half(8 * 46, (beltH - 22) / 2);
        const double shift = std::fmod((i * 0.12 + 1) * e.beltOffset(), 46.0);
        const QPointF corner = onPixels(QPointF(-46 - shift, y - half.height()));
        QList<QRectF> treads;
        for (int k = 0; k < 16; ++k) {
            const QRectF t(corner.x() + k * 46 + 1.5, corner.y(), 3, 2 * half.height());
            if (t.intersects(band))
                treads.append(t & band);
        }
        out.append({quint64(110 + i), band, look(corner.x()), [=, pictures = m_pictures.get()](QPainter &p) {
            p.save();
            p.setClipRect(band, Qt::IntersectClip);
            pictures->draw(p, look(QStringLiteral("treads")), half,
                corner + QPointF(half.width(), half.height()), 1, 1, [&](QPainter &q) {
                    for (int k = 0; k < 16; ++k) {
                        QPainterPath t;
                        t.addRoundedRect(QRectF(-half.width() + k * 46 + 1.5, -half.height(), 3,
                                             2 * half.height()), 1.5, 1.5);
                        q.fillPath(t, HubStyle::q(tread.opacity(0.6)));
                    }
                });
            p.restore();
        }, treads});

        // The exit glow brightens as a plate on this belt nears the left edge.
        double d = 0;
        for (const SushiPlate &pl : e.plates()) {
            if (std::clamp(pl.lane, 0, int(lanes.size()) - 1) == i)
                d = std::max(d, std::clamp(1 - pl.x / (0.55 * fieldW), 0.0, 1.0));
        }
        // In 32 steps: the glow changes by no more than a shade from one to the next, and
        // repaints only when it does.
        const double k = e.missFlash() ? 1 : std::round(32 * d) / 32;
        out.append({quint64(200 + i), QRectF(3, y - (beltH + 22) / 2, 14, beltH + 22), look(k),
            [k, y](QPainter &p) {
                const double w = 3 * k + 2;
                const QRectF glow(10 - w / 2, y - (beltH + 22) / 2, w, beltH + 22);
                QLinearGradient g(glow.topLeft(), glow.bottomLeft());
                g.setColorAt(0, q(GameCards::danger.opacity(0)));
                g.setColorAt(0.5, q(GameCards::danger.opacity(0.45 + 0.45 * k)));
                g.setColorAt(1, q(GameCards::danger.opacity(0)));
                const double blur = 3 * k + 1;
                p.setOpacity(0.35);
                p.fillRect(glow.adjusted(-blur, 0, blur, 0), g);
                p.setOpacity(1);
                p.fillRect(glow, g);
            }});
    }

    // Lanterns swinging with the belts.
    const double swing = 5 * std::sin(e.beltOffset() / 52);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 16 + 14 : fieldW - 16 - 14;
        // Turned in steps of a quarter degree, each step a picture of its own: a turned copy
        // costs far more than a straight one.
        const double angle = std::round(4 * (side == 0 ? swing : -swing)) / 4;
        out.append({quint64(300 + side), QRectF(x - 26, 44 - 10, 52, 58), look(angle),
            [x, angle, pictures = m_pictures.get()](QPainter &p) {
                pictures->draw(p, look(QStringLiteral("lantern"), angle), QSizeF(26, 29),
                    QPointF(x, 44 + 19), 1, 1, [angle, pictures](QPainter &q) {
                        q.translate(0, -19);
                        q.rotate(angle);
                        // Turned from the lantern drawn once upright: laying out a colour glyph
                        // turned costs many times more.
                        q.setRenderHint(QPainter::SmoothPixmapTransform);
                        pictures->draw(q, look(QStringLiteral("lantern")), QSizeF(24, 24),
                            QPointF(0, 14), 1, 1, [](QPainter &u) {
                                GamePaint::emoji(u, QStringLiteral("\U0001F3EE"), 22, QPointF(0, 0));
                            });
                    });
            }});
    }

    const QList<SushiPlate> &plates = e.plates();
    const auto target = WordGame::furthest(plates, [](const SushiPlate &p) { return -p.x; });
    for (int i = 0; i < plates.size(); ++i) {
        const SushiPlate &pl = plates[i];
        const double y = laneY(lanes, pl.lane);
        const double urg = urgency(pl.x);
        const double prox = entrance(pl.x);
        const Color rimColor = pl.isTea ? kTea : kTierColors[std::clamp(pl.tier, 0, 3)];
        GamePaint::Chip chip;
        chip.display = pl.display;
        chip.typed = pl.typed;
        chip.keyCount = int(pl.keys.size());
        chip.urgency = GameCards::urgencyColor(urg);
        chip.isTarget = i == target;
        // The glow in half points, so that a plate's pictures are few.
        chip.glow = std::round(2 * (8 * urg + 4)) / 2;
        chip.fontSize = 19;
        chip.padH = 11;
        chip.padV = 6;
        const QSizeF cs = GamePaint::chipSize(chip);
        // The column of chip and plate (34 high), centred on the belt line.
        const double columnH = cs.height() + 3 + 34;
        const double halfW = std::max(cs.width() / 2 + 14, 40.0) * prox;
        const double halfH = (columnH / 2 + 14) * prox;
        // Unscaled, the picture lands on whole pixels: it moves, and repaints, a pixel at a time.
        const QPointF at = prox == 1
            ? onPixels(QPointF(pl.x - halfW, y - halfH)) + QPointF(halfW, halfH)
            : QPointF(pl.x, y);
        const bool tea = pl.isTea;
        const QString dish = pl.emoji;
        const size_t picture = look(chip.display, chip.typed, chip.isTarget, chip.glow,
            chip.urgency.red(), chip.urgency.green(), pl.tier, tea, dish);
        out.append({qHash(pl.id), QRectF(at.x() - halfW, at.y() - halfH, 2 * halfW, 2 * halfH),
            look(picture, prox),
            [=, pictures = m_pictures.get()](QPainter &canvas) {
              pictures->draw(canvas, picture, QSizeF(halfW, halfH) / prox, at, prox, prox, [&](QPainter &p) {
                const double top = -columnH / 2;
                GamePaint::wordChip(p, chip, QPointF(0, top + cs.height() / 2), 1, 1, pal, light);
                const double plateY = top + cs.height() + 3 + 17;
                p.setPen(Qt::NoPen);
                p.setBrush(QColor::fromRgbF(0, 0, 0, 0.25));
                p.drawEllipse(QRectF(-33, plateY + 4 - 9, 66, 18));
                p.setBrush(light ? QColor(Qt::white) : q(Color::gray(0.88)));
                p.drawEllipse(QRectF(-32, plateY - 8.5, 64, 17));
                QPainterPath ring;
                ring.addEllipse(QRectF(-32, plateY - 8.5, 64, 17));
                if (tea)
                    GamePaint::glow(p, ring, kTea.opacity(0.8), 6);
                p.setPen(QPen(q(rimColor), 2.5));
                p.setBrush(Qt::NoBrush);
                p.drawPath(ring);
                GamePaint::emoji(p, dish, 25, QPointF(0, plateY - 11));
              });
            }});
    }

    if (const auto &burst = e.clearBurst()) {
        const double t = GamePaint::easeOut(m_effects->progress(burst->id, 0.65));
        const Color c = burst->bonusSeconds >= 1 ? kTea
            : burst->combo >= 8                  ? GameCards::heart
                                                 : GameCards::accent;
        const QPointF at(burst->x, laneY(lanes, burst->lane) - 14);
        const SushiBurst b = *burst;
        out.append({qHash(burst->id), QRectF(at.x() - 61, at.y() - 72, 122, 117), look(t),
            [t, c, at, b](QPainter &p) {
                const double ring = 17 * (0.4 + 2.0 * t);
                p.setPen(QPen(q(c.opacity(0.9 * (1 - t))), 2.5));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at, ring, ring);
                p.save();
                p.setOpacity(1 - t);
                p.translate(at + QPointF(14 * t, -8 - 44 * t));
                p.rotate(24 * t);
                GamePaint::emoji(p, b.emoji, 24, QPointF(0, 0));
                p.restore();
                QFont big = FontRoles::font(FontRoles::Role::rounded, 16, FontWeight::bold);
                big.setWeight(QFont::Black);
                p.setOpacity(1 - t);
                p.setFont(big);
                p.setPen(q(c));
                const double ly = at.y() + 6 - 44 * t;
                p.drawText(QRectF(at.x() - 60, ly - 12, 120, 22), Qt::AlignCenter,
                    QStringLiteral("+%1").arg(b.points));
                if (b.bonusSeconds >= 1) {
                    p.setFont(FontRoles::font(FontRoles::Role::rounded, 12, FontWeight::bold));
                    p.setPen(q(kTea));
                    p.drawText(QRectF(at.x() - 60, ly + 9, 120, 18), Qt::AlignCenter,
                        QStringLiteral("+%1 s").arg(b.bonusSeconds));
                }
            }});
    }
    if (const auto &puff = e.missPuff()) {
        const double t = GamePaint::easeOut(m_effects->progress(puff->id, 0.55));
        const double y = laneY(lanes, puff->lane);
        out.append({qHash(puff->id), QRectF(-2, y - 50, 48, 72), look(t), [t, y](QPainter &p) {
            p.setOpacity(0.9 * (1 - t));
            p.translate(22, y - 12 + 6 - 20 * t);
            const double sc = 0.7 + 0.65 * t;
            p.scale(sc, sc);
            GamePaint::emoji(p, QStringLiteral("\U0001F4A8"), 22, QPointF(0, 0));
        }});
    }

    // Heads-up row: score, time with its bar, combo and plates.
    out.append(scoreSprite(e.score()));
    const QFont caption = HubStyle::font(11);
    const double ch = QFontMetricsF(caption).height();
    const QFont figure = HubStyle::display(24);
    const double fh = QFontMetricsF(figure).height();
    const int shown = int(std::ceil(e.timeLeft()));
    const bool late = shown <= 10;
    out.append({6, QRectF(fieldW / 2 - 60, 8, 120, 6 + ch + fh), look(shown), [=](QPainter &p) {
        p.setFont(caption);
        p.setPen(q(pal.textTertiary));
        p.drawText(QRectF(fieldW / 2 - 60, 10, 120, ch), Qt::AlignCenter,
            L10n::shared().string(QStringLiteral("sushi.time")));
        p.setFont(figure);
        p.setPen(q(late ? GameCards::danger : pal.textPrimary));
        p.drawText(QRectF(fieldW / 2 - 60, 12 + ch, 120, fh), Qt::AlignCenter, QString::number(shown));
    }});
    const QRectF track(fieldW / 2 - 37, 14 + ch + fh, 74, 3);
    // The bar's end in whole pixels: it moves about one a second.
    const double ratio = devicePixelRatioF();
    const double frac = std::round(74 * ratio
                            * std::clamp(std::min(e.timeLeft() / SushiEngine::roundDuration, 1.0), 0.0, 1.0))
        / (74 * ratio);
    out.append({7, track, look(frac, late), [=](QPainter &p) {
        QPainterPath tp;
        tp.addRoundedRect(track, 1.5, 1.5);
        p.fillPath(tp, q(pal.divider.opacity(0.5)));
        QPainterPath fp;
        fp.addRoundedRect(QRectF(track.left(), track.top(), 74 * frac, 3), 1.5, 1.5);
        p.fillPath(fp, q(late ? GameCards::danger : GameCards::accent));
    }});
    const double right = hudRight();
    const int combo = e.combo();
    const bool swell = e.clearFlash();
    const int cleared = e.platesCleared();
    out.append({8, QRectF(right - 180, 2, 182, 54), look(right, combo, swell, cleared), [=](QPainter &p) {
        const Color comboColor = combo >= 8 ? kGold : combo >= 5 ? GameCards::heart : pal.accent;
        const double comboH = GamePaint::comboLabel(p, QPointF(right, 10), combo, comboColor, swell);
        if (combo >= 8) {
            const QFont f8 = GamePaint::heavy(11);
            const QString badge = QStringLiteral("\U0001F525\u00D72");
            const double labelW = QFontMetricsF(GamePaint::heavy(11 + std::min(combo, 7)))
                                      .horizontalAdvance(L10n::shared().string(QStringLiteral("arcade.combo"))
                                          + QStringLiteral(" \u00D7") + QString::number(combo));
            const double bw = QFontMetricsF(f8).horizontalAdvance(badge) + 12;
            const QRectF pill(right - labelW - 4 - bw, 10 + (comboH - 16) / 2, bw, 16);
            QPainterPath cap;
            cap.addRoundedRect(pill, 8, 8);
            p.fillPath(cap, q(kGold.opacity(0.18)));
            p.setFont(f8);
            p.setPen(q(kGold));
            p.drawText(pill, Qt::AlignCenter, badge);
        }
        const QFont count = HubStyle::font(12, FontWeight::bold);
        const QString n = QString::number(cleared);
        const double nw = QFontMetricsF(count).horizontalAdvance(n) + 1;
        const double y = 10 + comboH + 2;
        p.setFont(count);
        p.setPen(q(pal.textSecondary));
        p.drawText(QRectF(right - nw, y, nw, 16), Qt::AlignRight | Qt::AlignVCenter, n);
        GamePaint::emoji(p, QStringLiteral("\U0001F363"), 11, QPointF(right - nw - 3 - 8, y + 8));
    }});

    if (gold && e.phase() == Phase::playing) {
        out.append({9, QRectF(0, 0, fieldW, fieldH), 0, [](QPainter &p) {
            GamePaint::rim(p, QRectF(0, 0, fieldW, fieldH), kGold.opacity(0.85), 3, 10, kGold.opacity(0.7));
        }});
    }
    return out;
}

} // namespace fingora
