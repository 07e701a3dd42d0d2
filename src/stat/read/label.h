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

inline std::string_view in_encoding(const Label& label, LabelEncoding encoding)
{
    return encoding == LabelEncoding::cp932 ? label.cp932 : label.utf8;
}

// The encoding in which `label` starts `line`, which then holds what follows it; none where it
// starts it in neither.
inline std::optional<LabelEncoding> strip_label(std::string_view& line, const Label& label)
{
    for (LabelEncoding encoding : {LabelEncoding::cp932, LabelEncoding::utf8}) {
        std::string_view text = in_encoding(label, encoding);
        if (line.substr(0, text.size()) == text) {
            line.remove_prefix(text.size());
            return encoding;
        }
    }
    return std::nullopt;
}
