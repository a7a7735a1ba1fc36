#pragma once
// Text drawing and widgets need an application: one for the whole benchmark program, made on
// first use, on the offscreen platform (no display needed) unless another is asked for.

namespace fingora::bench {

void ensureGuiApplication();

} // namespace fingora::bench
