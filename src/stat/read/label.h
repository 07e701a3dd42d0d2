#pragma once
#include <optional>
#include <string_view>

#include "common/text_encoding.h"

// The programs are built with their texts in code page 932 or in UTF-8, and drawstat reads what
// either build writes.
enum class LabelEncoding { unknown, cp932, utf8 };

// A text of the programs in both of the encodings they are built with.
struct Label {
    std::string_view cp932;
    std::string_view utf8;
};

template <shift_jis::Utf8Text text>
constexpr Label label()
{
    return {cp932<text>, utf8<text>};
}

// The encoding in which `label` starts `line`, which then holds what follows it; none where it
// starts it in neither.
inline std::optional<LabelEncoding> strip_label(std::string_view& line, const Label& label)
{
    for (LabelEncoding encoding : {LabelEncoding::cp932, LabelEncoding::utf8}) {
        std::string_view text = encoding == LabelEncoding::cp932 ? label.cp932 : label.utf8;
        if (line.substr(0, text.size()) == text) {
            line.remove_prefix(text.size());
            return encoding;
        }
    }
    return std::nullopt;
}
