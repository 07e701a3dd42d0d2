/*
 * Turns the arguments into a CommandLine without printing anything or ending the process.
 * scan_command_line goes from left to right and hands each option letter, with the text glued to
 * it, to apply_option, which changes the settings in place, so the order of options matters. A
 * file name or an unknown letter ends the scan, and later arguments are not read.
 */
#include "front/options.h"

namespace {

bool starts_option(char c)
{
    return c == '-' || c == '/';
}

char lower_ascii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Applies the option whose letter is `letter`; false when there is no such option.
bool apply_option(char letter, const char* value, CommandLine& line)
{
    RunOptions& options = line.options;
    // Options without a value ignore what is glued to their letter: "-mt" sets show_hit_number and
    // nothing else.
    switch (lower_ascii(letter)) {
    case 'p':
        line.plain = true;
        return true;
    case 'n':
        options.trial_limit = read_option_value(value);
        return true;
    case 'w':
        options.hit_limit = read_option_value(value);
        // Replaces the limit of an earlier -n: "-n500 -w10" leaves -1 here, while "-w10 -n500"
        // keeps both 10 hits and 500 trials.
        options.trial_limit = -1;
        return true;
    case 's':
        options.seed = static_cast<std::uint32_t>(read_option_value(value));
        return true;
    case 'm':
        options.show_hit_number = true;
        return true;
    case 'i':
        options.show_running = true;
        return true;
    case 't':
        options.totals = true;
        return true;
    case 'b':
        options.brief = true;
        options.totals = true;
        return true;
    case 'l':
        options.table = true;
        // Clears only what earlier options set; totals is left alone, so "-b -l" still has it on.
        options.brief = false;
        options.show_hit_number = false;
        options.show_running = false;
        return true;
    default:
        return false;
    }
}

}  // namespace

std::int32_t read_option_value(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    // Unsigned arithmetic wraps modulo 2^32 as the value's range asks, without overflow.
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t>(*text - '0');
    if (negative)
        value = 0u - value;
    // For "-1", 0u - 1 is 4294967295, which converts to -1; "4294967297" has already wrapped to 1.
    return static_cast<std::int32_t>(value);
}

CommandLine scan_command_line(int argc, const char* const* argv, const RunOptions& defaults)
{
    CommandLine line;
    line.options = defaults;
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (!starts_option(argument[0])) {
            // Points into argv, which must therefore outlive the CommandLine.
            line.log_file_name = argument;
            break;
        }
        // A bare "-" or "/" reaches apply_option with the terminating NUL, which no option has.
        if (!apply_option(argument[1], argument[1] == '\0' ? argument + 1 : argument + 2, line)) {
            line.unknown_option = true;
            break;
        }
    }
    return line;
}
