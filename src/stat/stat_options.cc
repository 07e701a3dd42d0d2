#include "stat/stat_options.h"

#include <getopt.h>

#include <string>

const char kStatUsage[] =
    "Usage: drawstat [--odds=N] [--histogram] [--svg=FILE] [--no-replay] [FILE...]\n"
    "Reads the results of drawone or drawtwo (standard input when no FILE or '-' is given)\n"
    "and reports how the intervals between hits are distributed, beside the geometric law.\n"
    "\n"
    "  --odds=N      compare with a hit chance of 1/N (default 200)\n"
    "  --histogram   write a tab-separated table of the counts of every interval instead\n"
    "  --svg=FILE    also draw a histogram of the intervals into FILE as SVG\n"
    "  --no-replay   check the lines among themselves only, without naming the run\n"
    "  --help        show this text\n"
    "  --version     show the version\n";

namespace {

enum OptionCode { kOdds = 1, kHistogram, kSvg, kNoReplay, kHelp, kVersion };

constexpr option kLongOptions[] = {
    {"odds", required_argument, nullptr, kOdds},
    {"histogram", no_argument, nullptr, kHistogram},
    {"svg", required_argument, nullptr, kSvg},
    {"no-replay", no_argument, nullptr, kNoReplay},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// A whole number from 2 to kLargestOdds, in decimal digits and nothing else.
bool read_odds(const char* text, Count& odds)
{
    if (*text == '\0')
        return false;
    Count value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        value = value * 10 + (*c - '0');
        if (value > kLargestOdds)
            return false;
    }
    odds = value;
    return value >= 2;
}

StatCommandLine bad(StatCommandLine line, std::string error)
{
    line.request = StatRequest::bad_command_line;
    line.error = std::move(error);
    return line;
}

// getopt has stepped past a long option it refuses, but not past a cluster of short ones, whose
// letter it gives instead; a long option given a value it does not take comes back as its code.
std::string unknown_option_error(char** argv)
{
    if (optopt >= kOdds && optopt <= kVersion)
        return "option '" + std::string(argv[optind - 1]) + "' takes no value";
    if (optopt != 0)
        return std::string("unknown option '-") + static_cast<char>(optopt) + "'";
    return "unknown option '" + std::string(argv[optind - 1]) + "'";
}

}  // namespace

StatCommandLine read_stat_command_line(int argc, char** argv)
{
    StatCommandLine line;
    // Messages are this program's own; 0 makes getopt start afresh, as every call must.
    opterr = 0;
    optind = 0;
    // The leading ':' tells a missing value apart from an unknown option.
    for (;;) {
        int code = getopt_long(argc, argv, ":", kLongOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        case kOdds:
            if (!read_odds(optarg, line.options.odds))
                return bad(line, "--odds takes a whole number from 2 to " +
                                     std::to_string(kLargestOdds) + ", not '" + optarg + "'");
            break;
        case kHistogram:
            line.options.histogram = true;
            break;
        case kSvg:
            if (*optarg == '\0')
                return bad(line, "--svg needs a file name");
            line.options.svg_path = optarg;
            break;
        case kNoReplay:
            line.options.replay = false;
            break;
        case kHelp:
            line.request = StatRequest::help;
            return line;
        case kVersion:
            line.request = StatRequest::version;
            return line;
        case ':':
            return bad(line, "option '" + std::string(argv[optind - 1]) + "' needs a value");
        default:
            return bad(line, unknown_option_error(argv));
        }
    }
    for (int i = optind; i < argc; ++i)
        line.options.files.push_back(argv[i]);
    return line;
}
