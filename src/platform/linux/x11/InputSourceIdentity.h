#pragma once
// Identifiers for the desktop's keyboard input sources: XKB layouts and the engines of the
// IBus and Fcitx5 input-method frameworks. An engine of a known family gets the family's name
// in its identifier ("korean" for Hangul engines, "kotoeri" for Japanese ones, "kanatyping" for
// direct kana layouts, "zhuyin", "cangjie", "pinyin" and "scim" for Chinese ones), which is
// what the key model classifies sources by.

#include <QString>

#include <optional>
#include <utility>

namespace fingora::InputSourceIdentity {

// An XKB layout by its short name and variant as the rules names give them ("de",
// "nodeadkeys"): "xkb.keylayout.de.nodeadkeys".
QString forLayout(const QString &layout, const QString &variant);

// The layout and variant an engine merely selects (IBus "xkb:de:nodeadkeys:ger", Fcitx5
// "keyboard-de-nodeadkeys"); none for a real input method.
std::optional<std::pair<QString, QString>> layoutOfEngine(
    const QString &framework, const QString &engine);

// An input-method engine of a framework ("ibus", "fcitx5"):
// "ibus.inputmethod.korean.hangul".
QString forEngine(const QString &framework, const QString &engine);

} // namespace fingora::InputSourceIdentity
