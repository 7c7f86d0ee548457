// The error helper of the multibody model's entities.
#include "core/entity_math.h"

namespace orvex::detail {

void RaiseModelError(int code) { throw ERROR_EXCEPTION(code, nullptr, nullptr, nullptr); }

}  // namespace orvex::detail
