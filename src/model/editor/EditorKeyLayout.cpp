#include "model/editor/EditorKeyLayout.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/EnterKeyShape.h"
#include "model/renderer/KeyboardLookSettings.h"

namespace fingora {

namespace {

using Key = EditorKeyLayout::Key;

Key editorKey(const char *id, const char *label, double w = 1)
{
    return Key {QString::fromUtf8(id), QString::fromUtf8(label), w, false};
}

Key editorGap(const char *id, double w)
{
    return Key {QString::fromLatin1(id), QString(), w, true};
}

QList<Key> joined(std::initializer_list<QList<Key>> parts)
{
    QList<Key> keys;
    for (const QList<Key> &part : parts)
        keys += part;
    return keys;
}

bool isOneCharacter(const QString &text)
{
    return text.toUcs4().size() == 1;
}

constexpr double kInset = 0.4;
constexpr double kFunctionRowHeight = 0.6;
constexpr double kFunctionRowExtra = 0.25;
constexpr double kCorner = 0.17;
constexpr double kArrowFaceUnit = 0.6;

} // namespace

EditorKeyLayout::EditorKeyLayout(
    KeyboardForm form, bool showFunctionRow, QHash<QString, QString> labels)
    : m_form(form)
    , m_showFunctionRow(showFunctionRow)
    , m_labels(std::move(labels))
{
}

EditorKeyLayout EditorKeyLayout::fromSettings(const AppState &state)
{
    const KeyboardForm form = KeyboardForms::effective(
        KeyboardForms::fromOverride(state.keyboardLookSettings().keyboardFormOverride()),
        state.layoutSource());
    return EditorKeyLayout(form, state.overlaySettings().showFunctionRow(), state.keyLabels());
}

QList<Key> EditorKeyLayout::letters(const QString &characters)
{
    QList<Key> keys;
    for (const uint c : characters.toUcs4()) {
        const QString text = QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1);
        keys << Key {text, text, 1, false};
    }
    return keys;
}

QList<Key> EditorKeyLayout::functionRow() const
{
    QList<Key> keys {editorKey("ESCAPE", "esc", 1.3)};
    for (int i = 1; i <= 12; ++i) {
        const QString f = QStringLiteral("F%1").arg(i);
        keys << Key {f, f, 1.1, false};
    }
    return keys;
}

QList<Key> EditorKeyLayout::numberRow() const
{
    const Key backspace = editorKey("BACKSPACE", "⌫", 1.5);
    switch (m_form) {
    case KeyboardForm::ansi:
        return joined({{editorKey("<", "<")}, letters(QStringLiteral("1234567890+´")), {backspace}});
    case KeyboardForm::iso:
        return joined({{editorKey("§", "§")}, letters(QStringLiteral("1234567890+´")), {backspace}});
    case KeyboardForm::jis:
        break;
    }
    return joined({letters(QStringLiteral("1234567890")),
        {editorKey("+", "-"), editorKey("´", "^"), editorKey("¥", "¥"), backspace}});
}

QList<Key> EditorKeyLayout::topRow() const
{
    const QList<Key> start = joined({{editorKey("TAB", "⇥", 1.5)}, letters(QStringLiteral("QWERTYUIOPÅ¨"))});
    if (m_form == KeyboardForm::ansi)
        return joined({start, {editorKey("'", "@")}});
    return joined({start, {editorGap("RETURN_TOP", 1)}});
}

QList<Key> EditorKeyLayout::homeRow() const
{
    const QList<Key> start
        = joined({{editorKey("CAPSLOCK", "⇪", 1.75)}, letters(QStringLiteral("ASDFGHJKLØÆ"))});
    if (m_form == KeyboardForm::ansi)
        return joined({start, {editorKey("RETURN", "↵", 1.75)}});
    return joined({start, {editorKey("'", "@"), editorGap("RETURN_BOT", 0.75)}});
}

QList<Key> EditorKeyLayout::bottomRow() const
{
    switch (m_form) {
    case KeyboardForm::ansi:
        return joined({{editorKey("SHIFT_L", "⇧", 2.25)}, letters(QStringLiteral("ZXCVBNM,.-")),
            {editorKey("SHIFT_R", "⇧", 2.25)}});
    case KeyboardForm::iso:
        return joined({{editorKey("SHIFT_L", "⇧", 1.25), editorKey("<", "<")},
            letters(QStringLiteral("ZXCVBNM,.-")), {editorKey("SHIFT_R", "⇧", 2.25)}});
    case KeyboardForm::jis:
        break;
    }
    return joined({{editorKey("SHIFT_L", "⇧", 2.25)}, letters(QStringLiteral("ZXCVBNM,.")),
        {editorKey("-", "/"), editorKey("_", "_"), editorKey("SHIFT_R", "⇧", 1.25)}});
}

QList<Key> EditorKeyLayout::spaceRow() const
{
    const QList<Key> left = {editorKey("FN", "fn"), editorKey("CONTROL_L", "⌃"),
        editorKey("OPTION_L", "⌥")};
    if (m_form == KeyboardForm::jis) {
        return joined({left,
            {editorKey("COMMAND_L", "⌘"), editorKey("EISU", "英数", 1.25), editorKey("SPACE", "", 3),
                editorKey("KANA", "かな", 1.25), editorKey("COMMAND_R", "⌘"),
                editorKey("OPTION_R", "⌥")}});
    }
    return joined({left,
        {editorKey("COMMAND_L", "⌘", 1.25), editorKey("SPACE", "", 5),
            editorKey("COMMAND_R", "⌘", 1.25), editorKey("OPTION_R", "⌥")}});
}

