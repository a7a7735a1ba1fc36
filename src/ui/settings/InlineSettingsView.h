#pragma once
// The settings panel's root view: a dark rounded panel with the header, the section sidebar
// and the scrolling column of every section in its fixed order. It keeps no settings of its
// own; its navigation (active section, scroll-spy, deep links) lives in the `SettingsNav` it is
// given. Previews animate only while the panel is shown (and then only near the visible part).

#include "runtime/Subscription.h"
#include "ui/settings/PreviewScope.h"

#include <QWidget>

namespace fingora {

class AnchorRegistry;
class SectionSidebar;
class SettingsColumn;
class SettingsHeader;
class SettingsNav;
struct SettingsContext;

class InlineSettingsView : public QWidget, public PreviewScope {
public:
    static constexpr double cornerRadius = 18;

    // `context` and `nav` must outlive the view.
    InlineSettingsView(SettingsContext &context, SettingsNav &nav, QWidget *parent = nullptr);
    ~InlineSettingsView() override;

    SettingsHeader *header() const { return m_header; }
    SectionSidebar *sidebar() const { return m_sidebar; }
    SettingsColumn *column() const { return m_column; }

    // The column came on screen: the spy is wired and a pending deep link followed.
    void columnShown();
    // Follows the pending deep link, if any (one turn later).
    void followPendingLink();

    bool allowsPreviews() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SettingsContext &m_context;
    SettingsNav &m_nav;
    SettingsHeader *m_header;
    SectionSidebar *m_sidebar;
    SettingsColumn *m_column;
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
