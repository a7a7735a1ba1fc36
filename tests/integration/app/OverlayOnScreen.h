#pragma once
// The built program's overlay as a test session's screen shows it: its window's frame, found by
// xdotool (also once drawn and still), and whether two pictures of the screen show the same
// colours; the program started in English, and a still picture of part of the screen; the
// settings that make a lit key plain to see, and where a picture shows it lit.

#include "model/renderer/Color.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/XProbe.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QProcessEnvironment>
#include <QRect>

#include <cstdlib>
#include <memory>
#include <utility>

namespace fingora {

// Whether two screen pictures of one size show the same colours. A partial repaint may round
// an edge of the backdrop one step apart from a full one, which nobody sees; more is a change.
inline bool sameColours(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                || std::abs(qBlue(p) - qBlue(q)) > 2)
                return false;
        }
    }
    return true;
}

// The overlay window's frame once it shows (the visible window named "Fingora" larger than
// 300 × 100); empty when it does not show within the wait.
inline QRect overlayWindowFrame(const XvfbSession &session, int timeoutMs)
{
    QRect found;
    spinUntil(
        [&] {
            const auto ids
                = session.run("xdotool", {"search", "--onlyvisible", "--name", "^Fingora$"});
            for (const QString &id : QString::fromUtf8(ids.standardOutput).split('\n')) {
                if (id.isEmpty())
                    continue;
                const auto shell = session.run("xdotool", {"getwindowgeometry", "--shell", id});
                QMap<QString, int> g;
                for (const QString &line : QString::fromUtf8(shell.standardOutput).split('\n'))
                    g.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
                const QRect r(g.value("X"), g.value("Y"), g.value("WIDTH"), g.value("HEIGHT"));
                if (r.width() > 300 && r.height() > 100) {
                    found = r;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// The overlay window's frame once the overlay is drawn and its frame holds still; empty when
// that does not happen within the wait. The window is mapped early in the launch, at a first
// size and place; it takes the saved ones before its first frame is drawn.
inline QRect drawnOverlayFrame(const XvfbSession &session, XProbe &probe, int timeoutMs)
{
    // (Only its part on the screen can be read: a moved overlay may reach past an edge.)
    const auto drawn = [&probe](const QRect &frame) {
        const QImage image = probe.image(frame.intersected(probe.screen()));
        return !image.isNull()
            && image.pixel(image.width() / 2, image.height() / 2) != image.pixel(0, 0);
    };
    QRect last = overlayWindowFrame(session, timeoutMs);
    QRect found;
    spinUntil(
        [&] {
            serveEvents(400);
            const QRect now = overlayWindowFrame(session, timeoutMs);
            if (now.isEmpty() || std::exchange(last, now) != now || !drawn(now))
                return false;
            found = now;
            return true;
        },
        timeoutMs);
    return found;
}

// The built program, started in the session with English texts (and `env` on top).
inline std::unique_ptr<HelperProcess> startFingora(
    const XvfbSession &session, QProcessEnvironment env = {})
{
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return std::make_unique<HelperProcess>(session,
        QCoreApplication::applicationDirPath() + QStringLiteral("/fingora"), QStringList {}, env);
}

// Stored before the program starts: a clear highlight at full strength on a fully opaque
// overlay, so the lit key's face is exactly that colour on screen; the keyboard alone, with no
// drawn hands over the lit keys; and applications keeping their size (the ones in tests fill
// the screen and take clicks through the keyboard).
inline void storePlainHighlight()
{
    JsonFileSettingsStore store(JsonFileSettingsStore::defaultPath());
    store.setInteger(QStringLiteral("keyHighlightMode"), 2);
    store.setString(QStringLiteral("keyHighlightColor"), Color(1, 0, 1, 1).toHex());
    store.setDouble(QStringLiteral("highlightStrength"), 1);
    store.setDouble(QStringLiteral("overlayOpacity"), 1);
    store.setBool(QStringLiteral("showHandsOverlay"), false);
    store.setBool(QStringLiteral("makeRoomInApp"), false);
    store.flush();
}

// A pixel in the highlight colour storePlainHighlight() sets.
inline bool isHighlight(QRgb p)
{
    return qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 90;
}

// The part of the image in the highlight colour; empty when none (a few stray pixels of
// blended edges do not count).
inline QRect highlightedArea(const QImage &image)
{
    QRect area;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isHighlight(row[x])) {
                area |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    }
    return count >= 100 ? area : QRect();
}

// What the screen shows in `area` once it holds still (or after the wait, the last picture).
inline QImage stillImage(XProbe &probe, const QRect &area, int timeoutMs)
{
    QImage last = probe.image(area);
    spinUntil(
        [&] {
            serveEvents(150);
            QImage now = probe.image(area);
            const bool still = sameColours(now, last);
            last = std::move(now);
            return still;
        },
        timeoutMs);
    return last;
}

} // namespace fingora
