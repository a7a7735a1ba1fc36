#pragma once
// The keyboard editor's small keyboard, drawn from its own key grid with the design read
// straight from the settings state; clicking a key only reports it, the page owns the
// selection. Also the key face every editor key is drawn with, the fixed-size preview keycap
// and the template thumbnails.

#include "model/editor/CustomKeyboardTemplate.h"
#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPainterPath>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class AppState;
class EditorKeyLayout;

struct EditorKeyFace {
    Color fill;
    std::optional<KeyLegend> legend;
    QString label;
    bool selected = false;
    // How far the selection ring is drawn in (0 none, 1 full); the small keyboard eases it in
    // and out over 0.12 s when a key's selection changes.
    double ring = 0;
    bool hover = false;
    // The face's size unit: ring, depth and label sizes are fractions of it.
    double u = 40;

    // Dark grey on a light fill, near white otherwise.
    Color textColor() const;
    void paint(QPainter &painter, const QPainterPath &outline, const QPointF &labelCenter) const;
};

class EditorMiniKeyboard : public QWidget {
public:
    // `layout` and `selection` are read at every paint; `onTap` gets the key and whether Shift
    // or Control was held.
    EditorMiniKeyboard(AppState &state, std::function<EditorKeyLayout()> layout,
        std::function<QSet<QString>()> selection,
        std::function<void(const QString &, bool)> onTap, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // Where a key lies at the current size (the ISO Enter's frame for "RETURN"); empty when
    // the grid has no such key.
    QRectF keyRect(const QString &id) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::optional<QString> keyAt(const QPointF &point) const;

    AppState &m_state;
    std::function<EditorKeyLayout()> m_layout;
    std::function<QSet<QString>()> m_selection;
    std::function<void(const QString &, bool)> m_onTap;
    // How far the selection ring of `id` stands, and whether a ring is still moving.
    double ringLevel(const QString &id, bool selected, qint64 now) const;

    std::optional<QString> m_hover;
    std::optional<QString> m_pressed;
    // The selection the last paint showed, and when each key's ring began to change.
    std::optional<QSet<QString>> m_shown;
    QHash<QString, qint64> m_ringChanged;
    QElapsedTimer m_clock;
    QTimer *m_ringTick;
};

// A key face at a fixed square size that ignores the pointer: the inspector's and the legend
// tabs' preview of a key.
class EditorKeycap : public QWidget {
public:
    EditorKeycap(double size, std::function<EditorKeyFace()> face, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_size;
    std::function<EditorKeyFace()> m_face;
};

// Three rows of eleven keys on a panel in a template's colours.
class TemplateThumbnail : public QWidget {
public:
    TemplateThumbnail(CustomKeyboardTemplate t, QWidget *parent = nullptr);
    // The colour of the cell in row 0...2 and column 0...10.
    static Color cellColor(const CustomKeyboardTemplates::Palette &palette, int row, int column);
    static void paint(QPainter &painter, const QRectF &frame, CustomKeyboardTemplate t);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CustomKeyboardTemplate m_template;
};

} // namespace fingora
