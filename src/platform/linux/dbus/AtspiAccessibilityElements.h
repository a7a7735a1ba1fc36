#pragma once
// Other applications' accessibility trees through AT-SPI, on the connection and the focus
// table the password-field watch keeps: the focused element from the focus events (or, before
// any event, searched for in the application's shown windows), frames from
// Component.GetExtents, the caret from the Text interface, roles and states, parents, and the
// element under a point (the window there names the process, whose top-level element is asked
// for its deepest child at the point). Every call has its own reply time-out. Lines are not
// numbered by AT-SPI: the insertion point's line is always absent.
//
// The focused element of a process is read again only after a focus change or a window
// activation was seen on the bus, or once the last answer is focusAnswerLife old: the caret
// follow and the room decision ask for it on every key, and without a known focus each answer
// is a search through the tree. Their queues ask at the same moment: one asks the application,
// the other waits for that answer. A process whose whole shown tree answered with no focused
// element is not searched again, however old that answer, until the bus reports a change of
// focus, window activation, state or children (while changes are followed): a window without
// a field would otherwise be walked every second while keys come in.
//
// Changes of focus, caret and active window are followed per process: an event counts only
// when the process that sent it is the one watched, since any client can send on the bus.
// Geometry is converted from device pixels to the toolkit's logical ones.

#include "platform/ports/AccessibilityElements.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

class QDBusMessage;

namespace fingora {

class AtspiAccessibilityFocus;
class X11ScreenScale;

class AtspiAccessibilityElements final : public QObject, public AccessibilityElements {
    Q_OBJECT
public:
    // The process whose window shows at a point (AX, logical); none over the desktop.
    using ProcessAtPoint = std::function<std::optional<std::int64_t>(QPointF)>;

    // `focus` and `scale` must outlive this object.
    AtspiAccessibilityElements(
        AtspiAccessibilityFocus &focus, const X11ScreenScale &scale, ProcessAtPoint processAt);
    ~AtspiAccessibilityElements() override;

    std::optional<AccessibilityElement> focusedElement(
        std::optional<std::int64_t> pid, double timeout) override;
    std::optional<QRectF> frame(const AccessibilityElement &element, double timeout) override;
    std::optional<AccessibilityTextRange> selectedTextRange(
        const AccessibilityElement &element, double timeout) override;
    std::optional<QRectF> boundsForRange(
        const AccessibilityElement &element, AccessibilityTextRange range, double timeout) override;
    std::optional<std::int64_t> insertionPointLineNumber(
        const AccessibilityElement &element, double timeout) override;
    std::optional<std::int64_t> processId(
        const AccessibilityElement &element, double timeout) override;
    QString role(const AccessibilityElement &element, double timeout) override;
    std::optional<bool> editable(const AccessibilityElement &element, double timeout) override;
    bool valueSettable(const AccessibilityElement &element, double timeout) override;
    std::optional<AccessibilityElement> parent(
        const AccessibilityElement &element, double timeout) override;
    std::optional<AccessibilityElement> elementAtPoint(QPointF pointAX, double timeout) override;
    std::optional<Subscription> observeApplication(
        std::int64_t pid, std::function<void()> changed) override;

    // AT-SPI roles and the names the placement uses for them.
    static QString roleName(unsigned atspiRole);

    // How long an answer about a process's focused element stands while no focus change is
    // seen: some applications move the focus without telling.
    static constexpr std::chrono::milliseconds focusAnswerLife {1000};

private slots:
    void onEvent(const QDBusMessage &message);

private:
    struct Observer {
        std::int64_t pid;
        std::function<void()> changed;
    };
    struct FocusAnswer {
        std::optional<AccessibilityElement> element;
        std::uint64_t focusChanges = 0; // the count when the read began
        std::chrono::steady_clock::time_point readAt;
        // The whole shown tree was searched, every part answered, and nothing held the focus.
        bool settled = false;
    };
    std::optional<AccessibilityElement> readFocusedElement(
        std::optional<std::int64_t> pid, int timeoutMs, bool &settled);
    bool listen(QDBusConnection &bus);
    std::optional<QRectF> extentsReply(const QDBusMessage &reply) const;
    std::optional<QString> serviceOf(QDBusConnection &bus, std::int64_t pid, int timeoutMs);
    // The element with the focus in the process's shown windows, searched from the top;
    // `complete` when every part of the shown tree answered.
    std::optional<AccessibilityElement> searchFocused(
        std::int64_t pid, int timeoutMs, bool &complete);
    // Counts what the bus reported that may move a process's focus.
    std::uint64_t changesSeen() const;
    std::optional<std::uint64_t> states(const AccessibilityElement &element, int timeoutMs);

    AtspiAccessibilityFocus &m_focus;
    const X11ScreenScale &m_scale;
    ProcessAtPoint m_processAt;
    std::atomic<bool> m_listening {false}; // set on the main thread
    std::map<int, Observer> m_observers; // main thread
    int m_nextObserver = 1;
    std::mutex m_lock;
    QHash<std::int64_t, QString> m_services; // process -> its application's bus name
    QHash<std::int64_t, FocusAnswer> m_focusAnswers; // process (0: the desktop) -> last answer
    QSet<std::int64_t> m_focusReads; // processes whose focused element is being read now
    std::condition_variable m_focusRead;
    std::atomic<std::uint64_t> m_windowActivations {0};
    std::atomic<std::uint64_t> m_treeChanges {0}; // states and children, any process
};

} // namespace fingora
