#pragma once
// The settings window's pop-up menus: their dark look, how they open above the panel, the
// pop-up button that shows the chosen item with its chevrons, and `MenuPicker`, such a button
// over a list of labelled choices.

#include "ui/settings/Binding.h"

#include <QAbstractButton>

#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QPainter;

namespace fingora {

class PanelWindowSystem;

namespace PopUpMenus {

// A new menu in the settings window's dark look.
QMenu *make(QWidget *parent);
// Opens the menu at `at` (global), above the panel in our own stacking.
void open(QMenu *menu, PanelWindowSystem *windows, QPoint at);
// The button's plate, its text and the up and down chevrons.
void paintButton(QPainter &painter, const QRectF &rect, const QString &text, bool down);

} // namespace PopUpMenus

// A pop-up button over fixed choices, each with its label; choosing one writes it (also when it
// is already chosen).
template<class T> class MenuPicker;

class MenuPickerBase : public QAbstractButton {
public:
    MenuPickerBase(PanelWindowSystem *windows, QWidget *parent);
    // A new menu of every choice, the chosen one checked.
    virtual QMenu *buildMenu(QWidget *parent) = 0;
    QSize sizeHint() const override;

protected:
    virtual QString currentLabel() const = 0;
    virtual QStringList labels() const = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    PanelWindowSystem *m_windows;
};

template<class T> class MenuPicker : public MenuPickerBase {
public:
    MenuPicker(Binding<T> value, std::vector<std::pair<T, QString>> choices, PanelWindowSystem *windows,
        QWidget *parent = nullptr)
        : MenuPickerBase(windows, parent)
        , m_value(std::move(value))
        , m_choices(std::move(choices))
    { }

    QMenu *buildMenu(QWidget *parent) override;
    void choose(const T &value) { m_value.set(value); }

protected:
    QString currentLabel() const override
    {
        const T current = m_value.get();
        for (const auto &[value, label] : m_choices) {
            if (value == current)
                return label;
        }
        return {};
    }
    QStringList labels() const override
    {
        QStringList out;
        for (const auto &choice : m_choices)
            out << choice.second;
        return out;
    }

private:
    Binding<T> m_value;
    std::vector<std::pair<T, QString>> m_choices;
};

namespace PopUpMenus {
// Adds a checkable item that runs `choose` (for the template above).
void addChoice(QMenu *menu, const QString &label, bool checked, std::function<void()> choose);
} // namespace PopUpMenus

template<class T> QMenu *MenuPicker<T>::buildMenu(QWidget *parent)
{
    QMenu *menu = PopUpMenus::make(parent);
    const T current = m_value.get();
    for (const auto &[value, label] : m_choices) {
        const T chosen = value;
        PopUpMenus::addChoice(menu, label, value == current, [this, chosen] { choose(chosen); });
    }
    return menu;
}

} // namespace fingora
