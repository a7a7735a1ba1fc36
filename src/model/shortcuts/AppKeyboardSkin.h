#pragma once
// The app-tinted keyboard look of the front application. Two skins are equal when they belong to
// the same profile and carry the very same icon (or none): a skin's colours are fixed by its
// profile, so comparing them would only cost time on every key.

#include "model/renderer/Color.h"

#include <QImage>
#include <QString>

#include <memory>

namespace fingora {

struct AppKeyboardSkin {
    QString profileId;
    Color panel;
    Color key;
    Color accent;
    Color label;
    std::shared_ptr<const QImage> icon;

    bool operator==(const AppKeyboardSkin &o) const
    {
        return profileId == o.profileId && icon == o.icon;
    }
};

} // namespace fingora
