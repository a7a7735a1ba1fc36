// Prints, as JSON, what the layout port sees on the current X display: what every key types at
// the four levels, the selected source, its script and Latin flavour, the enabled sources and
// the keyboard form. With --watch it stays running and prints one line per change notice (the
// first line, numbered 0, is the state at start).
//
//   layout_probe [--watch] [--settle-ms N]

#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/LayoutHotkeys.h"
#include "platform/linux/x11/XkbKeyboardLayoutSource.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace fingora;

namespace {

QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue sourceJson(const std::optional<InputSource> &source)
{
    if (!source)
        return QJsonValue::Null;
    return QJsonObject {{"identifier", source->identifier}, {"name", source->localizedName},
        {"inputMode", source->inputModeIdentifier}, {"selectable", source->isSelectCapable}};
}

QJsonValue scriptJson(std::optional<InputScript> script)
{
    if (!script)
        return QJsonValue::Null;
    switch (*script) {
    case InputScript::hangul:
        return QStringLiteral("hangul");
    case InputScript::kana:
        return QStringLiteral("kana");
    case InputScript::zhuyin:
        return QStringLiteral("zhuyin");
    }
    return QJsonValue::Null;
}

QJsonValue flavorJson(std::optional<CJKLatinFlavor> flavor)
{
    if (!flavor)
        return QJsonValue::Null;
    return *flavor == CJKLatinFlavor::romaji ? QStringLiteral("romaji") : QStringLiteral("pinyin");
}

QJsonObject snapshot(const XkbKeyboardLayoutSource &source)
{
    QJsonObject keys;
    for (int code = 0; code < 128; ++code) {
        const auto keyCode = static_cast<std::uint16_t>(code);
        const auto plain = source.translate(keyCode, KeyLevel::plain);
        const auto shift = source.translate(keyCode, KeyLevel::shift);
        const auto option = source.translate(keyCode, KeyLevel::option);
        const auto shiftOption = source.translate(keyCode, KeyLevel::shiftOption);
        if (!plain && !shift && !option && !shiftOption)
            continue;
        QJsonObject key {{"plain", orNull(plain)}, {"shift", orNull(shift)},
            {"option", orNull(option)}, {"shiftOption", orNull(shiftOption)}};
        if (const auto name = KeyEvent::physicalName(keyCode))
            key.insert("name", *name);
        keys.insert(QString::number(code), key);
    }

    QJsonArray enabled;
    for (const InputSource &s : source.enabledInputSources())
        enabled.append(sourceJson(s));

    const auto &rules = source.rulesNames();
    return QJsonObject {
        {"display", qEnvironmentVariable("DISPLAY")},
        {"connected", source.isConnected()},
        {"rules",
            QJsonObject {{"rules", rules.rules}, {"model", rules.model}, {"layout", rules.layout},
                {"variant", rules.variant}, {"options", rules.options}}},
        {"group", source.group()},
        {"layout", sourceJson(source.currentKeyboardLayout())},
        {"source", sourceJson(source.currentInputSource())},
        {"enabledSources", enabled},
        {"multipleSources", LayoutHotkeys::hasMultipleInputSources(source)},
        {"script", scriptJson(LayoutHotkeys::currentInputScript(source))},
        {"flavor", flavorJson(LayoutHotkeys::currentCJKLatinFlavor(source))},
        {"isCJK", LayoutHotkeys::currentSourceIsCJK(source)},
        {"layoutType", source.keyboardLayoutType()},
        {"form", KeyboardForms::caseName(KeyboardForms::refreshDetected(source))},
        {"keys", keys},
    };
}

void print(const QJsonObject &object, QJsonDocument::JsonFormat format)
{
    const QByteArray text = QJsonDocument(object).toJson(format);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    if (!text.endsWith('\n'))
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints what the keyboard layout port sees on the X display."));
    parser.addHelpOption();
    const QCommandLineOption watch(
        QStringLiteral("watch"), QStringLiteral("Keep running; one JSON line per change notice."));
    const QCommandLineOption settle(QStringLiteral("settle-ms"),
        QStringLiteral("How long to wait for the input-method buses."), QStringLiteral("ms"),
        QStringLiteral("1000"));
    parser.addOption(watch);
    parser.addOption(settle);
    parser.process(app);

    XkbKeyboardLayoutSource source;
    if (!source.isConnected())
        std::fprintf(stderr, "layout_probe: cannot read the X display's keyboard\n");

    // The input-method frameworks answer asynchronously.
    QElapsedTimer waited;
    waited.start();
    const int settleMs = parser.value(settle).toInt();
    while (!source.isSettled() && waited.elapsed() < settleMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    if (!parser.isSet(watch)) {
        print(snapshot(source), QJsonDocument::Indented);
        return source.isConnected() ? 0 : 1;
    }

    int changes = 0;
    QJsonObject first = snapshot(source);
    first.insert("change", 0);
    print(first, QJsonDocument::Compact);
    const Subscription subscription = source.onChange([&] {
        QJsonObject line = snapshot(source);
        line.insert("change", ++changes);
        print(line, QJsonDocument::Compact);
    });
    return app.exec();
}
