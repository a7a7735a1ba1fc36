#pragma once
// The desktop clipboard through Qt (the X11 CLIPBOARD selection).

#include "platform/ports/Clipboard.h"

namespace fingora {

class QtClipboard : public Clipboard {
public:
    std::optional<QString> text() const override;
    void setText(const QString &text) override;
    void setImage(const QImage &image) override;
};

} // namespace fingora
