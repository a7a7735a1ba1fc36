#include "model/settings/SettingsScrollTracking.h"

#include <algorithm>

namespace fingora {

void SettingsScrollTracking::refresh()
{
    const double o = contentOrigin;
    const double h = viewportHeight;
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        const QRectF &f = it.value();
        const bool visible
            = h > 0 && f.bottom() >= -o - previewBand && f.top() <= -o + h + previewBand;
        SettingsPreviewActivity &a = activity(it.key());
        if (a.isVisible() != visible)
            a.isVisible = visible;
    }
    const QString active = decideActive();
    if (!active.isEmpty() && onActiveSectionChange)
        onActiveSectionChange(active);
}

QString SettingsScrollTracking::decideActive() const
{
    double line = -contentOrigin + activeTopSlack;
    // Scrolled to the end, the last sections never reach the top line: the lowest one in view
    // is the one the user scrolled down to.
    double lowest = 0;
    for (const QRectF &f : frames)
        lowest = std::max(lowest, f.bottom());
    if (contentOrigin < 0 && viewportHeight > 0 && -contentOrigin + viewportHeight >= lowest)
        line = -contentOrigin + viewportHeight;
    QString passed;
    double passedTop = 0;
    QString topmost;
    double topmostTop = 0;
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        const double top = it.value().top();
        if (top <= line && (passed.isEmpty() || top > passedTop)) {
            passed = it.key();
            passedTop = top;
        }
        if (topmost.isEmpty() || top < topmostTop) {
            topmost = it.key();
            topmostTop = top;
        }
    }
    return passed.isEmpty() ? topmost : passed;
}

SettingsPreviewActivity &SettingsScrollTracking::activity(const QString &id)
{
    auto &slot = m_activities[id];
    if (!slot)
        slot = std::make_unique<SettingsPreviewActivity>();
    return *slot;
}

void SettingsScrollTracking::setViewportHeight(double height)
{
    if (height == viewportHeight)
        return;
    viewportHeight = height;
    refresh();
}

void SettingsScrollTracking::setContentOrigin(double origin)
{
    if (origin == contentOrigin)
        return;
    contentOrigin = origin;
    refresh();
}

void SettingsScrollTracking::setFrames(const QHash<QString, QRectF> &newFrames)
{
    if (newFrames == frames)
        return;
    frames = newFrames;
    refresh();
}

} // namespace fingora
