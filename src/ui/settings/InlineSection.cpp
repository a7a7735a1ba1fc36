#include "ui/settings/InlineSection.h"

#include "model/renderer/SystemColors.h"
#include "model/settings/SettingsScrollTracking.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

InlineSection::InlineSection(RefreshHub &hub, const QString &id, const QString &titleKey,
    SettingsScrollTracking *tracking, QWidget *parent)
    : QWidget(parent)
    , m_id(id)
    , m_titleKey(titleKey)
    , m_tracking(tracking)
{
    setObjectName(id);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    QFont caption = systemFont(10, FontWeight::semibold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    stack->addWidget(new SettingsText(
        hub, [this] { return captionText(); }, caption, qcolor(SystemColors::gray),
        false, this));
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    stack->addLayout(m_body);
    if (m_tracking) {
        QPointer<InlineSection> self(this);
        m_activity = m_tracking->activity(id).isVisible.subscribe([self](const bool &) {
            // Told before the value is stored: look again a turn later.
            QTimer::singleShot(0, self, [self] { notifyPreviewScopeChanged(self); });
        });
    }
}

void InlineSection::addToBody(QWidget *widget)
{
    m_body->addWidget(widget);
}

QString InlineSection::captionText() const
{
    return localized(m_titleKey).toUpper();
}

bool InlineSection::allowsPreviews() const
{
    return !m_tracking || m_tracking->activity(m_id).isVisible();
}

} // namespace fingora
