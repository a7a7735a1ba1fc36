#pragma once
// Accessibility trees as a test builds them: elements with a process, role, frame, editable
// flag, selection, caret bounds and line, linked to their parents; the focused element of each
// process and of the desktop; the element under a point; reported changes. Reads may run on any
// thread. A test can hold every read until it lets go (an application that stops answering) and
// can make each read cost time on a clock of its own (an application that answers slowly).

#include "platform/ports/AccessibilityElements.h"

#include <QHash>
#include <QStringList>

#include <condition_variable>
#include <map>
#include <mutex>

namespace fingora {

class FakeAccessibilityElements : public AccessibilityElements {
public:
    struct Node {
        std::int64_t pid = 0;
        QString role;
        std::optional<QRectF> frame;
        std::optional<bool> editable;
        bool valueSettable = false;
        std::optional<AccessibilityTextRange> selection;
        // Bounds of the character after the insertion point, and of the empty range at it.
        std::optional<QRectF> characterBounds;
        std::optional<QRectF> insertionBounds;
        std::optional<std::int64_t> line;
        std::optional<AccessibilityElement> parent;
    };

    // Adds an element; it is served by its process.
    AccessibilityElement add(const Node &node)
    {
        std::lock_guard lock(m_mutex);
        const AccessibilityElement e {
            QStringLiteral(":fake.%1").arg(node.pid), QStringLiteral("/element/%1").arg(++m_next)};
        m_nodes.insert(key(e), node);
        return e;
    }
    // Changes an element in place.
    void update(const AccessibilityElement &e, const std::function<void(Node &)> &change)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_nodes.find(key(e));
        if (it != m_nodes.end())
            change(*it);
    }
    void remove(const AccessibilityElement &e)
    {
        std::lock_guard lock(m_mutex);
        m_nodes.remove(key(e));
    }
    // The element focused inside `pid` (none: nothing focused there).
    void setFocused(std::int64_t pid, std::optional<AccessibilityElement> e)
    {
        std::lock_guard lock(m_mutex);
        if (e)
            m_focused[pid] = *e;
        else
            m_focused.erase(pid);
    }
    // The element focused on the whole desktop.
    void setSystemFocused(std::optional<AccessibilityElement> e)
    {
        std::lock_guard lock(m_mutex);
        m_systemFocused = e;
    }
    // What the element at a point is; unset: the deepest element whose frame holds the point.
    void setHitTest(std::function<std::optional<AccessibilityElement>(QPointF)> hit)
    {
        std::lock_guard lock(m_mutex);
        m_hitTest = std::move(hit);
    }
    void setReachable(bool reachable)
    {
        std::lock_guard lock(m_mutex);
        m_reachable = reachable;
    }

    // Process `pid` reports a change: its observers hear of it (main thread).
    void report(std::int64_t pid)
    {
        std::vector<std::function<void()>> toTell;
        {
            std::lock_guard lock(m_mutex);
            for (const auto &[id, o] : m_observers) {
                if (o.first == pid)
                    toTell.push_back(o.second);
            }
        }
        for (const auto &tell : toTell)
            tell();
    }
    int observers() const
    {
        std::lock_guard lock(m_mutex);
        return int(m_observers.size());
    }

