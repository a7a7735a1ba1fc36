#include "support/renderer/RendererFixtures.h"

namespace fingora::test {

KeyEvent press(std::uint16_t keyCode, const QString &characters, KeyModifiers modifiers)
{
    return KeyEvent::make(keyCode, characters, modifiers, Date::fromSecondsSince1970(1767225600.0));
}

DisplayModeInput inputAfter(const KeyEvent &event, DisplaySettings settings)
{
    DisplayModeInput input {std::move(settings), {}};
    input.live.showFeedback = true;
    input.live.lastKeyEvent = event;
    return input;
}

} // namespace fingora::test
