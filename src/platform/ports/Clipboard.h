#pragma once
// The desktop's clipboard, as far as the settings state reads it.

#include <QString>

#include <optional>

namespace fingora {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text, or none when it holds no text.
    virtual std::optional<QString> text() const = 0;
};

} // namespace fingora
