// The geometry every placement shares: the part of a screen the overlay may stand in, the
// keyboard's visible rectangle inside the overlay panel (measured by the overlay's view, with a
// fallback when there is no measurement), the caret test, and the compactions.

#include "model/placement/ActiveFieldTracker.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"

#include <algorithm>
#include <cmath>

namespace fingora {

QRectF ActiveFieldTracker::placementFrame(const PlacementScreen &screen) const
{
    const QRectF vf = screen.visibleFrame;
    const QRectF frame = screen.frame;
    // A dock at the bottom may be covered; one at a side never is.
    if (m_appState && m_appState->placementSettings().useDockArea() && frame.y() < vf.y())
        return QRectF(vf.x(), frame.y(), vf.width(), vf.y() + vf.height() - frame.y());
    return vf;
}

QRectF ActiveFieldTracker::visibleRect()
{
    if (!m_overlay)
        return {};
    const QRectF f = m_overlay->frame();
    const double wd = f.width(), ht = f.height();
    const QRectF b = m_appState ? m_appState->keyboardBodyRect() : QRectF();
    QRectF inter = b.intersected(QRectF(0, 0, wd, ht));
    if (!(inter.width() > 0 && inter.height() > 0))
        inter = QRectF();

    const bool zero = b.x() == 0 && b.y() == 0 && b.width() == 0 && b.height() == 0;
    if (m_appState && !zero && (b.y() + b.height() > ht + 1 || b.x() + b.width() > wd + 1)) {
        m_log->plog([&] {
            return QStringLiteral("måling utdatert (") + PlacementText::rect(b)
                + QStringLiteral(" mot vindu ") + PlacementText::whole(wd) + QStringLiteral("×")
                + PlacementText::whole(ht) + QStringLiteral(") – klemmer inn");
        });
    }

    if (inter.width() <= 20 || inter.height() <= 20) {
        double top = 0;
        double bottom = 0;
        if (lastChrome) {
            top = lastChrome->first;
            bottom = lastChrome->second;
        } else if (m_appState) {
            bottom = (m_appState->handsAndCoachSettings().handExtendBelow() ? 34 : 6)
                * m_appState->shownOverlayScale() * m_appState->compactScale();
        }
        const double height = std::max(ht - top - bottom, 40.0);
        const QRectF r(f.x(), f.y() + bottom, wd, height);
        const bool remembered = lastChrome.has_value();
        m_log->plog([&] {
            return QStringLiteral("MÅLING MANGLER: vindu=") + PlacementText::rect(f)
                + QStringLiteral(" → nødløsning ") + PlacementText::rect(r)
                + QStringLiteral(" (tomrom topp ") + PlacementText::whole(top)
                + QStringLiteral(" bunn ") + PlacementText::whole(bottom)
                + (remembered ? QStringLiteral(", fra siste måling")
                              : QStringLiteral(", kun hånd-utstrekk"))
                + QStringLiteral(")");
        });
        return r;
    }

    const double pad
        = m_appState ? m_appState->shownOverlayScale() * m_appState->compactScale() * 12 : 0;
    QRectF r(f.x() + inter.x(), f.y() + ht - (inter.y() + inter.height()), inter.width(),
        inter.height());
    if (2 * pad + 20 < r.width() && 2 * pad + 20 < r.height())
        r = Rects::grown(r, -pad);
    lastChrome = std::make_pair(inter.y(), ht - (inter.y() + inter.height()));
    if (m_log->enabled() && now() - lastMeasureLog > 2) {
        lastMeasureLog = now();
        m_log->plog([&] {
            return QStringLiteral("MÅLT ramme=") + PlacementText::rect(r)
                + QStringLiteral(" av vindu=") + PlacementText::rect(f)
                + QStringLiteral(" → tomrom topp ") + PlacementText::whole(inter.y())
                + QStringLiteral(" px, bunn ")
                + PlacementText::whole(ht - (inter.y() + inter.height())) + QStringLiteral(" px");
        });
    }
    return r;
}

bool ActiveFieldTracker::overlayIsInTheWay(const QRectF &caretAX, const QRectF &overlayFrame) const
{
    const double m = m_appState ? m_appState->placementSettings().dodgeMargin() : 28.0;
    const double h = screens().primaryHeight();
    const QRectF c(caretAX.x(), h - caretAX.y() - caretAX.height(), std::max(caretAX.width(), 1.0),
        caretAX.height());
    return Rects::intersects(Rects::grown(c, m), overlayFrame);
}

std::vector<CompactStep> ActiveFieldTracker::compactSteps(double fullHeight) const
{
    if (!m_appState)
        return CompactSteps::steps(fullHeight, nullptr);
    const CompactSettings settings {m_appState->placementSettings().compactUnderPressure(),
        m_appState->shownOverlayScale(), m_appState->overlaySettings().showFunctionRow(),
        m_appState->placementSettings().compactMinScale()};
    return CompactSteps::steps(fullHeight, &settings);
}

double ActiveFieldTracker::referenceFullHeight(double current)
{
    if (m_appState && m_appState->compactLevel() == 0) {
        if (m_appState->compactScale() > 0.999 && current > 40)
            fullOverlayHeight = current;
    }
    return fullOverlayHeight.value_or(current);
}

void ActiveFieldTracker::applyCompact(const CompactStep &step)
{
    if (!m_appState)
        return;
    AppState &s = *m_appState;
    if (s.placementSettings().compactUnderPressure()) {
        if (s.compactLevel() != step.level)
            s.compactLevel = step.level;
        if (std::abs(s.compactScale() - step.scale) > 0.001)
            s.compactScale = step.scale;
        return;
    }
    if (s.compactLevel() != 0)
        s.compactLevel = 0;
    if (s.compactScale() != 1.0)
        s.compactScale = 1.0;
}

} // namespace fingora
