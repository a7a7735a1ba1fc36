#pragma once
// A text of the settings window: a label whose text comes from a function (usually a text
// key's translation), taken again at every refresh of the panel and at a language change, in
// one font and colour, on one line or wrapped onto as many as it needs.

#include <QLabel>

#include <functional>

namespace fingora {

class RefreshHub;

class SettingsText : public QLabel {
public:
    SettingsText(RefreshHub &hub, std::function<QString()> text, const QFont &font,
        const QColor &color, bool wraps = false, QWidget *parent = nullptr);
    // The translation of `key`.
    static SettingsText *key(RefreshHub &hub, const QString &key, const QFont &font,
        const QColor &color, bool wraps = false, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    // Takes the text again; relays out only when it changed.
    void refreshText();

protected:
    void changeEvent(QEvent *event) override;

private:
    std::function<QString()> m_text;
};

} // namespace fingora
