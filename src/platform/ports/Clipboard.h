#pragma once
// The desktop's clipboard (not the primary selection): read for pasted practice text, written
// with a copied test result.

#include <QImage>
#include <QString>

#include <optional>

namespace fingora {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text, or none when it holds no text.
    virtual std::optional<QString> text() const = 0;
    // Replaces the clipboard's contents with plain text.
    virtual void setText(const QString &text) = 0;
    // Replaces the clipboard's contents with an image (offered as PNG).
    virtual void setImage(const QImage &image) = 0;
};

} // namespace fingora
