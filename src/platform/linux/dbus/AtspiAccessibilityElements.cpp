#include "platform/linux/dbus/AtspiAccessibilityElements.h"

#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/dbus/DBusNames.h"
#include "platform/linux/x11/X11ScreenScale.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

const QString componentInterface = QStringLiteral("org.a11y.atspi.Component");
const QString textInterface = QStringLiteral("org.a11y.atspi.Text");
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");
constexpr unsigned screenCoordinates = 0; // ATSPI_COORD_TYPE_SCREEN
constexpr int activeState = 1; // ATSPI_STATE_ACTIVE
constexpr int editableState = 7; // ATSPI_STATE_EDITABLE
constexpr int focusedState = 12; // ATSPI_STATE_FOCUSED
constexpr int showingState = 25; // ATSPI_STATE_SHOWING
constexpr int singleLineState = 26; // ATSPI_STATE_SINGLE_LINE
constexpr unsigned textRole = 61; // ATSPI_ROLE_TEXT
constexpr int maxDepth = 32;
constexpr int maxSearched = 400;

int milliseconds(double seconds)
{
    return std::max(1, int(std::lround(seconds * 1000)));
}

QDBusMessage call(QDBusConnection &bus, const AccessibilityElement &e, const QString &interface,
    const QString &method, const QVariantList &args, int timeoutMs)
{
    QDBusMessage message = QDBusMessage::createMethodCall(e.service, e.path, interface, method);
    message.setArguments(args);
    return bus.call(message, QDBus::Block, timeoutMs);
}

// A property of an interface, unwrapped from its variant.
QVariant readProperty(QDBusConnection &bus, const AccessibilityElement &e, const QString &interface,
    const QString &name, int timeoutMs)
{
    const QDBusMessage reply = call(bus, e, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), {interface, name}, timeoutMs);
    if (DBusNames::failed(reply))
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

// An (so) reference, from a reply argument or a property value.
std::optional<AccessibilityElement> reference(const QVariant &value)
{
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument arg = value.value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType)
        return std::nullopt;
    QString service;
    QDBusObjectPath path;
    arg.beginStructure();
    arg >> service >> path;
    arg.endStructure();
    if (service.isEmpty() || path.path().isEmpty() || path.path() == nullPath)
        return std::nullopt;
    return AccessibilityElement {service, path.path()};
}

// The four integers of an extents reply: one (iiii) structure or four out arguments.
std::optional<QRect> fourInts(const QDBusMessage &reply)
{
    if (DBusNames::failed(reply))
        return std::nullopt;
    const QVariantList args = reply.arguments();
    if (args.size() >= 4)
        return QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
    if (!args[0].canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument arg = args[0].value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType)
        return std::nullopt;
    int x = 0, y = 0, w = 0, h = 0;
    arg.beginStructure();
    arg >> x >> y >> w >> h;
    arg.endStructure();
    return QRect(x, y, w, h);
}

// The elements an a(so) reply names.
QList<AccessibilityElement> references(const QDBusMessage &reply)
{
    QList<AccessibilityElement> out;
    for (const auto &[service, path] : AtspiAccessibilityFocus::references(reply))
        out << AccessibilityElement {service, path};
    return out;
}

} // namespace

AtspiAccessibilityElements::AtspiAccessibilityElements(
    AtspiAccessibilityFocus &focus, const X11ScreenScale &scale, ProcessAtPoint processAt)
    : m_focus(focus)
    , m_scale(scale)
    , m_processAt(std::move(processAt))
{ }

AtspiAccessibilityElements::~AtspiAccessibilityElements() = default;