QStringList EditorKeyLayout::allKeys() const
{
    QList<Key> rows;
    if (m_showFunctionRow)
        rows += functionRow();
    rows += joined({numberRow(), topRow(), homeRow(), bottomRow(), spaceRow()});
    QStringList ids;
    for (const Key &key : rows) {
        if (!key.spacer)
            ids << key.id;
    }
    if (m_form != KeyboardForm::ansi)
        ids << QStringLiteral("RETURN");
    ids << QStringLiteral("UP") << QStringLiteral("LEFT") << QStringLiteral("DOWN")
        << QStringLiteral("RIGHT");
    return ids;
}

QStringList EditorKeyLayout::letterKeys() const
{
    QStringList ids;
    for (const Key &key : joined({topRow(), homeRow(), bottomRow()})) {
        if (key.spacer || key.w != 1)
            continue;
        const QList<uint> current = label(key.id).toUcs4();
        if (current.size() == 1 && QChar::isLetter(current.first()))
            ids << key.id;
    }
    return ids;
}

QString EditorKeyLayout::label(const QString &id) const
{
    const auto own = m_labels.constFind(id);
    if (own != m_labels.cend())
        return *own;
    static const QHash<QString, QString> fixed {{"RETURN", "↵"}, {"UP", "▲"}, {"DOWN", "▼"},
        {"LEFT", "◀"}, {"RIGHT", "▶"}};
    if (const auto it = fixed.constFind(id); it != fixed.cend())
        return *it;
    for (const Key &key :
        joined({functionRow(), numberRow(), topRow(), homeRow(), bottomRow(), spaceRow()})) {
        if (key.id == id)
            return key.label;
    }
    return id;
}

QString EditorKeyLayout::displayName(const QString &id) const
{
    if (id == QLatin1String("RETURN"))
        return QStringLiteral("Enter");
    if (id == QLatin1String("SPACE"))
        return L10n::shared().string(QStringLiteral("kbedit.key.space"));
    const QString text = label(id);
    if (text.isEmpty())
        return id;
    return isOneCharacter(text) ? text.toUpper() : text;
}

// --- Geometry ---

double EditorKeyboardGeometry::aspect(bool showFunctionRow)
{
    return 16.65 / (showFunctionRow ? 7.15 : 6.2);
}

EditorKeyboardGeometry::EditorKeyboardGeometry(const EditorKeyLayout &layout, double width)
    : m_u(width / 16.65)
    , m_g(0.1 * m_u)
    , m_size(width, width / aspect(layout.showFunctionRow()))
{
    const double u = m_u, g = m_g;
    double y = kInset * u;
    if (layout.showFunctionRow()) {
        addRow(layout, layout.functionRow(), y, kFunctionRowHeight * u);
        y += (kFunctionRowHeight + kFunctionRowExtra) * u + g;
    }
    addRow(layout, layout.numberRow(), y, u);
    y += u + g;
    const double topY = y;
    addRow(layout, layout.topRow(), y, u);
    y += u + g;
    addRow(layout, layout.homeRow(), y, u);
    y += u + g;
    addRow(layout, layout.bottomRow(), y, u);
    y += u + g;
    const double spaceY = y;
    addRow(layout, layout.spaceRow(), y, u);

    const double right = kInset * u + 14.5 * u + 13.5 * g;
    if (layout.form() != KeyboardForm::ansi) {
        const QRectF frame(right - u, topY, u, 2 * u + g);
        const double barW = (u + g) * 0.75 - g;
        Face enter;
        enter.id = QStringLiteral("RETURN");
        enter.label = QStringLiteral("↵");
        enter.rect = frame;
        enter.outline = EnterKeyShape {barW, u, kCorner * u, 0}.path(frame);
        enter.faceUnit = u;
        enter.labelCenter = frame.topLeft() + QPointF(frame.width() - barW / 2, frame.height() / 2);
        m_faces << enter;
    }

    // The arrow cluster fills the last three units of the space row.
    const double arrowsX = right - (3 * u + 2 * g);
    const double h = (u - g) / 2;
    addKey(QStringLiteral("UP"), layout.label(QStringLiteral("UP")),
        QRectF(arrowsX + u + g, spaceY, u, h), kArrowFaceUnit * u);
    const char *lower[] = {"LEFT", "DOWN", "RIGHT"};
    for (int i = 0; i < 3; ++i) {
        const QString id = QString::fromLatin1(lower[i]);
        addKey(id, layout.label(id), QRectF(arrowsX + i * (u + g), spaceY + h + g, u, h),
            kArrowFaceUnit * u);
    }
}

void EditorKeyboardGeometry::addRow(
    const EditorKeyLayout &layout, const QList<EditorKeyLayout::Key> &keys, double y, double h)
{
    double x = kInset * m_u;
    for (const EditorKeyLayout::Key &key : keys) {
        const double w = key.w * m_u + (key.w - 1) * m_g;
        if (!key.spacer)
            addKey(key.id, layout.label(key.id), QRectF(x, y, w, h), m_u);
        x += w + m_g;
    }
}

void EditorKeyboardGeometry::addKey(
    const QString &id, const QString &label, const QRectF &rect, double faceUnit)
{
    Face face;
    face.id = id;
    face.label = label;
    face.rect = rect;
    face.outline.addRoundedRect(rect, kCorner * faceUnit, kCorner * faceUnit);
    face.faceUnit = faceUnit;
    face.labelCenter = rect.center();
    m_faces << face;
}

const EditorKeyboardGeometry::Face *EditorKeyboardGeometry::face(const QString &id) const
{
    for (const Face &f : m_faces) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

std::optional<QString> EditorKeyboardGeometry::keyAt(const QPointF &point) const
{
    for (const Face &f : m_faces) {
        if (f.outline.contains(point))
            return f.id;
    }
    return std::nullopt;
}

} // namespace fingora
