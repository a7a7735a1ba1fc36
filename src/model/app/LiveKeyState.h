#pragma once
// What changes with every keystroke, kept apart from the settings: the lit key, the modifiers
// and modifier keys held, the typing-bar text and the drag flag. Data only; its writers are the
// key router, the listener's reports and the typing-bar editing.

#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/KeyEvent.h"
#include "runtime/Published.h"

#include <QSet>
#include <QString>

#include <optional>

namespace fingora {

class LiveKeyState {
public:
    LiveKeyState() = default;
    LiveKeyState(const LiveKeyState &) = delete;
    LiveKeyState &operator=(const LiveKeyState &) = delete;

    // Fires before any property below is assigned; views redraw on it.
    Signal<> objectWillChange;

    Published<bool> showFeedback{false, &objectWillChange};
    Published<std::optional<KeyEvent>> lastKeyEvent{std::nullopt, &objectWillChange};
    Published<ActiveModifiers> activeModifiers{ActiveModifiers{}, &objectWillChange};
    Published<QSet<QString>> heldModifierKeys{QSet<QString>{}, &objectWillChange};
    Published<QString> typedText{QString{}, &objectWillChange};
    Published<bool> isDragging{false, &objectWillChange};
};

} // namespace fingora
