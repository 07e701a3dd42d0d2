#include "stat/options.h"

#include <getopt.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "common/text_encoding.h"
#include "stat/base/names.h"
#include "stat/base/standard_input.h"

const char* const kStatUsage = encoded<
    "使い方: drawstat [オプション]... [FILE]...\n"
    "drawone・drawtwoの結果を読み（FILEがないか - のときは標準入力）、\n"
    "大当りの間のはまりの分布を理論値（幾何分布）と比較します.\n"
    "\n"
    "  --odds=N          当り確率1/Nの理論値と比較（既定は200）\n"
    "  --tail=N[,N...]   はまりN回以上の行を表に加える\n"
    "  --compare=FILE    FILEのはまりを他のFILEのはまりと比較（複数のFILEは合算）\n"
    "  --numbers         1行に1つの整数をはまりとして読む（書式の検査も再生もなし）\n"
    "  --histogram       報告の代わりに、はまりの度数の表をタブ区切りで出力\n"
    "  --bin-width=N     --histogramの表をN回転ずつの区間にまとめる\n"
    "  --no-plot         報告の文字の度数図を省く\n"
    "  --svg=FILE        はまりの度数図をSVGでFILEにも描く\n"
    "  --no-replay       実行を再生せず、行どうしの検査だけをする\n"
    "  --day=N           1日N回転の当りとはまりの表を加える（FILEがなければ表だけ）\n"
    "  -h, --help        この説明を表示\n"
    "  --version         版を表示\n">;

