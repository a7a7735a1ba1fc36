#pragma once
// Application ids of well-known desktop programs, as the front-application tracking reports
// them (the GTK application id, else the lower-cased window class), in lower case.

#include "model/app/ExcludedApp.h"

#include <QList>
#include <QStringList>

namespace fingora::DesktopApplicationIds {

// The file managers and the document and image viewers of the common desktops (GNOME, KDE,
// Xfce, Cinnamon, MATE, LXQt): the overlay stays out of the way there until the user says
// otherwise.
QList<ExcludedApp> fileManagersAndViewers();

// Whether an id in the list of excluded applications names the reported application: the same
// id in any case, or a KDE program's short id and its "org.kde." one.
bool sameApplication(const QString &listed, const QString &reported);

// The web browsers that an early version gave a fixed overlay placement.
QStringList seededBrowsers();

} // namespace fingora::DesktopApplicationIds
