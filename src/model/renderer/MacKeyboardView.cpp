#include "model/renderer/MacKeyboardView.h"

#include "model/renderer/FingerColors.h"

#include <QRegularExpression>

#include <algorithm>

namespace fingora {

namespace {

QString upper(const QString &s)
{
    return s.toUpper();
}

} // namespace

const QHash<QString, QString> &MacKeyboardView::shiftMappings()
{
    static const QHash<QString, QString> table = [] {
        const char *const pairs[][2] = {
            {"!", "1"},
            {"\"", "2"},
            {"#", "3"},
            {"¤", "4"},
            {"%", "5"},
            {"&", "6"},
            {"/", "7"},
            {"(", "8"},
            {")", "9"},
            {"=", "0"},
            {"?", "+"},
            {"`", "´"},
            {"^", "¨"},
            {"*", "'"},
            {">", "<"},
            {";", ","},
            {":", "."},
            {"_", "-"},
            {"@", "2"},
            {"£", "3"},
            {"$", "4"},
            {"§", "§"},
            {"½", "§"},
            {"©", "C"},
            {"®", "R"},
            {"™", "2"},
            {"€", "4"},
            {"\\", "7"},
            {"|", "7"},
            {"{", "8"},
            {"[", "8"},
            {"}", "9"},
            {"]", "9"},
            {"≈", "+"},
            {"±", "+"},
            // Shift-Option on the plus key, the same key as "?".
            {"¿", "+"},
            {"~", "¨"},
        };
        QHash<QString, QString> t;
        for (const auto &p : pairs)
            t.insert(QString::fromUtf8(p[0]), QString::fromUtf8(p[1]));
        return t;
    }();
    return table;
}

const QList<QStringList> &MacKeyboardView::norwegianEquivalents()
{
    static const QList<QStringList> groups = {
        {QStringLiteral("Å"), QStringLiteral("å")},
        {QStringLiteral("Æ"), QStringLiteral("æ")},
        {QStringLiteral("Ø"), QStringLiteral("ø")},
    };
    return groups;
}

KeyRow MacKeyboardView::functionRow() const
{
    return KeyboardRowTables::functionRow(hasTouchID, functionIcons);
}

KeyRow MacKeyboardView::relabel(const KeyRow &row) const
{
    if (keyLabels.isEmpty())
        return row;
    KeyRow out = row;
    for (KeyDef &key : out) {
        if (key.icon || !key.normalizedKey)
            continue;
        if (auto it = keyLabels.constFind(*key.normalizedKey); it != keyLabels.cend())
            key.label = *it;
    }
    return out;
}

KeyRow MacKeyboardView::fnRow(const KeyRow &row) const
{
    if (!activeModifiers.contains(ActiveModifiers::fn))
        return row;
    static const QRegularExpression fKey(QStringLiteral("^F[0-9]+$"));
    KeyRow out = row;
    for (KeyDef &key : out) {
        if (key.icon && key.normalizedKey && fKey.match(*key.normalizedKey).hasMatch())
            key.icon.reset();
    }
    return out;
}

bool MacKeyboardView::isKeyHighlighted(const KeyDef &key) const
{
    return LitKeys(*this).contains(key);
}

MacKeyboardView::LitKeys::LitKeys(const MacKeyboardView &view)
    : m_held(view.heldModifierKeys)
{
    if (view.secondaryHighlightedKey)
        m_secondary = upper(*view.secondaryHighlightedKey);
    if (!view.highlightedKey)
        return;
    m_anyLit = true;
    const QString h = upper(*view.highlightedKey);
    m_upDownLit = h == QLatin1String("UP") || h == QLatin1String("DOWN");
    m_arrowLit = m_upDownLit || h == QLatin1String("LEFT") || h == QLatin1String("RIGHT");
    m_names.append(h);
    // The key a shifted or optioned character is typed on.
    const auto &shifted = shiftMappings();
    for (auto it = shifted.cbegin(); it != shifted.cend(); ++it) {
        if (upper(it.key()) == h)
            m_names.append(upper(it.value()));
    }
    for (const QStringList &group : norwegianEquivalents()) {
        const bool lit = std::any_of(
            group.cbegin(), group.cend(), [&h](const QString &g) { return upper(g) == h; });
        if (lit) {
            for (const QString &g : group)
                m_names.append(upper(g));
        }
    }
}

bool MacKeyboardView::LitKeys::contains(const KeyDef &key) const
{
    if (key.normalizedKey && m_held.contains(*key.normalizedKey))
        return true;
    const QString k = upper(key.lookupName());
    if (m_secondary && *m_secondary == k)
        return true;
    if (!m_anyLit)
        return false;
    if (key.style == KeyStyle::arrowCluster)
        return m_arrowLit;
    if (k == QLatin1String("UPDOWN"))
        return m_upDownLit;
    return m_names.contains(k);
}

bool MacKeyboardView::isEnterHighlighted() const
{
    return highlightedKey && upper(*highlightedKey) == QLatin1String("RETURN");
}

std::optional<QString> MacKeyboardView::hotkeyLabel(const KeyDef &key) const
{
    if (!showHotkeyHints || activeModifiers.isEmpty() || !key.normalizedKey)
        return std::nullopt;
    const QString &name = *key.normalizedKey;
    if (appHotkeys) {
        if (auto table = appHotkeys->table.find(activeModifiers);
            table != appHotkeys->table.end()) {
            if (auto it = table->second.constFind(name); it != table->second.cend())
                return *it;
        }
    }
    if (hotkeyMapping) {
        if (const HotkeyMapping::Labels *labels = hotkeyMapping->labels(activeModifiers)) {
            if (auto it = labels->constFind(name); it != labels->cend())
                return *it;
        }
    }
    return std::nullopt;
}

std::optional<Finger> MacKeyboardView::finger(const KeyDef &key) const
{
    return fingerMapping.finger(key.normalizedKey ? *key.normalizedKey : upper(key.label));
}

std::optional<ToolFocusHotkey> MacKeyboardView::toolHotkeyHint(const KeyDef &key) const
{
    if (toolHotkeyHints.isEmpty())
        return std::nullopt;
    if (auto it = toolHotkeyHints.constFind(key.normalizedKey.value_or(QString()));
        it != toolHotkeyHints.cend())
        return *it;
    return std::nullopt;
}

Color MacKeyboardView::effectiveHotkeyHintColor() const
{
    return appSkin ? appSkin->accent : hotkeyHintColor;
}

Color MacKeyboardView::backPanelFill() const
{
    const bool light = keyboardTheme == KeyboardTheme::light;
    if (appSkin)
        return appSkin->panel;
    if (colorMode == KeyboardColorMode::minimal)
        return KeyboardThemes::panelColorMinimal(keyboardTheme);
    if (colorMode == KeyboardColorMode::cutePink)
        return light ? FingerColors::cutePinkPanel() : FingerColors::cutePinkDarkPanel();
    if (colorMode == KeyboardColorMode::custom && customScheme)
        return customScheme->backPanelColor;
    return KeyboardThemes::panelColor(keyboardTheme);
}

std::optional<Color> MacKeyboardView::metalFrameTint() const
{
    const bool light = keyboardTheme == KeyboardTheme::light;
    if (colorMode == KeyboardColorMode::custom) {
        if (!customScheme)
            return std::nullopt;
        return customScheme->frameColor;
    }
    if (colorMode == KeyboardColorMode::cutePink)
        return light ? FingerColors::cutePinkPanel() : FingerColors::cutePinkDarkFrame();
    return std::nullopt;
}

std::optional<Color> MacKeyboardView::metalPlateTint() const
{
    const bool light = keyboardTheme == KeyboardTheme::light;
    if (colorMode == KeyboardColorMode::custom) {
        if (!customScheme)
            return std::nullopt;
        return customScheme->backPanelColor;
    }
    if (colorMode == KeyboardColorMode::cutePink)
        return light ? FingerColors::cutePinkPanelBottom()
                     : FingerColors::cutePinkPanelBottom().dim(0.22);
    return std::nullopt;
}

KeyboardChassis MacKeyboardView::chassis() const
{
    if (keyboardLook == KeyboardLook::glass && !appSkin)
        return KeyboardChassis::glass;
    if (colorMode == KeyboardColorMode::rgb && !appSkin)
        return KeyboardChassis::rgb;
    if (KeyboardLooks::isRaised3D(keyboardLook) && !appSkin)
        return KeyboardChassis::metal;
    return KeyboardChassis::plain;
}

bool MacKeyboardView::popUpBackspaceVisible() const
{
    return hasPopUpBackspace() && highlightedKey
        && upper(*highlightedKey) == QLatin1String("BACKSPACE");
}

KeyRow MacKeyboardView::popUpBackspaceRow() const
{
    KeyRow out;
    for (const KeyDef &key : formRows().number) {
        if (key.normalizedKey == QStringLiteral("BACKSPACE"))
            out.append(key);
    }
    return out;
}

double MacKeyboardView::compactBackspaceY() const
{
    const double s = scale;
    // A joint is x, y and radius; one that lacks its vertical coordinate cannot place the key.
    if (backspaceFingertip && backspaceFingertip->size() >= 2) {
        const double y = backspaceFingertip->at(1);
        const double base = showFunctionRow ? 130 : 96;
        return std::max(3 * s, s * base + s * (16.0 / 35.0) * (y - 410) - 11 * s);
    }
    const double base = showFunctionRow ? 48 : 14;
    return std::max(3 * s, s * base - 11 * s);
}

} // namespace fingora
