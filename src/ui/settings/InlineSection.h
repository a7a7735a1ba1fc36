#pragma once
// One section of the settings column: its caption (the title in capitals, small and grey)
// above its body. It is the scroll target of its id, and the scope of its previews: with the
// column's tracking they may animate only while the section lies near the visible part.

#include "runtime/Subscription.h"
#include "ui/settings/PreviewScope.h"

#include <QWidget>

class QVBoxLayout;

namespace fingora {

class RefreshHub;
class SettingsScrollTracking;

class InlineSection : public QWidget, public PreviewScope {
public:
    // `tracking` may be null (outside the settings column: previews always allowed).
    InlineSection(RefreshHub &hub, const QString &id, const QString &titleKey,
        SettingsScrollTracking *tracking, QWidget *parent = nullptr);

    const QString &id() const { return m_id; }
    QVBoxLayout *body() const { return m_body; }
    void addToBody(QWidget *widget);
    // The caption as drawn: the translated title in capitals.
    QString captionText() const;

    bool allowsPreviews() const override;

private:
    QString m_id;
    QString m_titleKey;
    SettingsScrollTracking *m_tracking;
    QVBoxLayout *m_body;
    Subscription m_activity;
};

} // namespace fingora
