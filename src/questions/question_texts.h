// The question texts of the two sets, indexed by question number (slot 0 empty).
#pragma once

#include <array>
#include <string_view>

namespace quill::questions {

extern const std::array<std::string_view, 73> kScreenplayTexts;
extern const std::array<std::string_view, 73> kNovelTexts;

}  // namespace quill::questions
