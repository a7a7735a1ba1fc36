#pragma once
// The settings panel's sidebar: one row per section (symbol and title), the active one on the
// accent colour, and the version status at the bottom. A tap makes the row active at once and
// asks the column to scroll that section to the top.

#include "runtime/Subscription.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>

namespace fingora {

class RefreshHub;
class SettingsNav;
class UpdateStatus;

class SidebarRow : public QAbstractButton {
public:
    SidebarRow(const QString &sectionId, const QString &symbol, std::function<bool()> isActive,
        QWidget *parent = nullptr);
    const QString &sectionId() const { return m_id; }
    bool isActive() const { return m_isActive(); }
    // The title's font size after shrinking to fit (12 pt, down to 80 %).
    double fittedTitleSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF titleBox() const;

    QString m_id;
    QString m_symbol;
    std::function<bool()> m_isActive;
};

class SectionSidebar : public QWidget {
public:
    static constexpr int sidebarWidth = 188;

    // `status` may be null (no version line). `scrollTo` scrolls the column to a section.
    SectionSidebar(SettingsNav &nav, UpdateStatus *status, std::function<void(const QString &)> scrollTo,
        QWidget *parent = nullptr);

    SidebarRow *row(const QString &sectionId) const;
    void tap(const QString &sectionId);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsNav &m_nav;
    std::function<void(const QString &)> m_scrollTo;
    QList<SidebarRow *> m_rows;
    Subscription m_active;
};

} // namespace fingora
