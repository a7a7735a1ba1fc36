#pragma once
// A small dialog window in the settings window's own look: the dark panel, a bold title, a line
// of explanation, what the caller adds below it, and a row of buttons at the right. It is as
// wide as its texts (the explanation wraps only past the widest a dialog grows) and keeps a
// margin on every side. Escape rejects it.

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace fingora {

class KitButton;

class KitDialog : public QDialog {
public:
    // The widest its texts make it.
    static constexpr int maxTextWidth = 420;
    static constexpr int margin = 20;

    KitDialog(const QString &title, const QString &message, QWidget *parent = nullptr);

    // Adds a widget below the explanation.
    void addContent(QWidget *widget);
    // A button of the row; an accepting one is also what Return presses.
    KitButton *addButton(std::function<QString()> title, bool accepts);
    // A text field in the dialog's look.
    static QLineEdit *makeField(const QString &text, double fontSize, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVBoxLayout *m_column;
    QHBoxLayout *m_buttons;
    KitButton *m_accept = nullptr;
};

} // namespace fingora
