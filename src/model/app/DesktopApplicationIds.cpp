#include "model/app/DesktopApplicationIds.h"

namespace fingora::DesktopApplicationIds {

QList<ExcludedApp> fileManagersAndViewers()
{
    struct Entry {
        const char *id;
        const char *name;
    };
    static const Entry entries[] = {
        // GNOME
        {"org.gnome.nautilus", "Files"},
        {"org.gnome.evince", "Document Viewer"},
        {"org.gnome.papers", "Papers"},
        {"org.gnome.eog", "Image Viewer"},
        {"org.gnome.loupe", "Loupe"},
        // KDE (current Plasma sets the reverse-DNS desktop-file id)
        {"org.kde.dolphin", "Dolphin"},
        {"org.kde.okular", "Okular"},
        {"org.kde.gwenview", "Gwenview"},
        // Xfce
        {"org.xfce.thunar", "Thunar"},
        {"ristretto", "Ristretto"},
        // Cinnamon
        {"org.nemo", "Nemo"},
        {"org.x.reader", "Xreader"},
        {"org.x.viewer", "Xviewer"},
        // MATE
        {"org.mate.caja", "Caja"},
        {"org.mate.atril", "Atril"},
        {"org.mate.eom.applicationservice", "Eye of MATE"},
        // LXQt
        {"pcmanfm-qt", "PCManFM-Qt"},
        {"lximage-qt", "LXImage-Qt"},
        {"qpdfview", "qpdfview"},
    };
    QList<ExcludedApp> apps;
    for (const Entry &e : entries)
        apps.append({QString::fromLatin1(e.id), QString::fromUtf8(e.name)});
    return apps;
}

bool sameApplication(const QString &listed, const QString &reported)
{
    if (listed.compare(reported, Qt::CaseInsensitive) == 0)
        return true;
    // KDE programs moved from short ids ("dolphin") to reverse-DNS ones ("org.kde.dolphin"):
    // a list from before the move and a desktop from before it both still match.
    static const QString kde = QStringLiteral("org.kde.");
    const auto shortOf = [](const QString &longer, const QString &shorter) {
        return longer.size() == kde.size() + shorter.size() && longer.startsWith(kde, Qt::CaseInsensitive)
            && !shorter.contains(QLatin1Char('.'))
            && longer.endsWith(shorter, Qt::CaseInsensitive);
    };
    return shortOf(listed, reported) || shortOf(reported, listed);
}

QStringList seededBrowsers()
{
    return {QStringLiteral("firefox"), QStringLiteral("firefox-esr"),
        QStringLiteral("google-chrome"), QStringLiteral("chromium")};
}

} // namespace fingora::DesktopApplicationIds
