#pragma once
// The keyboard editor's own key grid for one keyboard form: its rows, the keys a selection can
// hold, and each key's label and title. Key ids are the names under which the custom design
// stores colours and legends; letter and symbol ids are the characters the built-in Norwegian
// tables give those positions, whatever the user types with (the current layout only relabels
// them). Built afresh whenever needed; holds nothing beyond its three fields.

#include "model/keymodel/KeyboardForm.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace fingora {

class AppState;

class EditorKeyLayout {
public:
    struct Key {
        QString id;
        // Used when the current layout gives the id no label; empty for the space bar and gaps.
        QString label;
        double w = 1;
        // The place of the ISO Enter: never drawn as a key and never selectable.
        bool spacer = false;
        bool operator==(const Key &) const = default;
    };

    EditorKeyLayout(KeyboardForm form, bool showFunctionRow, QHash<QString, QString> labels = {});
    // The form the settings choose (override, else detected), their function-row switch and the
    // current input source's labels.
    static EditorKeyLayout fromSettings(const AppState &state);

    KeyboardForm form() const { return m_form; }
    bool showFunctionRow() const { return m_showFunctionRow; }

    // One width-1 key per character.
    static QList<Key> letters(const QString &characters);

    QList<Key> functionRow() const;
    QList<Key> numberRow() const;
    QList<Key> topRow() const;
    QList<Key> homeRow() const;
    QList<Key> bottomRow() const;
    QList<Key> spaceRow() const;

    // Every selectable id, in drawing order; the ISO Enter after the rows, the arrows last.
    QStringList allKeys() const;
    // The width-1 keys of the three letter rows whose current label is one letter.
    QStringList letterKeys() const;
    QString label(const QString &id) const;
    // The key's name in the inspector's title.
    QString displayName(const QString &id) const;

private:
    KeyboardForm m_form;
    bool m_showFunctionRow;
    QHash<QString, QString> m_labels;
};

// Where each key of the editor's small keyboard lies at a given width: rows of keys u wide
// (u = width / 16.65) with gaps of 0.1 u, the ISO Enter as an L over its two gaps, and the arrow
// cluster beside the space row.
class EditorKeyboardGeometry {
public:
    struct Face {
        QString id;
        QString label;
        QRectF rect;
        // The key's outline in the keyboard's coordinates (the L for the ISO Enter).
        QPainterPath outline;
        // The size unit its label, ring and depth are drawn with (smaller on the arrows).
        double faceUnit = 0;
        // Where the label is centred.
        QPointF labelCenter;
    };

    EditorKeyboardGeometry(const EditorKeyLayout &layout, double width);

    // width : height = 16.65 : 7.15 with the function row, 16.65 : 6.2 without.
    static double aspect(bool showFunctionRow);
    double unit() const { return m_u; }
    QSizeF size() const { return m_size; }
    const QList<Face> &faces() const { return m_faces; }
    const Face *face(const QString &id) const;
    // The key whose outline holds the point: the ISO Enter only inside its L, so the corner
    // under its upper part belongs to the key beneath.
    std::optional<QString> keyAt(const QPointF &point) const;

private:
    void addRow(const EditorKeyLayout &layout, const QList<EditorKeyLayout::Key> &keys, double y,
        double h);
    void addKey(const QString &id, const QString &label, const QRectF &rect, double faceUnit);

    double m_u = 0;
    double m_g = 0;
    QSizeF m_size;
    QList<Face> m_faces;
};

} // namespace fingora
