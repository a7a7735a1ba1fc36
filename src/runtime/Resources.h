#pragma once
// Finds the program's resource files: an explicit folder (FINGORA_RESOURCES), the folder next
// to the binary, then the install prefix's share/fingora.

#include <QString>
#include <QStringList>

namespace fingora {

class Resources {
public:
    // The folders searched, in order; only existing ones.
    static QStringList searchRoots();
    // The first existing file or folder at `relative` under a search root, or empty.
    static QString locate(const QString &relative);
    // Replaces the search roots (tests); an empty list restores the default.
    static void overrideRoots(const QStringList &roots);
};

} // namespace fingora
