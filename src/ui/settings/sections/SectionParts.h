#pragma once
// Small pieces the settings sections share: a translated text by key, a wrapping note, an entry
// that exists only while a condition holds, a leading symbol-and-text label, and the plain
// buttons whose face is a symbol and a text (optionally on a filled plate).

#include "model/renderer/TextStyle.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <functional>
#include <initializer_list>

namespace fingora {

class RefreshHub;
class SettingsText;

namespace SectionParts {

// A function that returns the translation of `key` at every call.
std::function<QString()> text(const char *key);

// `w` with the object name tests and deep links find it by.
QWidget *named(QWidget *w, const char *name);

// The indented block of settings that belong to the row above.
QWidget *subSetting(std::initializer_list<QWidget *> rows);

// `color` at opacity `alpha`.
QColor withAlpha(QColor color, double alpha);

// A note in the system font that wraps onto as many lines as it needs.
SettingsText *note(RefreshHub &hub, const char *key, double size, double opacity);

// Shows `entry` exactly while `exists` holds, checked at every refresh of the panel.
QWidget *onlyWhile(RefreshHub &hub, QWidget *entry, std::function<bool()> exists);

// A symbol in front of a wrapping text, top-aligned.
QWidget *symbolLabel(RefreshHub &hub, const QString &symbol, const QColor &symbolColor,
    std::function<QString()> text, const QFont &font, const QColor &color);

} // namespace SectionParts

// A plain button: a symbol and a text side by side (a trailing symbol at the far end when given),
// on a plate when `plate` is valid. Its whole rectangle takes clicks.
class FaceButton : public QAbstractButton {
public:
    struct Face {
        std::function<QString()> symbol; // none: the text alone
        std::function<QString()> text;
        QFont font;
        std::function<QColor()> ink;
        std::function<QColor()> plate = nullptr;
        double spacing = 6;
        double radius = 8; // a capsule when negative
        QMargins padding {0, 0, 0, 0};
        bool fullWidth = false;
        bool centred = false;
        QString trailingSymbol;
    };

    explicit FaceButton(RefreshHub &hub, Face face, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    double contentWidth() const;

    Face m_face;
};

} // namespace fingora
