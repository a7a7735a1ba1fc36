#pragma once
// A two-way binding of a control to one value: read on every redraw, written on interaction.
// Most bind a published property of the settings state directly; some write through a setter
// that does more.

#include "runtime/Published.h"

#include <functional>

namespace fingora {

template<class T> struct Binding {
    std::function<T()> get;
    std::function<void(const T &)> set;
};

template<class T> Binding<T> bind(Published<T> &property)
{
    return {[&property] { return property(); }, [&property](const T &v) { property = v; }};
}

} // namespace fingora