QString AtspiAccessibilityElements::roleName(unsigned role)
{
    switch (role) {
    case 79: // entry
    case 40: // password text
    case 52: // spin button
        return QStringLiteral("AXTextField");
    case 61: // text
    case 94: // document text
    case 60: // terminal
        return QStringLiteral("AXTextArea");
    case 11:
        return QStringLiteral("AXComboBox");
    case 23: // frame
    case 69: // window
    case 16: // dialog
        return QStringLiteral("AXWindow");
    case 75:
        return QStringLiteral("AXApplication");
    default:
        return QStringLiteral("AXUnknown");
    }
}

std::optional<QRectF> AtspiAccessibilityElements::extentsReply(const QDBusMessage &reply) const
{
    const auto r = fourInts(reply);
    if (!r)
        return std::nullopt;
    return m_scale.toLogical(QRectF(*r));
}

std::uint64_t AtspiAccessibilityElements::changesSeen() const
{
    return m_focus.focusChanges() + m_windowActivations + m_treeChanges;
}

std::optional<AccessibilityElement> AtspiAccessibilityElements::focusedElement(
    std::optional<std::int64_t> pid, double timeout)
{
    const std::int64_t key = pid.value_or(0);
    std::unique_lock lock(m_lock);
    // A read of the same process under way answers this ask too, once it is in.
    m_focusRead.wait(lock, [&] { return !m_focusReads.contains(key); });
    // Read before the answer, so that a change seen during the read leaves the answer stale.
    const std::uint64_t changes = changesSeen();
    const auto now = std::chrono::steady_clock::now();
    if (const auto it = m_focusAnswers.constFind(key); it != m_focusAnswers.cend()
        && it->focusChanges == changes
        && (now - it->readAt < focusAnswerLife || (it->settled && m_listening)))
        return it->element;
    m_focusReads.insert(key);
    lock.unlock();
    bool settled = false;
    auto element = readFocusedElement(pid, milliseconds(timeout), settled);
    lock.lock();
    m_focusReads.remove(key);
    if (m_focusAnswers.size() >= 64) // processes come and go
        m_focusAnswers.clear();
    m_focusAnswers.insert(key, FocusAnswer {element, changes, now, settled && !element});
    lock.unlock();
    m_focusRead.notify_all();
    return element;
}

std::optional<AccessibilityElement> AtspiAccessibilityElements::readFocusedElement(
    std::optional<std::int64_t> pid, int ms, bool &settled)
{
    settled = false;
    // The focus events tell which element took the focus; an answer found otherwise is
    // believed only while the element says it has the focus.
    if (const auto known = m_focus.focusedElementOf(pid)) {
        const AccessibilityElement e {known->first, known->second};
        const auto bits = states(e, ms);
        if (bits && ((*bits >> focusedState) & 1))
            return e;
    }
    if (!pid)
        return std::nullopt;
    return searchFocused(*pid, ms, settled);
}

std::optional<AccessibilityElement> AtspiAccessibilityElements::searchFocused(
    std::int64_t pid, int timeoutMs, bool &complete)
{
    complete = false;
    auto bus = m_focus.connection();
    if (!bus)
        return std::nullopt;
    const auto service = serviceOf(*bus, pid, timeoutMs);
    if (!service)
        return std::nullopt;
    bool answered = true;
    const auto children = [&](const AccessibilityElement &of) {
        const QDBusMessage reply = call(
            *bus, of, DBusNames::atspiAccessible, QStringLiteral("GetChildren"), {}, timeoutMs);
        answered = answered && !DBusNames::failed(reply);
        return references(reply);
    };
    // Breadth first through the shown part of the tree, the active window first.
    QList<AccessibilityElement> tops = children({*service, DBusNames::atspiRootPath});
    std::stable_partition(tops.begin(), tops.end(), [&](const AccessibilityElement &top) {
        const auto bits = states(top, timeoutMs);
        return bits && ((*bits >> activeState) & 1);
    });
    QList<std::pair<AccessibilityElement, int>> queue;
    for (const AccessibilityElement &top : tops)
        queue.append({top, 0});
    int searched = 0;
    while (!queue.isEmpty() && searched < maxSearched) {
        const auto [element, depth] = queue.takeFirst();
        ++searched;
        const auto bits = states(element, timeoutMs);
        if (!bits) {
            answered = false;
            continue;
        }
        if ((*bits >> focusedState) & 1)
            return element;
        if (depth >= maxDepth || !((*bits >> showingState) & 1))
            continue;
        for (const AccessibilityElement &child : children(element))
            queue.append({child, depth + 1});
    }
    complete = answered && queue.isEmpty();
    return std::nullopt;
}

