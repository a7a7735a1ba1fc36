#pragma once
// The snooze button's menu: five snooze lengths and, when the front application can be
// excluded, a row that hides the keyboard there for good. It only reports the choice; the
// corner controls close it and post the command. The popup that carries it closes on a click
// outside or Escape, and tells its owner when it closes however that happens.

#include "model/overlay/OverlayChrome.h"
#include "model/renderer/KeyboardTheme.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class SnoozeMenuCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int cardWidth = 190;
    static constexpr int excludeRowMinutes = 0; // the exclude row's id in the hover state

    SnoozeMenuCard(KeyboardTheme theme, std::function<void(int)> onPick,
        std::optional<QString> excludeAppName, std::function<void()> onExcludeApp,
        QWidget *parent = nullptr);

    // The rows as drawn (for tests and the gallery).
    QList<OverlayChrome::SnoozeMenuRow> rows() const { return m_rows; }
    std::optional<int> hoveredOption() const { return m_hover.hovered; }
    bool excludeHovered() const { return m_excludeHovered; }
    // The row widget of an option (minutes) or of the exclude row.
    QWidget *optionRow(int minutes) const;
    QWidget *excludeRow() const { return m_excludeRow; }
    QSize sizeHint() const override;
    // The quick-picker surface of the theme.
    Color surfaceColor() const;

    // Hover reports of the rows, in whatever order they arrive.
    void rowEntered(int minutes);
    void rowExited(int minutes);
    void excludeHover(bool hovered);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KeyboardTheme m_theme;
    QList<OverlayChrome::SnoozeMenuRow> m_rows;
    OverlayChrome::SnoozeMenuHover m_hover;
    bool m_excludeHovered = false;
    QList<QPair<int, QWidget *>> m_optionRows;
    QWidget *m_excludeRow = nullptr;
};

class SnoozeMenuPopup : public QWidget {
    Q_OBJECT
public:
    explicit SnoozeMenuPopup(SnoozeMenuCard *card);
    SnoozeMenuCard *card() const { return m_card; }
    // Opens below `anchor` (above it when there is no room below).
    void showBelow(QWidget *anchor);
    std::function<void()> onClosed;

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SnoozeMenuCard *m_card;
};

} // namespace fingora
