// Where the overlay goes for a measured field or caret: the first place that fits, in a fixed
// order (resting below the window, centred below it, outside the window at a compaction, parked
// at a screen side, the bottom strip freed by making room, an escape round the text, below or
// above the field, a last escape). Nothing is scored; order alone decides.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/OverlayPlacementSafety.h"
#include "model/placement/PlacementSettings.h"

#include <QStringList>

#include <algorithm>

namespace fingora {

namespace {

using Rects::maxX;
using Rects::maxY;
using Rects::midX;
using Rects::midY;

QStringList stepTexts(const std::vector<CompactStep> &steps)
{
    QStringList out;
    for (const CompactStep &s : steps)
        out << QString::number(s.level) + QLatin1Char(':') + PlacementText::whole(s.height);
    return out;
}

} // namespace

std::optional<ActiveFieldTracker::Candidate> ActiveFieldTracker::firstClearClamped(
    const std::vector<Candidate> &list, double x, double w, const QRectF &pf,
    const std::function<bool(const QRectF &)> &collides) const
{
    for (const Candidate &cand : list) {
        double y = std::min(cand.point.y(), maxY(pf) - cand.step.height);
        y = std::max(y, pf.y());
        if (!collides(QRectF(x, y, w, cand.step.height)))
            return Candidate {cand.step, QPointF(x, y)};
        m_log->plog([&] {
            return QStringLiteral("  x nivå ") + QString::number(cand.step.level)
                + QStringLiteral(" y=") + PlacementText::whole(y)
                + QStringLiteral(" blokkert av skrivesonen");
        });
    }
    return std::nullopt;
}

std::optional<QPointF> ActiveFieldTracker::calculateOverlayPosition(const QRectF &fieldRect,
    QSizeF overlaySize, const std::optional<QRectF> &centerRect,
    const std::optional<QRectF> &avoidWindowRect)
{
    const ScreenGeometry geometry = screens();
    const PlacementScreen *screen = geometry.screenContaining(fieldRect.topLeft());
    if (!screen)
        return std::nullopt;
    const QRectF pf = placementFrame(*screen);
    const double w = overlaySize.width(), h = overlaySize.height();

    // The write zone round the text being written; a tall field (a whole editor) does not count.
    std::optional<QRectF> zone;
    if (fieldRect.height() > 0 && fieldRect.height() <= 320) {
        const QRectF z = Rects::grown(geometry.nsFromAX(fieldRect), 10);
        if (z.width() > 0 && z.height() > 0)
            zone = z;
    }
    if (centerRect && centerRect->width() > 1 && centerRect->height() > 1
        && centerRect->height() <= 320) {
        const QRectF z = Rects::grown(geometry.nsFromAX(*centerRect), 10);
        if (z.width() > 0 && z.height() > 0)
            zone = zone ? Rects::united(*zone, z) : z;
    }
    ++roomPlacementGeneration;
    roomPlacement = RoomPlacement {WriteZone {zone}, avoidWindowRect, currentAppPID};
    const auto collides = [&](const QRectF &r) { return zone && Rects::intersects(r, *zone); };

    const double fy = geometry.primaryHeight() - fieldRect.y() - fieldRect.height();
    const double ftop = fy + fieldRect.height();
    std::optional<QRectF> win;
    if (avoidWindowRect)
        win = geometry.nsFromAX(*avoidWindowRect);

    // 5. Below the window, as it rests or centred.
    if (win && m_overlay) {
        const auto current = overlayCurrentPlace();
        if (current && std::abs(current->width() - w) < 2 && std::abs(current->height() - h) < 2
            && OverlayPlacementSafety::fits(*current, pf, zone, *win)) {
            makeRoomOwnsBottom = true;
            return current->topLeft();
        }
        double x = midX(*win) - w / 2;
        x = std::max(x, pf.x());
        x = std::min(x, maxX(pf) - w);
        const double y = win->y() - 12 - h;
        if (OverlayPlacementSafety::fits(QRectF(x, y, w, h), pf, zone, *win)) {
            makeRoomOwnsBottom = true;
            return QPointF(x, y);
        }
    }

    // 6, 7. Outside the window and parked at a screen side.
    makeRoomOwnsBottom = true;
    const double full = referenceFullHeight(h);
    const bool fieldInWindow = win && win->x() - 2 <= fieldRect.x()
        && fieldRect.x() <= maxX(*win) + 2 && fy >= win->y() - 2 && ftop <= maxY(*win) + 2;
    std::vector<Candidate> candidates;
    if (fieldInWindow)
        candidates = outsideWindowCandidates(*win, full, w, pf);
    const bool park = m_appState && m_appState->placementSettings().parkBesideWindow();
    if (park && pf.width() >= w + 24) {
        double y = (fy + ftop) / 2 - h / 2;
        y = std::min(y, maxY(pf) - h);
        y = std::max(y, pf.y());
        const Candidate right {{0, 1.0, h}, QPointF(maxX(pf) - w - 12, y)};
        const Candidate left {{0, 1.0, h}, QPointF(pf.x() + 12, y)};
        const qint64 side = m_appState->placementSettings().parkSide();
        if (side == 1) {
            candidates.push_back(right);
        } else if (side == 2) {
            candidates.push_back(left);
        } else if (!zone || midX(*zone) <= midX(pf)) {
            candidates.push_back(right);
            candidates.push_back(left);
        } else {
            candidates.push_back(left);
            candidates.push_back(right);
        }
    }

    // 8. The candidate summary.
    m_log->plog([&] {
        return QStringLiteral("caret-sti: felt=") + PlacementText::rect(fieldRect)
            + QStringLiteral(" flate=") + PlacementText::rect(pf) + QStringLiteral(" tastatur=")
            + PlacementText::whole(w) + QStringLiteral("×") + PlacementText::whole(h)
            + QStringLiteral(" fullH=") + PlacementText::whole(full) + QStringLiteral(" trinn=")
            + PlacementText::array(stepTexts(compactSteps(full))) + QStringLiteral(" vindu=")
            + (avoidWindowRect ? PlacementText::rect(*avoidWindowRect) : QStringLiteral("?"))
            + QStringLiteral(" iVindu=")
            + (fieldInWindow ? QStringLiteral("true") : QStringLiteral("false"))
            + QStringLiteral(" utenfor=") + QString::number(candidates.size());
    });

    // 9. The first that fits.
    for (const Candidate &c : candidates) {
        if (collides(QRectF(c.point, QSizeF(w, c.step.height))))
            continue;
        applyCompact(c.step);
        m_log->plog([&] {
            return QStringLiteral("  → utenfor vinduet, nivå ") + QString::number(c.step.level)
                + QStringLiteral(" skala ") + PlacementText::scale(c.step.scale)
                + QStringLiteral(", y=") + PlacementText::whole(c.point.y());
        });
        return c.point;
    }

    // 10. Steps and the horizontal centre.
    const std::vector<CompactStep> steps = compactSteps(referenceFullHeight(h));
    const QRectF c = centerRect ? *centerRect : fieldRect;
    double x = c.x() + c.width() / 2 - w / 2;
    x = std::min(x, maxX(pf) - w);
    x = std::max(x, pf.x());

    // 11. The bottom strip, freed by making room.
    if (m_appState && m_appState->placementSettings().makeRoomInApp() && !steps.empty()) {
        const CompactStep first = steps.front();
        const QRectF strip(x, pf.y() + 12, w, first.height);
        bool taken = !collides(strip);
        if (!taken && fieldInWindow) {
            const double need = (pf.y() + 12 + first.height + 12) - win->y();
            if (need <= 2) {
                taken = true;
            } else {
                const bool unavailable = unavailableRoomWindow
                    && unavailableRoomWindow->first == currentAppPID
                    && OverlayPlacementSafety::sameWindowFrame(
                        unavailableRoomWindow->second, *avoidWindowRect);
                taken = !unavailable && avoidWindowRect->height() - need >= 240;
            }
        }
        if (taken) {
            applyCompact(first);
            m_log->plog([&] {
                return QStringLiteral("  → «lag plass»: parkerer nederst, y=")
                    + PlacementText::whole(pf.y() + 12)
                    + QStringLiteral(" (vinduet krympes etterpå)");
            });
            return QPointF(x, pf.y() + 12);
        }
        makeRoomOwnsBottom = false;
        const std::optional<QRectF> current = m_overlay ? overlayCurrentPlace() : std::nullopt;
        if (zone) {
            if (auto p
                = OverlayPlacementSafety::escapePosition(overlaySize, pf, *zone, win, current))
                return p;
        }
        m_log->plog([] {
            return QStringLiteral(
                "  x «lag plass»: bunnstripa er opptatt – prøver markør-kandidatene");
        });
    }

    // 12. Below, then above the field.
    const double gap = m_appState ? m_appState->effectiveFieldFollowGap() : 55.0;
    const double roomBelow = fy - pf.y();
    const double roomAbove = maxY(pf) - ftop;
    std::vector<Candidate> near;
    for (double g : {gap, 12.0}) {
        for (const CompactStep &s : steps) {
            if (g + s.height <= roomBelow)
                near.push_back({s, QPointF(x, fy - s.height - g)});
        }
    }
    const double gapAbove = m_appState ? m_appState->effectiveFieldFollowGap() : 55.0;
    for (double g : {gapAbove, 12.0}) {
        for (const CompactStep &s : steps) {
            if (g + s.height <= roomAbove)
                near.push_back({s, QPointF(x, ftop + g)});
        }
    }
    m_log->plog([&] {
        QStringList texts;
        for (const Candidate &cand : near)
            texts << QStringLiteral("n") + QString::number(cand.step.level) + QLatin1Char('@')
                    + PlacementText::whole(cand.point.y());
        return QStringLiteral("  underPlass=") + PlacementText::whole(roomBelow)
            + QStringLiteral(" overPlass=") + PlacementText::whole(roomAbove)
            + QStringLiteral(" gap=") + PlacementText::whole(gap) + QStringLiteral(" kandidater=")
            + PlacementText::array(texts);
    });
    if (const auto cand = firstClearClamped(near, x, w, pf, collides)) {
        applyCompact(cand->step);
        m_log->plog([&] {
            return QStringLiteral("  → ved markøren, nivå ") + QString::number(cand->step.level)
                + QStringLiteral(" skala ") + PlacementText::scale(cand->step.scale)
                + QStringLiteral(", y=") + PlacementText::whole(cand->point.y());
        });
        return cand->point;
    }

    // 13. The last escape, at the lowest keyboard.
    const CompactStep last = steps.empty() ? CompactStep {0, 1.0, h} : steps.back();
    applyCompact(last);
    makeRoomOwnsBottom = false;
    if (!zone)
        return std::nullopt;
    const std::optional<QRectF> current = m_overlay ? overlayCurrentPlace() : std::nullopt;
    return OverlayPlacementSafety::escapePosition(QSizeF(w, last.height), pf, *zone, win, current);
}

std::vector<ActiveFieldTracker::Candidate> ActiveFieldTracker::outsideWindowCandidates(
    const QRectF &n, double fullHeight, double width, const QRectF &v) const
{
    const std::vector<CompactStep> steps = compactSteps(fullHeight);
    double x = midX(n) - width / 2;
    x = std::min(x, maxX(v) - width);
    x = std::max(x, v.x());
    std::vector<Candidate> out;

    if (m_appState && m_appState->placementSettings().parkBesideWindow()) {
        const double rightRoom = maxX(v) - maxX(n);
        const double leftRoom = n.x() - v.x();
        const qint64 side = m_appState->placementSettings().parkSide();
        const bool rightFirst = side == 1 || (side != 2 && leftRoom <= rightRoom);
        for (const CompactStep &s : steps) {
            double y = midY(n) - s.height / 2;
            y = std::min(y, maxY(v) - s.height);
            y = std::max(y, v.y());
            const bool rightFits = width + 12 <= rightRoom;
            const bool leftFits = width + 12 <= leftRoom;
            const Candidate right {s, QPointF(maxX(n) + 12, y)};
            const Candidate left {s, QPointF(n.x() - 12 - width, y)};
            if (rightFirst) {
                if (rightFits)
                    out.push_back(right);
                if (leftFits)
                    out.push_back(left);
            } else {
                if (leftFits)
                    out.push_back(left);
                if (rightFits)
                    out.push_back(right);
            }
        }
    }
    for (const CompactStep &s : steps) {
        if (s.height + 12 <= n.y() - v.y())
            out.push_back({s, QPointF(x, n.y() - 12 - s.height)});
    }
    for (const CompactStep &s : steps) {
        if (s.height + 12 <= maxY(v) - maxY(n))
            out.push_back({s, QPointF(x, maxY(n) + 12)});
    }
    return out;
}

std::vector<QPointF> ActiveFieldTracker::screenEdgePositions(double nsFieldBottom,
    double nsFieldTop, QSizeF overlaySize, const QRectF &v, const WriteZone &zone) const
{
    const double w = overlaySize.width(), h = overlaySize.height();
    if (v.width() < w + 24)
        return {};
    double y = (nsFieldBottom + nsFieldTop) / 2 - h / 2;
    y = std::min(y, maxY(v) - h);
    y = std::max(y, v.y());
    const QPointF right(maxX(v) - w - 12, y);
    const QPointF left(v.x() + 12, y);
    const qint64 side = m_appState ? m_appState->placementSettings().parkSide() : 0;
    if (side == 2)
        return {left};
    if (side == 1)
        return {right};
    if (!zone.rect)
        return {right, left};
    if (midX(v) < midX(*zone.rect))
        return {left, right};
    return {right, left};
}

std::optional<QPointF> ActiveFieldTracker::firstFree(
    const std::vector<QPointF> &points, QSizeF size, const WriteZone &zone)
{
    for (const QPointF &p : points) {
        if (!zone.rect || !Rects::intersects(QRectF(p, size), *zone.rect))
            return p;
    }
    return std::nullopt;
}

std::optional<QPointF> ActiveFieldTracker::safeEscape(
    const WriteZone &zone, const std::optional<QRectF> &windowAX, QSizeF size, const QRectF &screen)
{
    if (!zone.rect)
        return std::nullopt;
    const ScreenGeometry geometry = screens();
    std::optional<QRectF> window;
    if (windowAX)
        window = geometry.nsFromAX(*windowAX);
    std::optional<QRectF> current;
    if (m_overlay)
        current = overlayCurrentPlace();
    return OverlayPlacementSafety::escapePosition(size, screen, *zone.rect, window, current);
}

bool ActiveFieldTracker::makeRoomCanFreeBottom(const std::optional<QRectF> &winAX,
    bool containsTarget, double keyboardHeight, const QRectF &v) const
{
    if (!winAX || !containsTarget)
        return false;
    const double need = (v.y() + 12 + keyboardHeight + 12) - screens().nsFromAX(*winAX).y();
    if (need <= 2)
        return true;
    if (unavailableRoomWindow && unavailableRoomWindow->first == currentAppPID
        && OverlayPlacementSafety::sameWindowFrame(unavailableRoomWindow->second, *winAX))
        return false;
    return winAX->height() - need >= 240;
}

} // namespace fingora
