#pragma once
// A selectable answer card of the tour: a rounded, half-white card around the caller's content,
// outlined in the accent colour while selected. With `showsRadio` a header row says "Valgt" or
// "Velg dette" beside a radio mark. A click anywhere on the card runs the action; the page then
// marks the card selected.

#include <QAbstractButton>

#include <functional>

class QVBoxLayout;

namespace fingora {

class TourChoice : public QAbstractButton {
public:
    TourChoice(bool showsRadio, std::function<void()> action, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The content column, below the header row; its widgets take no clicks of their own.
    QVBoxLayout *content() const { return m_content; }
    void addContent(QWidget *widget, int stretch = 0);

    static constexpr double radius = 12;
    static constexpr double padding = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_showsRadio;
    bool m_selected = false;
    QVBoxLayout *m_content;
};

} // namespace fingora
