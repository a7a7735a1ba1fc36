#pragma once
// Japanese or Chinese content typed with Latin letters (a romaji or pinyin input method). It
// travels as an optional beside the input script: none means ordinary Latin content.

namespace fingora {

enum class CJKLatinFlavor { romaji, pinyin };

} // namespace fingora
