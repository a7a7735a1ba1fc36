#pragma once
// One achievement of the practice record; computed afresh from the record, never stored.

#include <QString>

namespace fingora {

struct Badge {
    QString id;
    QString titleKey;
    QString icon; // symbol image name
    bool earned = false;

    bool operator==(const Badge &) const = default;
};

} // namespace fingora
