#include "ui/settings/KitDialog.h"

#include "ui/settings/KitButton.h"
#include "ui/settings/SettingsStyle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace fingora {

using namespace SettingsStyle;

namespace {

QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    // As wide as the text, up to the dialog's widest; wrapped only past that.
    const int natural = QFontMetrics(font).horizontalAdvance(text) + 2;
    l->setWordWrap(natural > KitDialog::maxTextWidth);
    l->setMinimumWidth(std::min(natural, KitDialog::maxTextWidth));
    l->setMaximumWidth(KitDialog::maxTextWidth);
    return l;
}

} // namespace

KitDialog::KitDialog(const QString &title, const QString &message, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setAutoFillBackground(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, grey(panelGrey));
    palette.setColor(QPalette::WindowText, white(0.95));
    setPalette(palette);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(margin, margin - 4, margin, margin - 4);
    m_column->setSpacing(8);
    m_column->setSizeConstraint(QLayout::SetFixedSize);
    m_column->addWidget(label(title, systemFont(14, FontWeight::bold), white(0.95), this));
    if (!message.isEmpty())
        m_column->addWidget(label(message, systemFont(12), white(0.62), this));
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(8);
    m_buttons->addStretch(1);
    m_column->addSpacing(6);
    m_column->addLayout(m_buttons);
}

void KitDialog::addContent(QWidget *widget)
{
    widget->setParent(this);
    // Above the button row and the space before it.
    m_column->insertWidget(m_column->count() - 2, widget);
}

KitButton *KitDialog::addButton(std::function<QString()> title, bool accepts)
{
    auto *button = new KitButton(std::move(title), 12, false, this);
    if (accepts) {
        m_accept = button;
        button->setTextColor(Qt::white);
        connect(button, &QAbstractButton::clicked, this, &QDialog::accept);
    } else {
        connect(button, &QAbstractButton::clicked, this, &QDialog::reject);
    }
    m_buttons->addWidget(button);
    return button;
}

QLineEdit *KitDialog::makeField(const QString &text, double fontSize, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setFont(systemFont(fontSize));
    field->setStyleSheet(QStringLiteral(
        "QLineEdit { background: rgba(255,255,255,0.08); color: white; border: 1px solid "
        "rgba(255,255,255,0.25); border-radius: 6px; padding: 4px 6px; "
        "selection-background-color: rgb(10,132,255); }"
        "QLineEdit:focus { border: 1px solid rgb(10,132,255); }"));
    return field;
}

void KitDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), grey(panelGrey));
}

void KitDialog::keyPressEvent(QKeyEvent *event)
{
    // Return takes the accepting button, as a default button would.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_accept) {
        m_accept->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace fingora
