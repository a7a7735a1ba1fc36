#pragma once
// The key labels the settings previews draw on their miniature keyboards: taken from the layout
// at first use, then replaced by every hotkey-mapping rebuild. Main thread only.

#include <QHash>
#include <QString>

#include <optional>

namespace fingora {

class KeyboardLayoutSource;

class DemoKeyLabels {
public:
    using Labels = QHash<QString, QString>;

    // The current labels; the first call fills them from the layout's key labels.
    static const Labels &current(const KeyboardLayoutSource &source);
    static void setCurrent(Labels labels);
    // Forgets the labels, so the next read asks the layout again (tests).
    static void reset();

private:
    static std::optional<Labels> &storage();
};

} // namespace fingora
