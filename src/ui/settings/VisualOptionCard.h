#pragma once
// The option cards most settings are chosen with: a small live preview above the option's
// name, tinted and ringed while the setting holds the card's value; a click writes the value
// (also when it already holds it). The preview is shown only while previews are allowed in
// its part of the window; otherwise the card keeps its empty dark slot. `VisualOptionRow` puts
// a title, an optional detail line and its cards side by side; `boolVisualToggleRow` is the
// off/on pair for a yes-or-no setting.

#include "ui/settings/Binding.h"
#include "ui/settings/PreviewScope.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace fingora {

class RefreshHub;

class VisualOptionCard : public QWidget, public PreviewAware {
public:
    // `preview` (may be null) is owned by the card.
    VisualOptionCard(RefreshHub &hub, std::function<QString()> title,
        std::function<bool()> isSelected, std::function<void()> select, const QColor &selectedTint,
        QWidget *preview, QWidget *parent = nullptr);

    template<class T>
    static VisualOptionCard *make(RefreshHub &hub, const T &value, std::function<QString()> title,
        Binding<T> selection, const QColor &tint, QWidget *preview, QWidget *parent = nullptr)
    {
        return new VisualOptionCard(
            hub, std::move(title), [get = selection.get, value] { return get() == value; },
            [set = selection.set, value] { set(value); }, tint, preview, parent);
    }

    bool isSelected() const { return m_isSelected(); }
    QWidget *preview() const { return m_preview; }
    // The slot the preview fills (card coordinates).
    QRect previewSlot() const;

    void previewsActiveChanged() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<QString()> m_title;
    std::function<bool()> m_isSelected;
    std::function<void()> m_select;
    QColor m_tint;
    QWidget *m_preview;
};

class VisualOptionRow : public QWidget {
public:
    VisualOptionRow(RefreshHub &hub, std::function<QString()> title,
        std::function<QString()> detail = nullptr, QWidget *parent = nullptr);
    void addCard(QWidget *card);
    QHBoxLayout *cards() const { return m_cards; }

private:
    QHBoxLayout *m_cards;
};

// "common.off" with `off` and "common.on" with `on`, both in the accent colour.
VisualOptionRow *boolVisualToggleRow(RefreshHub &hub, std::function<QString()> title,
    std::function<QString()> detail, Binding<bool> isOn, QWidget *off, QWidget *on,
    QWidget *parent = nullptr);

} // namespace fingora
