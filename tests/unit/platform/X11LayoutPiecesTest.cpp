// The pure parts of the X11 layout backend: the evdev key-code table, source identifiers and how
// the key model classifies them, dead-key labels, the layout type from the rules names and
// IBus's address file.

#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/LayoutHotkeys.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/linux/dbus/InputMethodBus.h"
#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/linux/x11/DeadKeyLabel.h"
#include "platform/linux/x11/InputSourceIdentity.h"
#include "platform/linux/x11/XkbKeyboardLayoutSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

using namespace fingora;

namespace {

TEST(EvdevKeyCodes, PositionsOfTheCharacterKeys)
{
    const struct {
        int evdev;
        std::uint16_t mac;
    } pairs[] = {
        {KEY_A, 0},
        {KEY_Z, 6},
        {KEY_Q, 12},
        {KEY_Y, 16},
        {KEY_1, 18},
        {KEY_6, 22},
        {KEY_5, 23},
        {KEY_MINUS, 27},
        {KEY_EQUAL, 24},
        {KEY_LEFTBRACE, 33},
        {KEY_RIGHTBRACE, 30},
        {KEY_SEMICOLON, 41},
        {KEY_APOSTROPHE, 39},
        {KEY_BACKSLASH, 42},
        {KEY_COMMA, 43},
        {KEY_DOT, 47},
        {KEY_SLASH, 44},
        {KEY_102ND, 50},
        {KEY_GRAVE, 10},
        {KEY_YEN, 93},
        {KEY_RO, 94},
        {KEY_SPACE, 49},
        {KEY_LEFTMETA, 55},
        {KEY_RIGHTMETA, 54},
        {KEY_LEFTALT, 58},
        {KEY_RIGHTALT, 61},
        {KEY_LEFTCTRL, 59},
        {KEY_CAPSLOCK, 57},
        {KEY_F1, 122},
        {KEY_F12, 111},
        {KEY_LEFT, 123},
        {KEY_UP, 126},
    };
    for (const auto &p : pairs) {
        EXPECT_EQ(EvdevKeyCodes::macKeyCode(p.evdev), p.mac) << p.evdev;
        EXPECT_EQ(EvdevKeyCodes::evdevCode(p.mac), p.evdev) << p.mac;
    }
    EXPECT_EQ(EvdevKeyCodes::macKeyCode(KEY_POWER), std::nullopt);
    EXPECT_EQ(EvdevKeyCodes::evdevCode(63), std::nullopt); // fn has no PC key
}

TEST(EvdevKeyCodes, TheKeyLeftOfOneMovesWithTheForm)
{
    EXPECT_EQ(EvdevKeyCodes::macKeyCode(KEY_GRAVE, true), 50);
    EXPECT_EQ(EvdevKeyCodes::evdevCode(50, true), KEY_GRAVE);
    EXPECT_EQ(EvdevKeyCodes::evdevCode(10, true), std::nullopt);
    EXPECT_EQ(EvdevKeyCodes::macKeyCode(KEY_GRAVE, false), 10);
}

TEST(EvdevKeyCodes, EveryPositionNameHasOneKeyBothWays)
{
    for (const auto &[code, name] : KeyEvent::physicalKeysInRowOrder()) {
        const auto evdev = EvdevKeyCodes::evdevCode(code);
        ASSERT_TRUE(evdev) << name.toStdString();
        EXPECT_EQ(EvdevKeyCodes::macKeyCode(*evdev), code) << name.toStdString();
    }
}

struct EngineCase {
    const char *framework;
    const char *engine;
    const char *identifier;
    std::optional<InputScript> script;
    std::optional<CJKLatinFlavor> flavor;
    bool isCJK;
};

TEST(InputSourceIdentity, EnginesAreClassifiedByTheirFamily)
{
    const auto none = std::nullopt;
    const EngineCase cases[] = {
        {"ibus", "hangul", "ibus.inputmethod.korean.hangul", InputScript::hangul, none, true},
        {"fcitx5", "hangul", "fcitx5.inputmethod.korean.hangul", InputScript::hangul, none, true},
        {"ibus", "mozc-jp", "ibus.inputmethod.kotoeri.romajityping.mozc-jp", none,
            CJKLatinFlavor::romaji, true},
        {"ibus", "anthy", "ibus.inputmethod.kotoeri.romajityping.anthy", none,
            CJKLatinFlavor::romaji, true},
        {"ibus", "chewing", "ibus.inputmethod.tcim.zhuyin.chewing", InputScript::zhuyin, none,
            true},
        {"fcitx5", "zhuyin", "fcitx5.inputmethod.tcim.zhuyin.zhuyin", InputScript::zhuyin, none,
            true},
        {"ibus", "table:cangjie5", "ibus.inputmethod.tcim.cangjie.table:cangjie5", none, none,
            true},
        {"ibus", "libpinyin", "ibus.inputmethod.scim.pinyin.libpinyin", none,
            CJKLatinFlavor::pinyin, true},
        {"fcitx5", "shuangpin", "fcitx5.inputmethod.scim.pinyin.shuangpin", none,
            CJKLatinFlavor::pinyin, true},
        {"ibus", "rime", "ibus.inputmethod.scim.rime.rime", none, CJKLatinFlavor::pinyin, true},
        {"ibus", "table:wubi-jidian86", "ibus.inputmethod.scim.wubi.table:wubi-jidian86", none,
            CJKLatinFlavor::pinyin, true},
        {"ibus", "m17n:hi:itrans", "ibus.inputmethod.m17n:hi:itrans", none, none, false},
        {"ibus", "table:zhengma", "ibus.inputmethod.scim.table.table:zhengma", none,
            CJKLatinFlavor::pinyin, true},
        {"fcitx5", "wbx", "fcitx5.inputmethod.scim.table.wbx", none, CJKLatinFlavor::pinyin,
            true},
        {"ibus", "table:latex", "ibus.inputmethod.table:latex", none, none, false},
        {"ibus", "table:ipa-x-sampa", "ibus.inputmethod.table:ipa-x-sampa", none, none, false},
        {"ibus", "xkb:de:nodeadkeys:ger", "xkb.keylayout.de.nodeadkeys", none, none, false},
        {"fcitx5", "keyboard-us", "xkb.keylayout.us", none, none, false},
        {"fcitx5", "keyboard-jp-kana", "xkb.inputmethod.kanatyping.jp.kana", InputScript::kana,
            none, true},
    };
    for (const EngineCase &c : cases) {
        const QString id = InputSourceIdentity::forEngine(
            QString::fromUtf8(c.framework), QString::fromUtf8(c.engine));
        EXPECT_EQ(id, QString::fromUtf8(c.identifier)) << c.engine;
        FakeKeyboardLayoutSource layout;
        layout.setInputSource(id);
        EXPECT_EQ(LayoutHotkeys::currentInputScript(layout), c.script) << c.engine;
        EXPECT_EQ(LayoutHotkeys::currentCJKLatinFlavor(layout), c.flavor) << c.engine;
        EXPECT_EQ(LayoutHotkeys::currentSourceIsCJK(layout), c.isCJK) << c.engine;
    }
}

TEST(InputSourceIdentity, LayoutsAndTheEnginesThatOnlySelectThem)
{
    EXPECT_EQ(InputSourceIdentity::forLayout(QStringLiteral("no"), {}),
        QStringLiteral("xkb.keylayout.no"));
    EXPECT_EQ(InputSourceIdentity::forLayout(QStringLiteral("de"), QStringLiteral("nodeadkeys")),
        QStringLiteral("xkb.keylayout.de.nodeadkeys"));
    EXPECT_EQ(
        InputSourceIdentity::layoutOfEngine(QStringLiteral("ibus"), QStringLiteral("xkb:us::eng")),
        std::pair(QStringLiteral("us"), QString()));
    EXPECT_EQ(InputSourceIdentity::layoutOfEngine(
                  QStringLiteral("fcitx5"), QStringLiteral("keyboard-de-neo")),
        std::pair(QStringLiteral("de"), QStringLiteral("neo")));
    EXPECT_EQ(InputSourceIdentity::layoutOfEngine(QStringLiteral("ibus"), QStringLiteral("hangul")),
        std::nullopt);
    // The names are the frameworks' own: a Fcitx5 name means nothing to IBus.
    EXPECT_EQ(
        InputSourceIdentity::layoutOfEngine(QStringLiteral("ibus"), QStringLiteral("keyboard-us")),
        std::nullopt);
}

TEST(DeadKeyLabel, AccentsStandForTheirDeadKeys)
{
    EXPECT_EQ(deadKeyLabel(XKB_KEY_dead_acute), QStringLiteral("´"));
    EXPECT_EQ(deadKeyLabel(XKB_KEY_dead_grave), QStringLiteral("`"));
    EXPECT_EQ(deadKeyLabel(XKB_KEY_dead_diaeresis), QStringLiteral("¨"));
    EXPECT_EQ(deadKeyLabel(XKB_KEY_dead_circumflex), QStringLiteral("^"));
    EXPECT_EQ(deadKeyLabel(XKB_KEY_dead_belowdot), QStringLiteral("◌̣"));
    EXPECT_EQ(deadKeyLabel(XKB_KEY_a), std::nullopt);
    EXPECT_EQ(deadKeyLabel(XKB_KEY_acute), std::nullopt);
}

TEST(XkbKeyboardLayoutSource, LayoutTypeFromTheRulesNames)
{
    const struct {
        const char *model;
        const char *layout;
        const char *type;
    } cases[] = {
        {"pc104", "us", "ANSI"},
        {"pc101", "us", "ANSI"},
        {"pc105", "us", "ISO "},
        {"pc105", "no", "ISO "},
        {"jp106", "us", "JIS "},
        {"pc105", "jp", "JIS "},
        {"pc105", "jp,us", "JIS "},
        {"pc105", "us,jp", "ISO "},
        {"", "", "ISO "},
        {"macintosh", "de", "ISO "},
    };
    for (const auto &c : cases) {
        XkbKeyboardLayoutSource::RulesNames rules;
        rules.model = QString::fromLatin1(c.model);
        rules.layout = QString::fromLatin1(c.layout);
        EXPECT_EQ(XkbKeyboardLayoutSource::layoutTypeForRules(rules), QString::fromLatin1(c.type))
            << c.model << " " << c.layout;
    }
}

TEST(InputMethodBus, IBusAddressFileOfTheDisplay)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    ASSERT_TRUE(QDir().mkpath(config.path() + QStringLiteral("/ibus/bus")));
    const auto write = [&](const QString &name, const QByteArray &contents) {
        QFile f(config.path() + QStringLiteral("/ibus/bus/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    };
    write(QStringLiteral("abc-unix-0"),
        "# This file is created by ibus-daemon, please do not modify it.\n"
        "IBUS_ADDRESS=unix:path=/tmp/ibus/dbus-1\nIBUS_DAEMON_PID=42\n");
    write(QStringLiteral("abc-host-3"), "IBUS_ADDRESS=unix:path=/tmp/other\n");

    const QString dir = config.path();
    EXPECT_EQ(InputMethodBus::ibusAddressFromFile(dir, QStringLiteral("abc"), QStringLiteral(":0")),
        QStringLiteral("unix:path=/tmp/ibus/dbus-1"));
    EXPECT_EQ(
        InputMethodBus::ibusAddressFromFile(dir, QStringLiteral("abc"), QStringLiteral(":0.1")),
        QStringLiteral("unix:path=/tmp/ibus/dbus-1"));
    EXPECT_EQ(
        InputMethodBus::ibusAddressFromFile(dir, QStringLiteral("abc"), QStringLiteral("host:3")),
        QStringLiteral("unix:path=/tmp/other"));
    EXPECT_EQ(InputMethodBus::ibusAddressFromFile(dir, QStringLiteral("abc"), QStringLiteral(":1")),
        QString());
    EXPECT_EQ(InputMethodBus::ibusAddressFromFile(dir, QString(), QStringLiteral(":0")), QString());
    EXPECT_EQ(
        InputMethodBus::ibusAddressFromFile(dir, QStringLiteral("abc"), QString()), QString());
}

TEST(InputMethodBus, AnIBusAddressThatIsNoFileIsNotWaitedOn)
{
    // Another program put a FIFO where the address file goes: reading it must not wait for a
    // writer that never comes.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    ASSERT_TRUE(QDir().mkpath(config.path() + QStringLiteral("/ibus/bus")));
    const QByteArray fifo = QFile::encodeName(config.path() + QStringLiteral("/ibus/bus/abc-unix-7"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    auto read = std::async(std::launch::async, [&] {
        return InputMethodBus::ibusAddressFromFile(
            config.path(), QStringLiteral("abc"), QStringLiteral(":7"));
    });
    const bool answered = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // Let the stuck read go, so the test can end.
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(read.get(), QString());
}

} // namespace
