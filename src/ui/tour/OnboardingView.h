#pragma once
// The tour window's content: the header (where the user is, and two ways out), the page in a
// scrolling column under its title, and the footer with back, the answer hint and the forward
// button, on the tour's paper whatever the desktop's theme. The logic lives in TourFrame.

#include "ui/tour/TourFrame.h"

#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace fingora {

class DesktopSession;

class OnboardingView : public QWidget {
public:
    struct Services {
        TourFrame::Services frame;
        // Shows the running program in the desktop's file manager; none: the permissions page's
        // button for it does nothing.
        DesktopSession *session = nullptr;
        // Where the running program lies, for the help text.
        QString applicationPath;
    };

    explicit OnboardingView(Services services, QWidget *parent = nullptr);
    ~OnboardingView() override;

    TourFrame &frame() { return *m_frame; }
    // The page body on show.
    QWidget *pageBody() const { return m_body; }
    QScrollArea *scrollArea() const { return m_scroll; }

    QSize sizeHint() const override { return {940, 760}; }
    QSize minimumSizeHint() const override { return {640, 540}; }
    // Below this height (a netbook's or a small laptop's screen) the header and footer bands
    // and the title take less room, and the page fits itself to the room left.
    static constexpr int compactBelow = 700;
    bool isCompact() const { return m_compact; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Header;
    class Footer;

    void scheduleSync();
    void sync();
    void rebuildPage();
    QWidget *makePage(OnboardingJourney::Page page);
    void setCompact(bool compact);
    void scheduleFit();
    void fitPage();

    Services m_services;
    std::unique_ptr<TourFrame> m_frame;
    Header *m_header = nullptr;
    Footer *m_footer = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_body = nullptr;
    std::optional<OnboardingJourney::Page> m_bodyPage;
    bool m_syncPending = false;
    bool m_compact = false;
    bool m_compactSet = false;
    SubscriptionBag m_watch;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