std::optional<QRectF> AtspiAccessibilityElements::frame(
    const AccessibilityElement &e, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus)
        return std::nullopt;
    return extentsReply(call(*bus, e, componentInterface, QStringLiteral("GetExtents"),
        {screenCoordinates}, milliseconds(timeout)));
}

std::optional<AccessibilityTextRange> AtspiAccessibilityElements::selectedTextRange(
    const AccessibilityElement &e, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus)
        return std::nullopt;
    const int ms = milliseconds(timeout);
    const QDBusMessage count
        = call(*bus, e, textInterface, QStringLiteral("GetNSelections"), {}, ms);
    if (DBusNames::failed(count))
        return std::nullopt;
    if (count.arguments().constFirst().toInt() > 0) {
        const QDBusMessage selection
            = call(*bus, e, textInterface, QStringLiteral("GetSelection"), {0}, ms);
        if (!DBusNames::failed(selection) && selection.arguments().size() >= 2) {
            const int start = selection.arguments().at(0).toInt();
            const int end = selection.arguments().at(1).toInt();
            return AccessibilityTextRange {std::min(start, end), std::abs(end - start)};
        }
    }
    const QVariant caret = readProperty(*bus, e, textInterface, QStringLiteral("CaretOffset"), ms);
    if (!caret.isValid() || caret.toInt() < 0)
        return std::nullopt;
    return AccessibilityTextRange {caret.toInt(), 0};
}

std::optional<QRectF> AtspiAccessibilityElements::boundsForRange(
    const AccessibilityElement &e, AccessibilityTextRange range, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus)
        return std::nullopt;
    const int ms = milliseconds(timeout);
    const int start = int(range.location);
    std::optional<QRect> r;
    if (range.length > 0) {
        r = fourInts(call(*bus, e, textInterface, QStringLiteral("GetRangeExtents"),
            {start, int(start + range.length), screenCoordinates}, ms));
    } else {
        r = fourInts(call(*bus, e, textInterface, QStringLiteral("GetCharacterExtents"),
            {start, screenCoordinates}, ms));
        if (r)
            r->setWidth(0); // the insertion point itself
    }
    // Toolkits answer an offset past the text with an empty rectangle at the origin.
    if (!r || (r->x() == 0 && r->y() == 0 && r->height() <= 0))
        return std::nullopt;
    return m_scale.toLogical(QRectF(*r));
}

std::optional<std::int64_t> AtspiAccessibilityElements::insertionPointLineNumber(
    const AccessibilityElement &, double)
{
    return std::nullopt;
}

std::optional<std::int64_t> AtspiAccessibilityElements::processId(
    const AccessibilityElement &e, double)
{
    return m_focus.processOf(e.service);
}

QString AtspiAccessibilityElements::role(const AccessibilityElement &e, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus)
        return {};
    const QDBusMessage reply
        = call(*bus, e, DBusNames::atspiAccessible, QStringLiteral("GetRole"), {}, milliseconds(timeout));
    if (DBusNames::failed(reply))
        return {};
    const unsigned atspiRole = reply.arguments().constFirst().toUInt();
    // Toolkits give one-line entries and whole text views the same text role; the state tells.
    if (atspiRole == textRole) {
        const auto bits = states(e, milliseconds(timeout));
        if (bits && ((*bits >> singleLineState) & 1))
            return QStringLiteral("AXTextField");
    }
    return roleName(atspiRole);
}

