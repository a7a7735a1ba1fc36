#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/KeyModifiers.h"
#include "platform/ports/RawInputEvent.h"

namespace fingora {

KeyModifiers KeyModifiers::fromEventFlags(std::uint64_t flags)
{
    KeyModifiers m;
    if (flags & EventFlags::shift)
        m.insert(shift);
    if (flags & EventFlags::control)
        m.insert(control);
    if (flags & EventFlags::alternate)
        m.insert(option);
    if (flags & EventFlags::command)
        m.insert(command);
    if (flags & EventFlags::alphaShift)
        m.insert(capsLock);
    return m;
}

ActiveModifiers ActiveModifiers::fromEventFlags(std::uint64_t flags)
{
    ActiveModifiers m;
    if (flags & EventFlags::shift)
        m.insert(shift);
    if (flags & EventFlags::control)
        m.insert(control);
    if (flags & EventFlags::alternate)
        m.insert(option);
    if (flags & EventFlags::command)
        m.insert(command);
    if (flags & EventFlags::secondaryFn)
        m.insert(fn);
    return m;
}

QString ActiveModifiers::description() const
{
    QString out;
    if (contains(control))
        out += QStringLiteral("⌃");
    if (contains(option))
        out += QStringLiteral("⌥");
    if (contains(shift))
        out += QStringLiteral("⇧");
    if (contains(command))
        out += QStringLiteral("⌘");
    if (contains(fn))
        out += QStringLiteral("fn");
    return out;
}

} // namespace fingora
