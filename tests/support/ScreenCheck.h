#pragma once
// What a user sees of one window of the program on a test session's screen. It reads the
// server as the compositor shows it: which window is drawn topmost at the window's centre and
// near its corners (the stacking of the root's children, a manager's frame counted as the
// window it holds), and whether the screen there shows the window's own pixels. With that it
// answers whether the window is mapped, on top, wholly inside the screen, and as large as its
// content (a size the program reports).
//
//     ScreenCheck screen(session.display());
//     const ScreenCheck::Look look = screen.waitForGood(window, content, kStateWaitMs);
//     EXPECT_TRUE(look.good()) << look.describe();
//
// With FINGORA_TEST_PICTURES set to a folder, picture() saves the whole screen there as PNG.

#include "support/XProbe.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

namespace fingora {

class ScreenCheck : public XProbe {
public:
    // One point of the window: what is drawn topmost there.
    struct Spot {
        QString name; // "centre", "top-left", ...
        QPoint at; // root pixels
        std::uint32_t topmost = 0; // the window drawn there (a frame's client)
        QString topmostName;
        bool ours = false; // the window itself is drawn there
        bool shownAsDrawn = true; // the screen shows the window's own pixel (where it can tell)
    };

    struct Look {
        std::uint32_t window = 0;
        bool mapped = false;
        QRect frame; // the window's own rectangle on the root, without a manager's frame
        QRect screen;
        QSize content;
        QList<Spot> spots; // centre, then the four corners
        bool insideScreen() const { return !frame.isEmpty() && screen.contains(frame); }
        bool asLargeAsContent() const
        {
            return frame.width() >= content.width() && frame.height() >= content.height();
        }
        bool onTop() const;
        bool good() const { return mapped && onTop() && insideScreen() && asLargeAsContent(); }
        QString describe() const;
    };

    explicit ScreenCheck(const QString &display) : XProbe(display) {}

    // The window as the screen shows it now; the corner spots lie `inset` pixels inside it
    // (past a popup's rounded corners).
    Look look(std::uint32_t window, QSize content = {}, int inset = 14);
    // Looks until the window is good or the wait ends; the last look.
    Look waitForGood(std::uint32_t window, QSize content, int timeoutMs, int inset = 14);
    // Looks until the look is `wanted` or the wait ends; the last look.
    Look waitFor(std::uint32_t window, QSize content,
        const std::function<bool(const Look &)> &wanted, int timeoutMs, int inset = 14);

    // The window drawn topmost at a root point: a managed window rather than its frame.
    std::uint32_t topmostAt(QPoint at);
    // The window's WM_CLASS class and title, for messages.
    QString nameOf(std::uint32_t window);
    // Saves the whole screen as <FINGORA_TEST_PICTURES>/<name>.png when that is set.
    void picture(const QString &name);

private:
    std::uint32_t clientOf(std::uint32_t topLevel);
    // Whether the screen at `at` shows the window's own pixel; true when it cannot tell.
    bool shownAsDrawn(std::uint32_t window, QPoint at, QPoint origin);
};

} // namespace fingora
