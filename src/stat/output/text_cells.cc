#include "stat/output/text_cells.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>

Heading operator+(const Heading& first, const Heading& second)
{
    return {first.text + second.text, first.width + second.width};
}

void append_cell(std::string& line, const Heading& text, int width)
{
    if (text.width < width)
        line.append(static_cast<std::size_t>(width - text.width), ' ');
    line += text.text;
}

void append_cell(std::string& line, const std::string& figure, int width)
{
    append_cell(line, Heading{figure, static_cast<int>(figure.size())}, width);
}

std::string formatted(const char* format, ...)
{
    char text[64];
    va_list values;
    va_start(values, format);
    std::vsnprintf(text, sizeof text, format, values);
    va_end(values);
    return text;
}

std::string one_in(double times, int digits, int decimals)
{
    if (!(times > 0) || !std::isfinite(times))
        return "---";
    std::string fixed = formatted("1 / %*.*f", digits, decimals, times);
    if (fixed.size() <= static_cast<std::size_t>(digits) + 4)
        return fixed;
    return formatted("1 / %*.3e", digits, times);
}

std::string percent_text(double chance)
{
    constexpr double kSmallestShown = 0.0001;
    if (chance < kSmallestShown)
        return std::string("0.01%") + encoded<"未満">;
    return formatted("%.2f%%", chance * kPercent);
}

void write_line(std::FILE* out, const std::string& line)
{
    std::fputs(line.c_str(), out);
    std::fputc('\n', out);
}

void write_trimmed(std::FILE* out, std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    write_line(out, line);
}
