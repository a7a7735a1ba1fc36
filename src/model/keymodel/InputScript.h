#pragma once
// The native script an input method types: Korean Hangul, Japanese kana or Chinese Zhuyin. It
// travels as an optional: none means Latin typing.

namespace fingora {

enum class InputScript { hangul, kana, zhuyin };

} // namespace fingora
