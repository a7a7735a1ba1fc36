#pragma once
// A clipboard a test fills and reads.

#include "platform/ports/Clipboard.h"

namespace fingora {

class FakeClipboard : public Clipboard {
public:
    std::optional<QString> text() const override { return contents; }
    void setText(const QString &text) override
    {
        contents = text;
        image = QImage();
    }
    void setImage(const QImage &i) override
    {
        image = i;
        contents.reset();
    }
    std::optional<QString> contents;
    QImage image;
};

} // namespace fingora
