#pragma once
// The settings panel's scrolling column: the sections stacked 20 pt apart inside an 18 pt
// margin. It keeps the scroll tracking fed (the sections' frames, the scrolled distance, the
// visible height) and scrolls to a section's top (a sidebar tap, animated over 0.25 s) or puts
// an anchor's 22 % line on the 22 % line of the visible part (a deep link, at once).

#include "ui/kit/Animator.h"

#include <QScrollArea>

class QVBoxLayout;

namespace fingora {

class AnchorRegistry;
class InlineSection;
class SettingsScrollTracking;

class SettingsColumn : public QScrollArea {
public:
    static constexpr double spacing = 20;
    static constexpr double margin = 18;
    static constexpr double tapScrollDuration = 0.25;
    static constexpr double deepLinkLine = 0.22;

    SettingsColumn(SettingsScrollTracking &tracking, AnchorRegistry &anchors, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    void addElement(QWidget *element);
    // Adds a section: registered as its own anchor and measured for the tracking.
    void addSection(InlineSection *section);

    // The scroll position that puts the top of the view `id` at the top; none for an unknown id.
    std::optional<int> topPosition(const QString &id) const;
    std::optional<int> deepLinkPosition(const QString &id) const;
    void scrollToTop(const QString &id, bool animated);
    void scrollToAnchor(const QString &id);
    int scrollPosition() const;
    void setScrollPosition(int position);
    // Measures now (otherwise a turn after every layout change).
    void measure();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void scheduleMeasure();

    SettingsScrollTracking &m_tracking;
    AnchorRegistry &m_anchors;
    QWidget *m_content;
    QVBoxLayout *m_stack;
    QList<InlineSection *> m_sections;
    Animator m_scroll;
    bool m_measurePending = false;
};

} // namespace fingora
