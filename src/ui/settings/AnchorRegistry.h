#pragma once
// The views of the settings column that deep links can reach, by anchor id: every section
// under its own id, and the places inside sections under their "anchor:" ids.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace fingora {

class AnchorRegistry {
public:
    void add(const QString &id, QWidget *view) { m_views.insert(id, view); }
    // The view, or null when no living view carries the id.
    QWidget *find(const QString &id) const { return m_views.value(id); }
    QList<QString> ids() const { return m_views.keys(); }

private:
    QHash<QString, QPointer<QWidget>> m_views;
};

} // namespace fingora
