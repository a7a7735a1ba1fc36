// Caret follow: a key press asks the accessibility queue where the caret is (in the same read
// as the focus check when both are due); the overlay is placed again when the caret went to
// another line, and, with dodging on, steps out of the way when it covers the caret or the
// writing window while a free place outside exists.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/PlacementSettings.h"

#include <cmath>

namespace fingora {

void ActiveFieldTracker::startFieldRead(bool focus, bool caret)
{
    focusQueryInFlight = focusQueryInFlight || focus;
    caretQueryInFlight = caretQueryInFlight || caret;
    const std::optional<std::int64_t> appElement = currentAppElement;
    const std::int64_t pid = currentAppPID;
    const bool fixed = focus && currentPlacementConfig.has_value();
    const bool wantsWindow = focus && m_appState
        && (m_appState->placementSettings().parkBesideWindow()
            || m_appState->placementSettings().makeRoomInApp());
    const std::optional<std::int64_t> lastLine = lastLineNumber;
    const std::optional<double> lastY = lastCaretFallbackY;
    const bool dodge = m_appState && m_appState->placementSettings().dodgeCaret();
    const int generation = axGeneration;
    const int resizeGeneration = resizeCoordination.generation;
    std::weak_ptr<ActiveFieldTracker> weak = weak_from_this();
    Scheduler *main = &m_services.mainQueue;
    const std::shared_ptr<const FieldReads> reads = m_reads;

    m_axQueue.async([weak, main, reads, appElement, pid, fixed, wantsWindow, lastLine, lastY,
                        dodge, focus, caret, generation, resizeGeneration] {
        if (weak.expired())
            return;
        CaretFetch fetch;
        // The focus check places by the window only when a setting asks for it.
        bool windowForFocus = false;
        auto deliver = [&] {
            main->post([weak, fetch, windowForFocus, focus, caret, generation, resizeGeneration] {
                if (auto tracker = weak.lock())
                    tracker->finishFieldRead(
                        fetch, windowForFocus, focus, caret, generation, resizeGeneration);
            });
        };
        const auto element
            = fixed ? std::nullopt : reads->getFocusedElement(appElement);
        if (!element) {
            if (focus) {
                fetch.windowRect = reads->getFocusedWindowRect(appElement);
                windowForFocus = true;
            }
            return deliver();
        }
        fetch.found = true;
        if (caret)
            fetch.lineNumber = reads->getInsertionPointLineNumber(*element);
        // Typing along one line asks for nothing more.
        const bool sameLine = fetch.lineNumber && lastLine && *fetch.lineNumber == *lastLine;
        if (!focus && sameLine && !dodge)
            return deliver();
        if (focus)
            fetch.fullRect = reads->getFullElementRect(*element);
        fetch.caretRect = reads->getCaretRect(*element);
        // The caret follow wants the field and its window only once the caret went elsewhere.
        bool caretMoved = caret && fetch.caretRect && fetch.caretRect->height() > 0;
        if (caretMoved && !fetch.lineNumber)
            caretMoved = !lastY || std::abs(fetch.caretRect->y() - *lastY) > 15;
        else if (caretMoved)
            caretMoved = !sameLine;
        caretMoved = caretMoved || (caret && dodge && fetch.caretRect && fetch.caretRect->height() > 0);
        if (!focus && !caretMoved)
            return deliver();
        if (!fetch.fullRect)
            fetch.fullRect = reads->getFullElementRect(*element);
        if (pid >= 1 && (wantsWindow || caretMoved)) {
            if (const auto window = reads->writingWindow(pid, element, fetch.fullRect))
                fetch.windowRect = FieldReads::windowRect(*window);
            windowForFocus = wantsWindow;
        }
        deliver();
    });
}

void ActiveFieldTracker::finishFieldRead(const CaretFetch &fetch, bool windowForFocus, bool focus,
    bool caret, int generation, int resizeGeneration)
{
    if (focus)
        focusQueryInFlight = false;
    if (caret)
        caretQueryInFlight = false;
    if (resultIsCurrent(generation, resizeGeneration)) {
        noteKnownField(fetch.caretRect, fetch.fullRect, fetch.windowRect);
        // A caret read that did not ask for the field leaves what the last one found.
        if (focus || fetch.fullRect)
            m_focusedFieldFrame = fetch.fullRect;
        if (focus) {
            applyFocusFetch(FocusFetch {fetch.found, fetch.caretRect, fetch.fullRect,
                windowForFocus ? fetch.windowRect : std::nullopt});
        }
        if (caret)
            applyCaretFetch(fetch);
    }
    if (focus && focusCheckPending) {
        focusCheckPending = false;
        checkFocusedElement();
    }
}

void ActiveFieldTracker::applyCaretFetch(const CaretFetch &fetch)
{
    if (!m_overlay || m_overlay->controlsRestingOrigin())
        return;
    if ((m_appState && m_appState->hubOpen()) || userDidManuallyReposition || currentPlacementConfig
        || !fetch.found || retainedClickWindow)
        return;
    if (seedCaretBaselineAfterClick) {
        // The first key press after a click placement only records where typing starts.
        seedCaretBaselineAfterClick = false;
        if (fetch.lineNumber)
            lastLineNumber = fetch.lineNumber;
        if (fetch.caretRect)
            lastCaretFallbackY = fetch.caretRect->y();
        if (fetch.fullRect)
            lastFullRect = fetch.fullRect;
        return;
    }
    const ScreenGeometry geometry = screens();
    if (m_appState && m_appState->placementSettings().dodgeCaret() && fetch.caretRect
        && fetch.caretRect->height() > 0
        && geometry.isPointOnAnyScreen(fetch.caretRect->topLeft())) {
        if (tryDodge(fetch))
            return;
    }

    if (!fetch.lineNumber) {
        if (!fetch.caretRect || !geometry.isPointOnAnyScreen(fetch.caretRect->topLeft()))
            return;
        const std::optional<double> previous = lastCaretFallbackY;
        lastCaretFallbackY = fetch.caretRect->y();
        if (previous && std::abs(fetch.caretRect->y() - *previous) <= 15)
            return;
    } else {
        if (lastLineNumber && *lastLineNumber == *fetch.lineNumber)
            return;
        lastLineNumber = fetch.lineNumber;
        if (!fetch.caretRect || !geometry.isPointOnAnyScreen(fetch.caretRect->topLeft()))
            return;
    }
    if (fetch.fullRect)
        lastFullRect = fetch.fullRect;
    const auto position = calculateOverlayPosition(
        *fetch.caretRect, visibleRect().size(), lastFullRect, fetch.windowRect);
    if (!position || !positionAccepted(*position))
        return;
    moveTo(*position);
    makeRoomIfNeeded();
}

bool ActiveFieldTracker::tryDodge(const CaretFetch &fetch)
{
    const QRectF caret = *fetch.caretRect;
    const QRectF vis = visibleRect();
    const ScreenGeometry geometry = screens();
    const PlacementScreen *screen = geometry.screenContaining(caret.topLeft());
    QRectF area = screen ? screen->visibleFrame : vis;
    if (screen && m_appState && m_appState->placementSettings().useDockArea()
        && screen->frame.y() < area.y())
        area = QRectF(area.x(), screen->frame.y(), area.width(),
            area.y() + area.height() - screen->frame.y());
    const bool inTheWay = overlayIsInTheWay(caret, vis);
    const double ref = referenceFullHeight(vis.height());
    if (!fetch.windowRect) {
        if (!inTheWay)
            return false;
    } else {
        const QRectF w = geometry.nsFromAX(*fetch.windowRect);
        if (Rects::intersects(w, vis)) {
            const bool outsideExists = !outsideWindowCandidates(w, ref, vis.width(), area).empty();
            if (!inTheWay && !outsideExists)
                return false;
        } else if (!inTheWay) {
            return false;
        }
    }
    if (fetch.fullRect)
        lastFullRect = fetch.fullRect;
    const auto position
        = calculateOverlayPosition(caret, vis.size(), lastFullRect, fetch.windowRect);
    if (!position || !positionAccepted(*position))
        return false;
    auto recordBaseline = [&] {
        if (fetch.lineNumber)
            lastLineNumber = fetch.lineNumber;
        lastCaretFallbackY = caret.y();
    };
    if (std::abs(position->x() - vis.x()) < 4 && std::abs(position->y() - vis.y()) < 4) {
        recordBaseline();
        return true;
    }
    if (overlayIsInTheWay(caret, QRectF(*position, vis.size())))
        return false;
    recordBaseline();
    const double y = position->y();
    m_log->plog([&] {
        return QStringLiteral("vik unna: ")
            + (inTheWay ? QStringLiteral("markør nær") : QStringLiteral("ut av vinduet"))
            + QStringLiteral(" → y=") + PlacementText::whole(y);
    });
    moveTo(*position);
    makeRoomIfNeeded();
    return true;
}

} // namespace fingora