std::optional<std::uint64_t> AtspiAccessibilityElements::states(
    const AccessibilityElement &e, int timeoutMs)
{
    auto bus = m_focus.connection();
    if (!bus)
        return std::nullopt;
    const QDBusMessage reply
        = call(*bus, e, DBusNames::atspiAccessible, QStringLiteral("GetState"), {}, timeoutMs);
    if (DBusNames::failed(reply))
        return std::nullopt;
    const QDBusArgument arg = reply.arguments().constFirst().value<QDBusArgument>();
    QList<std::uint32_t> words;
    arg >> words;
    std::uint64_t bits = 0;
    if (!words.isEmpty())
        bits |= words.at(0);
    if (words.size() > 1)
        bits |= std::uint64_t(words.at(1)) << 32;
    return bits;
}

std::optional<bool> AtspiAccessibilityElements::editable(
    const AccessibilityElement &e, double timeout)
{
    const auto bits = states(e, milliseconds(timeout));
    if (!bits)
        return std::nullopt;
    return (*bits >> editableState) & 1;
}

bool AtspiAccessibilityElements::valueSettable(const AccessibilityElement &e, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus)
        return false;
    const QDBusMessage reply = call(
        *bus, e, DBusNames::atspiAccessible, QStringLiteral("GetInterfaces"), {}, milliseconds(timeout));
    if (DBusNames::failed(reply))
        return false;
    return reply.arguments().constFirst().toStringList().contains(
        QStringLiteral("org.a11y.atspi.EditableText"));
}

std::optional<AccessibilityElement> AtspiAccessibilityElements::parent(
    const AccessibilityElement &e, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus)
        return std::nullopt;
    return reference(readProperty(
        *bus, e, DBusNames::atspiAccessible, QStringLiteral("Parent"), milliseconds(timeout)));
}

std::optional<QString> AtspiAccessibilityElements::serviceOf(
    QDBusConnection &bus, std::int64_t pid, int timeoutMs)
{
    {
        std::lock_guard lock(m_lock);
        if (auto it = m_services.constFind(pid); it != m_services.cend())
            return *it;
    }
    const QDBusMessage reply = call(bus, {DBusNames::atspiRegistry, DBusNames::atspiRootPath}, DBusNames::atspiAccessible,
        QStringLiteral("GetChildren"), {}, timeoutMs);
    if (DBusNames::failed(reply))
        return std::nullopt;
    for (const AccessibilityElement &application : references(reply)) {
        if (m_focus.processOf(application.service) == pid) {
            std::lock_guard lock(m_lock);
            m_services.insert(pid, application.service);
            return application.service;
        }
    }
    return std::nullopt;
}

std::optional<AccessibilityElement> AtspiAccessibilityElements::elementAtPoint(
    QPointF pointAX, double timeout)
{
    auto bus = m_focus.connection();
    if (!bus || !m_processAt)
        return std::nullopt;
    const auto pid = m_processAt(pointAX);
    if (!pid)
        return std::nullopt;
    const int ms = milliseconds(timeout);
    const auto service = serviceOf(*bus, *pid, ms);
    if (!service)
        return std::nullopt;
    const QPointF device = m_scale.toDevice(pointAX);
    const int x = int(std::lround(device.x())), y = int(std::lround(device.y()));

    // The application's top-level element under the point, then its deepest child there.
    const QDBusMessage tops = call(
        *bus, {*service, DBusNames::atspiRootPath}, DBusNames::atspiAccessible, QStringLiteral("GetChildren"), {}, ms);
    if (DBusNames::failed(tops))
        return std::nullopt;
    std::optional<AccessibilityElement> current;
    for (const AccessibilityElement &top : references(tops)) {
        const QDBusMessage contains = call(*bus, top, componentInterface,
            QStringLiteral("Contains"), {x, y, screenCoordinates}, ms);
        if (!DBusNames::failed(contains) && contains.arguments().constFirst().toBool()) {
            current = top;
            break;
        }
    }
    for (int depth = 0; current && depth < maxDepth; ++depth) {
        const QDBusMessage reply = call(*bus, *current, componentInterface,
            QStringLiteral("GetAccessibleAtPoint"), {x, y, screenCoordinates}, ms);
        if (DBusNames::failed(reply))
            break;
        const auto child = reference(reply.arguments().constFirst());
        if (!child || *child == *current)
            break;
        current = child;
    }
    return current;
}