namespace {

enum OptionCode {
    kOdds = 1,
    kTail,
    kHistogram,
    kBinWidth,
    kNoPlot,
    kNumbers,
    kCompare,
    kSvg,
    kNoReplay,
    kDay,
    kHelp,
    kVersion
};

constexpr option kLongOptions[] = {
    {"odds", required_argument, nullptr, kOdds},
    {"tail", required_argument, nullptr, kTail},
    {"histogram", no_argument, nullptr, kHistogram},
    {"bin-width", required_argument, nullptr, kBinWidth},
    {"no-plot", no_argument, nullptr, kNoPlot},
    {"numbers", no_argument, nullptr, kNumbers},
    {"compare", required_argument, nullptr, kCompare},
    {"svg", required_argument, nullptr, kSvg},
    {"no-replay", no_argument, nullptr, kNoReplay},
    {"day", required_argument, nullptr, kDay},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The short options: -h alone, as most GNU tools take it. The leading ':' tells a missing value
// apart from an unknown option.
constexpr const char* kShortOptions = ":h";

// A whole number from `least` to `most`, in decimal digits and nothing else; `end` is where the
// digits stop, at the end of the text or at a comma.
bool read_whole_number(const char* text, const char*& end, Count least, Count most, Count& number)
{
    Count value = 0;
    end = text;
    for (; *end >= '0' && *end <= '9'; ++end) {
        value = value * 10 + (*end - '0');
        if (value > most)
            return false;
    }
    if (end == text || value < least)
        return false;
    number = value;
    return true;
}

// The steps of the last decimal of the odds in one.
constexpr Count odds_steps_per_one()
{
    Count steps = 1;
    for (int decimal = 0; decimal < kOddsDecimals; ++decimal)
        steps *= 10;
    return steps;
}

// A decimal of at most kOddsDecimals places, such as 319.6, held against the range in its last
// decimal's steps, which count every such odds exactly, and read as the double nearest to it.
bool read_odds(const char* text, double& odds)
{
    const char* end;
    Count whole;
    if (!read_whole_number(text, end, 0, kLargestOdds, whole))
        return false;
    Count steps = whole;
    int decimals = 0;
    if (*end == '.') {
        for (++end; *end >= '0' && *end <= '9' && decimals < kOddsDecimals; ++end, ++decimals)
            steps = steps * 10 + (*end - '0');
        if (decimals == 0)
            return false;
    }
    for (int unwritten = decimals; unwritten < kOddsDecimals; ++unwritten)
        steps *= 10;
    if (*end != '\0' || steps <= odds_steps_per_one() || steps > kLargestOdds * odds_steps_per_one())
        return false;
    return std::from_chars(text, end, odds).ec == std::errc();
}

// Lengths separated by commas, each added to those of earlier --tail options.
bool read_tails(const char* text, std::vector<Count>& tails)
{
    for (;;) {
        const char* end;
        Count tail;
        if (!read_whole_number(text, end, 1, kLongestTail, tail))
            return false;
        tails.push_back(tail);
        if (*end == '\0')
            return true;
        if (*end != ',')
            return false;
        text = end + 1;
    }
}

// An argument as the messages show it: escaped as the report shows a name, so that an escape
// sequence typed or pasted into the command line never reaches the terminal.
std::string quoted(std::string_view text)
{
    std::string result = "'";
    result += escaped_name(text);
    result += '\'';
    return result;
}

// The message for a value `text` of `option` that is not `what` the option takes.
std::string value_error(const char* option, const char* text, const std::string& what)
{
    return std::string(option) + encoded<" の値 "> + quoted(text) + encoded<" は"> + what;
}

// A whole number from `least` to `most` and nothing after it, as the value of `option`; else the
// message that says what it must be.
std::string read_whole_value(const char* option, const char* text, Count least, Count most,
                             Count& value)
{
    const char* end;
    if (read_whole_number(text, end, least, most, value) && *end == '\0')
        return "";
    return value_error(option, text,
                       std::to_string(least) + encoded<"から"> + std::to_string(most) +
                           encoded<"までの整数ではありません">);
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
        return encoded<"オプション "> + quoted(argv[optind - 1]) + encoded<" は値を取りません">;
    if (optopt != 0)
        return encoded<"不明なオプション "> + quoted(std::string("-") + static_cast<char>(optopt));
    return encoded<"不明なオプション "> + quoted(argv[optind - 1]);
}

// What no single run can do: a comparison draws no one histogram, and reads standard input for
// one of its samples at most; bins are only of the table.
std::string conflict_error(const StatOptions& options)
{
    if (options.bin_width != 0 && !options.histogram)
        return encoded<"--bin-width は --histogram とだけ使えます">;
    if (options.compared_files.empty())
        return "";
    if (options.histogram)
        return encoded<"--compare と --histogram は同時に使えません">;
    if (options.svg_path != nullptr)
        return encoded<"--compare と --svg は同時に使えません">;
    if (reads_standard_input(options.compared_files) && reads_standard_input(options.files))
        return encoded<"標準入力は比較する一方の側でしか読めません">;
    return "";
}

// The day's table is a section of the report, with files or alone. A comparison names no runs,
// which placing a file's day takes.
std::string day_conflict_error(const StatOptions& options)
{
    if (options.day_spins == 0)
        return "";
    if (!options.compared_files.empty())
        return encoded<"--compare と --day は同時に使えません">;
    if (options.histogram)
        return encoded<"--day と --histogram は同時に使えません">;
    if (options.svg_path != nullptr && options.files.empty())
        return encoded<"--day だけでは --svg に描くはまりがありません">;
    return "";
}

}  // namespace

StatCommandLine read_stat_command_line(int argc, char** argv)
{
    StatCommandLine line;
    StatOptions& options = line.options;
    // Messages are this program's own; 0 makes getopt start afresh, as every call must.
    opterr = 0;
    optind = 0;
    for (;;) {
        int code = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        case kOdds:
            if (!read_odds(optarg, options.odds))
                return bad(line, value_error("--odds", optarg,
                                             kSmallestOddsText + std::string(encoded<"から">) +
                                                 std::to_string(kLargestOdds) +
                                                 encoded<"までの小数点以下"> +
                                                 std::to_string(kOddsDecimals) +
                                                 encoded<"桁までの数ではありません">));
            break;
        case kTail:
            if (!read_tails(optarg, options.tails))
                return bad(line, value_error("--tail", optarg,
                                             encoded<"1から"> + std::to_string(kLongestTail) +
                                                 encoded<"までの整数をコンマで区切ったものではありません">));
            break;
        case kHistogram:
            options.histogram = true;
            break;
        case kBinWidth:
            if (std::string error = read_whole_value("--bin-width", optarg, 1, kWidestBin, options.bin_width); !error.empty())
                return bad(line, error);
            break;
        case kNoPlot:
            options.text_plot = false;
            break;
        case kNumbers:
            options.numbers = true;
            break;
        case kCompare:
            options.compared_files.push_back(optarg);
            break;
        case kSvg:
            if (*optarg == '\0')
                return bad(line, encoded<"--svg にはファイル名が必要です">);
            options.svg_path = optarg;
            break;
        case kNoReplay:
            line.options.replay = false;
            break;
        case kDay:
            if (std::string error = read_whole_value("--day", optarg, 1, kLongestDay, options.day_spins); !error.empty())
                return bad(line, error);
            break;
        case 'h':
        case kHelp:
            line.request = StatRequest::help;
            return line;
        case kVersion:
            line.request = StatRequest::version;
            return line;
        case ':':
            return bad(line, encoded<"オプション "> + quoted(argv[optind - 1]) +
                                 encoded<" には値が必要です">);
        default:
            return bad(line, unknown_option_error(argv));
        }
    }
    for (int i = optind; i < argc; ++i)
        options.files.push_back(argv[i]);
    std::string conflict = conflict_error(options);
    if (conflict.empty())
        conflict = day_conflict_error(options);
    if (!conflict.empty())
        return bad(line, conflict);
    return line;
}