    // Holds every read until released.
    void hold(bool held)
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = held;
        }
        m_gate.notify_all();
    }
    // Each read advances the fake's clock by this much.
    void setSecondsPerRead(double seconds)
    {
        std::lock_guard lock(m_mutex);
        m_secondsPerRead = seconds;
    }
    double clock() const
    {
        std::lock_guard lock(m_mutex);
        return m_clock;
    }
    void setClock(double seconds)
    {
        std::lock_guard lock(m_mutex);
        m_clock = seconds;
    }
    // The reads made, by name ("focusedElement", "frame", "line", ...), in order.
    QStringList reads() const
    {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }
    int readCount(const QString &name) const { return int(reads().count(name)); }
    void clearReads()
    {
        std::lock_guard lock(m_mutex);
        m_reads.clear();
    }

    // --- AccessibilityElements ---
    std::optional<AccessibilityElement> focusedElement(
        std::optional<std::int64_t> pid, double) override
    {
        auto lock = read(QStringLiteral("focusedElement"));
        if (!pid)
            return m_systemFocused;
        const auto it = m_focused.find(*pid);
        return it == m_focused.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<QRectF> frame(const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("frame"));
        const Node *n = find(e);
        return n ? n->frame : std::nullopt;
    }
    std::optional<AccessibilityTextRange> selectedTextRange(
        const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("selection"));
        const Node *n = find(e);
        return n ? n->selection : std::nullopt;
    }
    std::optional<QRectF> boundsForRange(
        const AccessibilityElement &e, AccessibilityTextRange range, double) override
    {
        auto lock = read(QStringLiteral("bounds"));
        const Node *n = find(e);
        if (!n)
            return std::nullopt;
        return range.length == 0 ? n->insertionBounds : n->characterBounds;
    }
    std::optional<std::int64_t> insertionPointLineNumber(
        const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("line"));
        const Node *n = find(e);
        return n ? n->line : std::nullopt;
    }
    std::optional<std::int64_t> processId(const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("pid"));
        const Node *n = find(e);
        return n ? std::optional(n->pid) : std::nullopt;
    }
    QString role(const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("role"));
        const Node *n = find(e);
        return n ? n->role : QString();
    }
    std::optional<bool> editable(const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("editable"));
        const Node *n = find(e);
        return n ? n->editable : std::nullopt;
    }
    bool valueSettable(const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("settable"));
        const Node *n = find(e);
        return n && n->valueSettable;
    }
    std::optional<AccessibilityElement> parent(const AccessibilityElement &e, double) override
    {
        auto lock = read(QStringLiteral("parent"));
        const Node *n = find(e);
        return n ? n->parent : std::nullopt;
    }
    std::optional<AccessibilityElement> elementAtPoint(QPointF point, double) override
    {
        std::function<std::optional<AccessibilityElement>(QPointF)> hit;
        {
            auto lock = read(QStringLiteral("hitTest"));
            if (!m_hitTest)
                return deepestAt(point);
            hit = m_hitTest;
        }
        return hit(point);
    }
    std::optional<Subscription> observeApplication(
        std::int64_t pid, std::function<void()> changed) override
    {
        std::lock_guard lock(m_mutex);
        if (!m_reachable)
            return std::nullopt;
        const int id = ++m_nextObserver;
        m_observers.emplace(id, std::make_pair(pid, std::move(changed)));
        return Subscription([this, id] {
            std::lock_guard inner(m_mutex);
            m_observers.erase(id);
        });
    }

private:
    static QString key(const AccessibilityElement &e) { return e.service + e.path; }
    const Node *find(const AccessibilityElement &e) const
    {
        auto it = m_nodes.constFind(key(e));
        return it == m_nodes.cend() ? nullptr : &*it;
    }
    // Notes the read, waits while reads are held, and charges its time; returns the lock.
    std::unique_lock<std::mutex> read(const QString &name)
    {
        std::unique_lock lock(m_mutex);
        m_reads << name;
        m_gate.wait(lock, [&] { return !m_held; });
        m_clock += m_secondsPerRead;
        return lock;
    }
    std::optional<AccessibilityElement> deepestAt(QPointF point) const
    {
        std::optional<AccessibilityElement> best;
        int bestDepth = -1;
        for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it) {
            if (!it->frame || !it->frame->contains(point))
                continue;
            int depth = 0;
            for (auto p = it->parent; p; p = find(*p) ? find(*p)->parent : std::nullopt)
                ++depth;
            if (depth > bestDepth) {
                bestDepth = depth;
                const int split = it.key().indexOf(QLatin1Char('/'));
                best = AccessibilityElement {it.key().left(split), it.key().mid(split)};
            }
        }
        return best;
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_gate;
    QHash<QString, Node> m_nodes;
    std::map<std::int64_t, AccessibilityElement> m_focused;
    std::optional<AccessibilityElement> m_systemFocused;
    std::function<std::optional<AccessibilityElement>(QPointF)> m_hitTest;
    std::map<int, std::pair<std::int64_t, std::function<void()>>> m_observers;
    QStringList m_reads;
    bool m_held = false;
    bool m_reachable = true;
    double m_secondsPerRead = 0;
    double m_clock = 0;
    int m_next = 0;
    int m_nextObserver = 0;
};

} // namespace fingora
