// The one instantiation of the property types most objects use (declared extern in the header).

#include "runtime/Published.h"

namespace fingora {

template class Published<bool>;
template class Published<int>;
template class Published<double>;
template class Published<qint64>;
template class Published<QString>;
template class Published<std::optional<QString>>;

} // namespace fingora
