// The status line's hint for a help context.
#pragma once

#include <string_view>

namespace quill {

// Hint text for `helpContext`: context 1, the menu hints 1001..1120 and the dialog hints
// 2000..2094; "" for every other context and for contexts without a hint.
std::string_view hintFor(int helpContext);

}  // namespace quill
