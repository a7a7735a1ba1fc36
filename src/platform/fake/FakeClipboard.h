#pragma once
// A clipboard a test fills.

#include "platform/ports/Clipboard.h"

namespace fingora {

class FakeClipboard : public Clipboard {
public:
    std::optional<QString> text() const override { return contents; }
    void setText(const QString &text) override { contents = text; }
    std::optional<QString> contents;
};

} // namespace fingora
