#pragma once
// Orders two version strings the way release feeds number their releases: "1.10" is newer than
// "1.9", "1.0" equals "1.0.0", a pre-release tag makes a version older than its release
// ("1.0b2" < "1.0"), and a release is newer than any pre-release at the same place.

#include <QString>

namespace fingora {

class VersionComparator {
public:
    // ascending: the first is older; descending: the first is newer.
    enum class Order { ascending, same, descending };

    VersionComparator() = delete;

    // A version is read as runs of digits (numbers, compared by value) and runs of other
    // letters (tags, compared as text); everything else separates runs. Where one version
    // has a number and the other a tag, the number is newer. Where one version ends, the other
    // is newer when what follows (after any zeros) is a number and older when it is a tag.
    static Order compareVersion(const QString &first, const QString &second);
};

} // namespace fingora
