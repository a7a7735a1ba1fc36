#include "model/hands/HandsAndCoachSettings.h"

#include "platform/ports/SettingsStore.h"

namespace fingora {

HandsAndCoachSettings::HandsAndCoachSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

HandsAndCoachSettings::~HandsAndCoachSettings() = default;

void HandsAndCoachSettings::readActiveColorMode(SettingsIO &io)
{
    if (io.present(handActiveColorMode.key())) {
        const qint64 code = io.integer(handActiveColorMode.key());
        handActiveColorMode = code == 0 ? ActiveFingerColorMode::off
            : code == 2                 ? ActiveFingerColorMode::custom
                                        : ActiveFingerColorMode::finger;
    } else {
        handActiveColorMode = handActiveMatchFinger() ? ActiveFingerColorMode::finger
                                                      : ActiveFingerColorMode::custom;
    }
}

void HandsAndCoachSettings::writeActiveColorMode(SettingsIO &io)
{
    io.store().setInteger(
        handActiveColorMode.key(), ActiveFingerColorModes::rawValue(handActiveColorMode()));
}

void HandsAndCoachSettings::readLetterOptions(SettingsIO &io)
{
    showLetterOnFingertip.load(io);
    handSeeThroughLetters.load(io);
    showPressedKeyOnTop.load(io);
}

} // namespace fingora
