// The click fallback: for applications that describe no field to the accessibility service,
// the place the user last clicked stands for the place being written, and the overlay is put
// near it without covering it. It runs on the main thread from the key press, so it answers
// from the field and window the tracker last learned and from the window list, never by asking
// the application.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/OverlayPlacementSafety.h"
#include "model/placement/PlacementSettings.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/WindowList.h"

#include <QStringList>

#include <algorithm>

namespace fingora {

using Rects::maxX;
using Rects::maxY;
using Rects::midX;

std::optional<QRectF> ActiveFieldTracker::cachedFrontmostWindowRect() const
{
    const auto front = m_services.workspace.frontmostApplication();
    if (!front || front->pid < 1)
        return std::nullopt;
    if (m_knownFieldAX) {
        for (const ListedWindow &w : m_services.windows.visibleWindows()) {
            if (w.pid == front->pid && Rects::containsPoint(w.frameAX, m_knownFieldAX->center()))
                return m_reads->getWindowRect(w.id);
        }
    }
    const auto window = m_reads->focusedWindowElement(front->pid);
    return window ? m_reads->getWindowRect(*window) : std::nullopt;
}

void ActiveFieldTracker::refreshKnownField()
{
    if (!isRunning)
        return;
    const std::optional<std::int64_t> appElement = currentAppElement;
    const int generation = axGeneration;
    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    Scheduler *main = &m_services.mainQueue;
    const std::shared_ptr<const FieldReads> reads = m_reads;
    m_axQueue.async([weak, main, reads, appElement, generation] {
        if (weak.expired() || !appElement)
            return;
        std::optional<QRectF> full;
        if (const auto element
            = reads->accessibility().focusedElement(*appElement, messagingTimeout))
            full = reads->getFullElementRect(*element);
        main->post([weak, full, generation] {
            auto tracker = weak.lock();
            if (tracker && tracker->isRunning && tracker->axGeneration == generation && full)
                tracker->m_knownFieldAX = full;
        });
    });
}

bool ActiveFieldTracker::tryClickFallback(QSizeF overlaySize)
{
    if (!m_appState || !m_appState->placementSettings().followClickFallback()
        || !pendingClickLocation)
        return false;
    if (now() - pendingClickTime > clickValidityWindow) {
        pendingClickLocation.reset();
        return false;
    }
    if (!m_overlay)
        return false;
    const ScreenGeometry geometry = screens();
    const QPointF c = *pendingClickLocation;
    const PlacementScreen *screen = geometry.screenContainingNS(c);
    if (!screen)
        return false;

    const QRectF pf = placementFrame(*screen);
    const double w = overlaySize.width(), h = overlaySize.height();
    const double gap = m_appState->effectiveFieldFollowGap();
    const std::vector<CompactStep> steps = compactSteps(referenceFullHeight(h));
    const QSizeF size(w, h);

    // 3. The window to keep clear, and whether the click hit a panel of its own.
    std::optional<QRectF> winAX = cachedFrontmostWindowRect();
    bool clickedPanel = false;
    std::optional<ClickedWindow> live;
    if (pendingClickWindow) {
        for (const ClickedWindow &k : m_reads->visibleForeignWindows()) {
            if (k.id == pendingClickWindow->id && k.pid == pendingClickWindow->pid) {
                live = k;
                break;
            }
        }
    }
    const QPointF clickAX = geometry.nsFromAX(c); // the flip is its own inverse
    if (live && Rects::containsPoint(live->frameAX, clickAX)) {
        const bool onFront = live->pid == currentAppPID && winAX
            && OverlayPlacementSafety::sameWindowAnchor(live->frameAX, *winAX)
            && Rects::containsPoint(*winAX, clickAX);
        if (!onFront) {
            clickedPanel = true;
            winAX = live->frameAX;
        }
    }
    makeRoomOwnsBottom = !clickedPanel;

    // The field under the click, from the field last learned.
    bool fieldRead = false;
    std::optional<QRectF> field;
    const auto fieldNS = [&]() -> std::optional<QRectF> {
        if (!fieldRead) {
            fieldRead = true;
            if (!clickedPanel && m_knownFieldAX) {
                const QRectF f = geometry.nsFromAX(*m_knownFieldAX);
                if (Rects::containsPoint(Rects::grown(f, 2), c) && f.width() > 1 && f.height() > 1
                    && f.height() <= 320)
                    field = f;
            }
        }
        return field;
    };
    const auto fullZone = [&]() -> WriteZone {
        QRectF zone;
        auto add = [&](const QRectF &piece) {
            const QRectF g = Rects::grown(piece, 10);
            if (g.width() > 0 && g.height() > 0)
                zone = Rects::united(zone, g);
        };
        if (const auto f = fieldNS())
            add(*f);
        add(QRectF(c.x() - 30, c.y() - 24, 60, 48));
        if (clickedPanel && winAX) {
            const QRectF k = geometry.nsFromAX(*winAX);
            if (k.width() <= 0.5 * pf.width() && k.height() <= 0.8 * pf.height())
                add(k);
        }
        return WriteZone {zone};
    };
    const auto collides = [&](const QRectF &r) {
        const WriteZone z = fullZone();
        return z.rect && Rects::intersects(r, *z.rect);
    };
    const auto place = [&](double x, double y, const QString &label) {
        ++roomPlacementGeneration;
        roomPlacement = RoomPlacement {fullZone(), winAX, currentAppPID};
        retainedClickWindow = clickedPanel ? live : std::nullopt;
        m_log->plog([&] {
            return QStringLiteral("  → PLASSERT: ") + label + QStringLiteral(" ramme-origin=(")
                + PlacementText::whole(x) + QLatin1Char(',') + PlacementText::whole(y)
                + QLatin1Char(')');
        });
        if (!m_overlay->controlsRestingOrigin()) {
            const QRectF visible = visibleRect();
            const QRectF frame = m_overlay->frame();
            m_overlay->performAutomaticMove(
                QPointF(x - (visible.x() - frame.x()), y - (visible.y() - frame.y())), true);
        }
        makeRoomIfNeeded();
        pendingClickLocation.reset();
        clickPlacementAt = now();
        seedCaretBaselineAfterClick = true;
        return true;
    };
    const auto candidateTexts = [](const std::vector<Candidate> &list) {
        QStringList texts;
        for (const Candidate &cand : list)
            texts << QStringLiteral("n") + QString::number(cand.step.level) + QLatin1Char('@')
                    + PlacementText::whole(cand.point.y());
        return PlacementText::array(texts);
    };

    // 4. The window phase.
    if (winAX) {
        const QRectF winNS = geometry.nsFromAX(*winAX);
        const bool clickInWindow = Rects::containsPoint(Rects::grown(winNS, 2), c);
        const auto f = fieldNS();
        if (!clickInWindow && !clickedPanel && f && Rects::containsPoint(*f, c)) {
            winAX.reset();
        } else {
            const std::optional<QRectF> current = overlayCurrentPlace();
            const WriteZone zone = fullZone();
            if (auto p
                = OverlayPlacementSafety::belowWindowPosition(size, pf, zone.rect, winNS, current))
                return place(p->x(), p->y(), QStringLiteral("ledig under vinduet"));
            if (clickedPanel) {
                m_log->plog([&] {
                    return QStringLiteral("klikk-panel: pid=")
                        + QString::number(live ? live->pid : 0) + QStringLiteral(" vindu=")
                        + (live ? PlacementText::rect(live->frameAX) : QStringLiteral("?"));
                });
                if (auto p = safeEscape(zone, winAX, size, pf))
                    return place(p->x(), p->y(), QStringLiteral("ved faktisk klikket panel"));
                return false;
            }
            if (!clickInWindow) {
                pendingClickLocation.reset();
                return false;
            }
            const std::vector<Candidate> outside
                = outsideWindowCandidates(winNS, referenceFullHeight(h), w, pf);
            m_log->plog([&] {
                return QStringLiteral("klikk-sti utenfor: vindu=") + PlacementText::rect(winNS)
                    + QStringLiteral(" flate=") + PlacementText::rect(pf)
                    + QStringLiteral(" tastatur=") + PlacementText::whole(w) + QStringLiteral("×")
                    + PlacementText::whole(h) + QStringLiteral(" kandidater=")
                    + candidateTexts(outside);
            });
            for (const Candidate &cand : outside) {
                if (collides(QRectF(cand.point, QSizeF(w, cand.step.height))))
                    continue;
                applyCompact(cand.step);
                return place(cand.point.x(), cand.point.y(),
                    QStringLiteral("utenfor app-vinduet nivå ") + QString::number(cand.step.level)
                        + QStringLiteral(" skala ") + PlacementText::scale(cand.step.scale));
            }
            if (m_appState->placementSettings().parkBesideWindow()) {
                const double bottom = f ? f->y() : c.y();
                const double top = f ? maxY(*f) : c.y();
                const auto points = screenEdgePositions(bottom, top, size, pf, zone);
                if (auto p = firstFree(points, size, zone)) {
                    applyCompact({0, 1.0, h});
                    return place(p->x(), p->y(), QStringLiteral("ved skjermkanten"));
                }
            }
        }
    }

    // 5. The bottom strip, freed by making room.
    if (m_appState->placementSettings().makeRoomInApp() && !steps.empty()) {
        const CompactStep first = steps.front();
        double x = c.x() - w / 2;
        x = std::min(x, maxX(pf) - w);
        x = std::max(x, pf.x());
        const double y = pf.y() + 12;
        if (!collides(QRectF(x, y, w, first.height))
            || makeRoomCanFreeBottom(winAX, true, first.height, pf)) {
            applyCompact(first);
            return place(x, y, QStringLiteral("«lag plass»: nederst på skjermen"));
        }
        makeRoomOwnsBottom = false;
        if (auto p = safeEscape(fullZone(), winAX, size, pf))
            return place(p->x(), p->y(), QStringLiteral("ledig plass ved skrivefeltet"));
        m_log->plog([] {
            return QStringLiteral(
                "  x «lag plass»: bunnstripa er opptatt – prøver felt-/klikk-kandidatene");
        });
    }

    // 6. Below and above the field under the click; not clamped.
    if (const auto f = fieldNS()) {
        double x = midX(*f) - w / 2;
        x = std::min(x, maxX(pf) - w);
        x = std::max(x, pf.x());
        std::vector<Candidate> list;
        for (double g : {gap, 12.0}) {
            for (const CompactStep &s : steps) {
                if (g + s.height <= f->y() - pf.y())
                    list.push_back({s, QPointF(x, f->y() - g - s.height)});
            }
        }
        for (double g : {gap, 12.0}) {
            for (const CompactStep &s : steps) {
                if (g + s.height <= maxY(pf) - maxY(*f))
                    list.push_back({s, QPointF(x, maxY(*f) + g)});
            }
        }
        for (const Candidate &cand : list) {
            if (collides(QRectF(cand.point, QSizeF(w, cand.step.height))))
                continue;
            applyCompact(cand.step);
            return place(cand.point.x(), cand.point.y(), QStringLiteral("under/over tekstfeltet"));
        }
    }

    // 7. Below and above the click itself; clamped.
    {
        double x = c.x() - w / 2;
        x = std::min(x, maxX(pf) - w);
        x = std::max(x, pf.x());
        std::vector<Candidate> list;
        for (double g : {gap, 12.0}) {
            for (const CompactStep &s : steps) {
                if (g + s.height <= c.y() - pf.y())
                    list.push_back({s, QPointF(x, c.y() - g - s.height)});
            }
        }
        for (double g : {gap, 12.0}) {
            for (const CompactStep &s : steps) {
                if (g + s.height <= maxY(pf) - c.y())
                    list.push_back({s, QPointF(x, c.y() + g)});
            }
        }
        m_log->plog([&] {
            QStringList stepTexts;
            for (const CompactStep &s : steps)
                stepTexts << QString::number(s.level) + QLatin1Char(':')
                        + PlacementText::whole(s.height);
            return QStringLiteral("klikk-sti: klikk=(") + PlacementText::whole(c.x())
                + QLatin1Char(',') + PlacementText::whole(c.y()) + QStringLiteral(") flate=")
                + PlacementText::rect(pf) + QStringLiteral(" tastatur=") + PlacementText::whole(w)
                + QStringLiteral("×") + PlacementText::whole(h) + QStringLiteral(" trinn=")
                + PlacementText::array(stepTexts) + QStringLiteral(" underPlass=")
                + PlacementText::whole(c.y() - pf.y()) + QStringLiteral(" overPlass=")
                + PlacementText::whole(maxY(pf) - c.y()) + QStringLiteral(" kandidater=")
                + candidateTexts(list);
        });
        if (const auto cand = firstClearClamped(list, x, w, pf, collides)) {
            applyCompact(cand->step);
            return place(cand->point.x(), cand->point.y(),
                QStringLiteral("klikk nivå ") + QString::number(cand->step.level)
                    + QStringLiteral(" skala ") + PlacementText::scale(cand->step.scale));
        }
    }

    // 8. The last resort, at the lowest keyboard.
    const CompactStep last = steps.empty() ? CompactStep {0, 1.0, h} : steps.back();
    applyCompact(last);
    makeRoomOwnsBottom = false;
    if (auto p = safeEscape(fullZone(), winAX, QSizeF(w, last.height), pf))
        return place(p->x(), p->y(), QStringLiteral("siste ledige plass uten overlapp"));
    return false;
}

} // namespace fingora
