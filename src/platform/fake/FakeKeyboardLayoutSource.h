#pragma once
// A scripted keyboard layout: tests set what each key types per level, the sources and the
// layout type, and send change notices by hand.

#include "platform/ports/KeyboardLayoutSource.h"
#include "runtime/Signal.h"

#include <QHash>

#include <array>
#include <utility>

namespace fingora {

class FakeKeyboardLayoutSource : public KeyboardLayoutSource {
public:
    // What one key types at the four levels; an empty string types nothing.
    struct Outputs {
        QString plain;
        QString shift;
        QString option;
        QString shiftOption;
    };

    bool hasLayoutData() const override { return m_hasLayoutData; }
    std::optional<QString> translate(std::uint16_t keyCode, KeyLevel level) const override
    {
        ++m_translations;
        const auto it = m_outputs.constFind(keyCode);
        if (it == m_outputs.constEnd())
            return std::nullopt;
        const QString &text = (*it)[static_cast<std::size_t>(level)];
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    std::optional<InputSource> currentKeyboardLayout() const override { return m_layout; }
    std::optional<InputSource> currentInputSource() const override { return m_inputSource; }
    std::vector<InputSource> enabledInputSources() const override { return m_enabled; }
    QString keyboardLayoutType() const override { return m_layoutType; }
    Subscription onChange(std::function<void()> handler) override
    {
        return m_changed.connect(std::move(handler));
    }

    void setHasLayoutData(bool has) { m_hasLayoutData = has; }
    void setOutputs(std::uint16_t keyCode, Outputs outputs)
    {
        m_outputs.insert(keyCode,
            {std::move(outputs.plain), std::move(outputs.shift), std::move(outputs.option),
                std::move(outputs.shiftOption)});
    }
    void setOutput(std::uint16_t keyCode, KeyLevel level, QString text)
    {
        m_outputs[keyCode][static_cast<std::size_t>(level)] = std::move(text);
    }
    void clearOutputs() { m_outputs.clear(); }
    void setKeyboardLayout(std::optional<InputSource> layout) { m_layout = std::move(layout); }
    void setInputSource(std::optional<InputSource> source) { m_inputSource = std::move(source); }
    // A selected source with this identifier (and input mode), named after it.
    void setInputSource(const QString &identifier, const QString &inputMode = {})
    {
        m_inputSource = InputSource {identifier, inputMode, identifier, true};
    }
    void setEnabledInputSources(std::vector<InputSource> sources)
    {
        m_enabled = std::move(sources);
    }
    void setKeyboardLayoutType(QString type) { m_layoutType = std::move(type); }
    void sendChange() { m_changed.send(); }

    // How many translations were asked for, so tests can tell a cached answer from a fresh one.
    int translationCount() const { return m_translations; }

private:
    bool m_hasLayoutData = true;
    QHash<std::uint16_t, std::array<QString, 4>> m_outputs;
    std::optional<InputSource> m_layout;
    std::optional<InputSource> m_inputSource;
    std::vector<InputSource> m_enabled;
    QString m_layoutType = QStringLiteral("ISO ");
    Signal<> m_changed;
    mutable int m_translations = 0;
};

} // namespace fingora