bool AtspiAccessibilityElements::listen(QDBusConnection &bus)
{
    if (m_listening)
        return true;
    const QString object = QStringLiteral("org.a11y.atspi.Event.Object");
    const QString window = QStringLiteral("org.a11y.atspi.Event.Window");
    bool ok = bus.connect(QString(), QString(), object, QStringLiteral("StateChanged"), this,
        SLOT(onEvent(QDBusMessage)));
    ok = bus.connect(QString(), QString(), object, QStringLiteral("TextCaretMoved"), this,
             SLOT(onEvent(QDBusMessage)))
        && ok;
    ok = bus.connect(QString(), QString(), window, QStringLiteral("Activate"), this,
             SLOT(onEvent(QDBusMessage)))
        && ok;
    // Not asked for, but sent to whoever listens when another client asked for them.
    ok = bus.connect(QString(), QString(), object, QStringLiteral("ChildrenChanged"), this,
             SLOT(onEvent(QDBusMessage)))
        && ok;
    // Applications send caret and window events only once someone registered for them.
    const QString registryPath = QStringLiteral("/org/a11y/atspi/registry");
    for (const QString &event :
        {QStringLiteral("object:text-caret-moved"), QStringLiteral("window:activate")}) {
        QDBusMessage message = QDBusMessage::createMethodCall(DBusNames::atspiRegistry, registryPath,
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        message.setArguments({event, QStringList(), QString()});
        const QDBusMessage reply = bus.call(message, QDBus::Block, 300);
        if (reply.type() == QDBusMessage::ErrorMessage) { // registries before 2.44 take one
            message.setArguments({event});
            bus.call(message, QDBus::Block, 300);
        }
    }
    m_listening = ok;
    return ok;
}

std::optional<Subscription> AtspiAccessibilityElements::observeApplication(
    std::int64_t pid, std::function<void()> changed)
{
    auto bus = m_focus.connection();
    if (!bus || !listen(*bus))
        return std::nullopt;
    const int id = m_nextObserver++;
    m_observers.emplace(id, Observer {pid, std::move(changed)});
    QPointer<AtspiAccessibilityElements> self(this);
    return Subscription([self, id] {
        if (self)
            self->m_observers.erase(id);
    });
}

void AtspiAccessibilityElements::onEvent(const QDBusMessage &message)
{
    if (message.member() == QLatin1String("Activate"))
        ++m_windowActivations; // the focus went along with the window
    if (message.member() == QLatin1String("ChildrenChanged")
        || message.member() == QLatin1String("StateChanged"))
        ++m_treeChanges; // a field may have come or gone
    if (message.member() == QLatin1String("ChildrenChanged") || m_observers.empty())
        return;
    if (message.member() == QLatin1String("StateChanged")) {
        const QVariantList args = message.arguments();
        if (args.isEmpty() || args.at(0).toString() != QLatin1String("focused"))
            return;
    }
    // Only the watched process's own events count: the sender is the bus name that sent the
    // signal, which no other client can take.
    const auto sender = m_focus.processOf(message.service());
    if (!sender)
        return;
    std::vector<std::function<void()>> toTell;
    for (const auto &[id, observer] : m_observers) {
        if (observer.pid == *sender)
            toTell.push_back(observer.changed);
    }
    for (const auto &tell : toTell)
        tell();
}

} // namespace fingora
