#include "ui/settings/SettingsText.h"

#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"

#include <QEvent>

namespace fingora {

SettingsText::SettingsText(RefreshHub &hub, std::function<QString()> text, const QFont &font,
    const QColor &color, bool wraps, QWidget *parent)
    : QLabel(parent)
    , m_text(std::move(text))
{
    setFont(font);
    setColor(color);
    setWordWrap(wraps);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (wraps)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    refreshText();
    hub.watch(this, [this] { refreshText(); });
}

SettingsText *SettingsText::key(RefreshHub &hub, const QString &key, const QFont &font,
    const QColor &color, bool wraps, QWidget *parent)
{
    return new SettingsText(
        hub, [key] { return SettingsStyle::localized(key); }, font, color, wraps, parent);
}

void SettingsText::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void SettingsText::refreshText()
{
    const QString now = m_text ? m_text() : QString();
    if (now != text())
        setText(now);
}

void SettingsText::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshText();
    QLabel::changeEvent(event);
}

} // namespace fingora
