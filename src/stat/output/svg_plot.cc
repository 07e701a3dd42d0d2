#include "stat/output/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <vector>

#include "common/text_encoding.h"
#include "stat/base/messages.h"
#include "stat/figures/bars.h"
#include "stat/output/safe_file.h"
#include "stat/output/text_cells.h"

namespace {

// The picture: a plot area with room on the left for the count labels, below for the spin
// labels and the axis title, and above for the title.
constexpr double kWidth = 800;
constexpr double kHeight = 500;
constexpr double kLeft = 90;
constexpr double kRight = 770;
constexpr double kTop = 62;
constexpr double kBottom = 420;
constexpr double kTickLength = 6;

// Bars are odds/10 spins wide at the nearest spin, 20 at 1/200: narrow enough to show the shape of the law, wide
// enough that each holds a count worth a logarithmic axis. Beyond this many bars they widen.
constexpr Count kBinsPerOdds = 10;
constexpr Count kMostBars = 250;
constexpr int kSpinTicksWanted = 8;

constexpr const char* kFontFamily =
    "'IPAexGothic', 'IPAGothic', 'Noto Sans CJK JP', 'Hiragino Sans', 'Yu Gothic', 'Meiryo', "
    "'DejaVu Sans', sans-serif";
constexpr const char* kBarColour = "#4e79a7";
constexpr const char* kLawColour = "#d62728";
// Dashed, as the generator's law and the ideal one nearly cover each other.
constexpr const char* kCycleColour = "#2ca02c";
constexpr const char* kCycleDashes = "stroke-dasharray=\"7 5\" ";
constexpr const char* kAxisColour = "#333333";
constexpr const char* kGridColour = "#dddddd";

__attribute__((format(printf, 2, 3))) void append(std::string& svg, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    svg += formatted_list(format, values);
    va_end(values);
}

// A count with a comma between each group of three digits, as a title reads best.
std::string grouped(Count value)
{
    std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

Bars make_bars(const Law& law, const IntervalCounts& counts)
{
    Count width = std::max<Count>(1, nearest_spin(law.odds / kBinsPerOdds));
    Count bars = divide_rounding_up(shown_spins(law, counts), width);
    if (bars > kMostBars)
        width *= divide_rounding_up(bars, kMostBars);
    return count_in_bars(law, counts, width);
}

// The axes' scales: spins from 0 to the end of the last bar, and counts from 0.1, a decade
// below the smallest count a bar can have, to a little above the highest bar or point, and at
// least to 10, so that a small run's bars stand below a labelled line.
struct Scales {
    double spins_end;
    int lowest_decade;
    double top_decades;  // log10 of the count at the top of the plot area
};

constexpr int kLowestDecade = -1;
constexpr double kHeadroomDecades = 0.15;
constexpr double kLeastTopDecades = 1;

// The lap's intervals in the bars; none is longer than the lap's longest.
std::vector<double> cycle_bars(const LapLaw& lap, Count intervals, const Bars& bars)
{
    std::vector<double> expected(bars.expected.size(), 0);
    double n = static_cast<double>(intervals);
    for (Count k = 1; k <= lap.counts.longest; ++k) {
        std::size_t bar = static_cast<std::size_t>((k - 1) / bars.width);
        if (bar < expected.size())
            expected[bar] += n * lap_share_equal_to(lap, k);
    }
    return expected;
}

Scales make_scales(const Bars& bars, const std::vector<double>& cycle)
{
    double highest = 1;
    for (Count count : bars.observed)
        highest = std::max(highest, static_cast<double>(count));
    for (const std::vector<double>* line : {&bars.expected, &cycle})
        for (double expected : *line)
            highest = std::max(highest, expected);
    return {static_cast<double>(bars.width) * static_cast<double>(bars.observed.size()),
            kLowestDecade, std::max(std::log10(highest) + kHeadroomDecades, kLeastTopDecades)};
}

double x_of(const Scales& scales, double spins)
{
    return kLeft + (kRight - kLeft) * spins / scales.spins_end;
}

// A count below the axis is drawn just under it, where the plot area clips it.
double y_of(const Scales& scales, double count)
{
    double decades = count > 0 ? std::log10(count) : scales.lowest_decade - 1;
    decades = std::max(decades, scales.lowest_decade - 1.0);
    return kBottom - (kBottom - kTop) * (decades - scales.lowest_decade) /
                         (scales.top_decades - scales.lowest_decade);
}

// A readable width of at least a whole spin, so that about kSpinTicksWanted ticks span the axis.
double spin_tick_step(double spins_end)
{
    Count rough = static_cast<Count>(std::ceil(spins_end / kSpinTicksWanted));
    return static_cast<double>(readable_width(rough));
}

std::string decade_label(int decade)
{
    if (decade >= 0)
        return grouped(static_cast<Count>(std::llround(std::pow(10, decade))));
    return formatted("%.*f", -decade, std::pow(10, decade));
}

void append_start(std::string& svg, const Law& law, const IntervalCounts& counts)
{
    append(svg, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    append(svg,
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%.0f\" "
           "height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\">\n",
           kWidth, kHeight, kWidth, kHeight);
    append(svg, "<title>%s</title>\n", utf8<"はまりの分布">);
    append(svg, "<defs><clipPath id=\"plot-area\"><rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" "
                "height=\"%.0f\"/></clipPath></defs>\n",
           kLeft, kTop, kRight - kLeft, kBottom - kTop);
    append(svg, "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
    append(svg, "<g font-family=\"%s\" fill=\"%s\">\n", kFontFamily, kAxisColour);
    append(svg,
           "<text x=\"%.0f\" y=\"32\" font-size=\"19\" text-anchor=\"middle\">",
           (kLeft + kRight) / 2);
    append(svg, utf8<"はまり%s個の分布（当り確率1/%sの理論値と比較）">,
           grouped(counts.intervals).c_str(), odds_text(law.odds).c_str());
    append(svg, "</text>\n");
}

void append_count_axis(std::string& svg, const Scales& scales)
{
    for (int decade = scales.lowest_decade; decade <= scales.top_decades; ++decade) {
        double y = y_of(scales, std::pow(10, decade));
        append(svg,
               "<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"%s\"/>\n",
               kLeft, y, kRight, y, kGridColour);
        append(svg, "<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"%s\"/>\n",
               kLeft - kTickLength, y, kLeft, y, kAxisColour);
        append(svg,
               "<text x=\"%.0f\" y=\"%.1f\" font-size=\"13\" text-anchor=\"end\">%s</text>\n",
               kLeft - kTickLength - 4, y + 4.5, decade_label(decade).c_str());
        // Short ticks at 2 to 9 times the decade show the axis to be logarithmic.
        for (int multiple = 2; multiple < 10; ++multiple) {
            double count = multiple * std::pow(10, decade);
            if (std::log10(count) > scales.top_decades)
                break;
            double minor = y_of(scales, count);
            append(svg,
                   "<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"%s\"/>\n",
                   kLeft - kTickLength / 2, minor, kLeft, minor, kAxisColour);
        }
    }
    append(svg,
           "<text transform=\"translate(24 %.0f) rotate(-90)\" font-size=\"15\" "
           "text-anchor=\"middle\">%s</text>\n",
           (kTop + kBottom) / 2, utf8<"度数（対数目盛）">);
}

void append_spin_axis(std::string& svg, const Scales& scales, const Bars& bars)
{
    double step = spin_tick_step(scales.spins_end);
    for (double spins = 0; spins <= scales.spins_end + 0.5; spins += step) {
        double x = x_of(scales, spins);
        append(svg, "<line x1=\"%.1f\" y1=\"%.0f\" x2=\"%.1f\" y2=\"%.0f\" stroke=\"%s\"/>\n", x,
               kBottom, x, kBottom + kTickLength, kAxisColour);
        append(svg,
               "<text x=\"%.1f\" y=\"%.0f\" font-size=\"13\" text-anchor=\"middle\">%.0f</text>\n",
               x, kBottom + kTickLength + 15, spins);
    }
    append(svg, "<text x=\"%.0f\" y=\"%.0f\" font-size=\"15\" text-anchor=\"middle\">",
           (kLeft + kRight) / 2, kHeight - 30);
    append(svg, utf8<"はまり（回転数、棒の幅%lld回転）">, bars.width);
    append(svg, "</text>\n");
    append(svg,
           "<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" "
           "stroke=\"%s\"/>\n",
           kLeft, kTop, kRight - kLeft, kBottom - kTop, kAxisColour);
}

void append_bars(std::string& svg, const Scales& scales, const Bars& bars)
{
    append(svg, "<g clip-path=\"url(#plot-area)\" fill=\"%s\" fill-opacity=\"0.75\" "
                "stroke=\"white\" stroke-width=\"0.5\">\n",
           kBarColour);
    double bar_width = static_cast<double>(bars.width);
    for (std::size_t bar = 0; bar < bars.observed.size(); ++bar) {
        if (bars.observed[bar] == 0)
            continue;
        double left = x_of(scales, static_cast<double>(bar) * bar_width);
        double right = x_of(scales, static_cast<double>(bar + 1) * bar_width);
        double top = y_of(scales, static_cast<double>(bars.observed[bar]));
        append(svg, "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\"/>\n", left, top,
               right - left, kBottom - top);
    }
    append(svg, "</g>\n");
}

// Through the middle of every bar, where it compares with the bar's height.
void append_line(std::string& svg, const Scales& scales, const Bars& bars,
                 const std::vector<double>& expected, const char* colour, const char* dashes)
{
    append(svg, "<polyline clip-path=\"url(#plot-area)\" fill=\"none\" stroke=\"%s\" %s"
                "stroke-width=\"2\" stroke-linejoin=\"round\" points=\"",
           colour, dashes);
    double bar_width = static_cast<double>(bars.width);
    for (std::size_t bar = 0; bar < expected.size(); ++bar)
        append(svg, "%s%.2f,%.2f", bar == 0 ? "" : " ",
               x_of(scales, (static_cast<double>(bar) + 0.5) * bar_width),
               y_of(scales, expected[bar]));
    append(svg, "\"/>\n");
}

constexpr double kLegendRowHeight = 25;

void append_legend_line(std::string& svg, double x, double y, const char* colour,
                        const char* dashes)
{
    append(svg,
           "<line x1=\"%.0f\" y1=\"%.0f\" x2=\"%.0f\" y2=\"%.0f\" stroke=\"%s\" %s"
           "stroke-width=\"2\"/>\n",
           x, y + 31, x + 26, y + 31, colour, dashes);
    append(svg, "<text x=\"%.0f\" y=\"%.0f\" font-size=\"14\">", x + 36, y + 36);
}

void append_legend(std::string& svg, const Law& law, const LapLaw* lap)
{
    double x = kRight - 200;
    double y = kTop + 14;
    double rows_below_first = lap != nullptr ? 2 : 1;
    append(svg,
           "<rect x=\"%.0f\" y=\"%.0f\" width=\"188\" height=\"%.0f\" fill=\"white\" "
           "fill-opacity=\"0.9\" stroke=\"%s\"/>\n",
           x - 10, y - 6, 31 + kLegendRowHeight * rows_below_first, kGridColour);
    append(svg,
           "<rect x=\"%.0f\" y=\"%.0f\" width=\"26\" height=\"14\" fill=\"%s\" "
           "fill-opacity=\"0.75\"/>\n",
           x, y, kBarColour);
    append(svg, "<text x=\"%.0f\" y=\"%.0f\" font-size=\"14\">%s</text>\n", x + 36, y + 12,
           utf8<"実測">);
    append_legend_line(svg, x, y, kLawColour, "");
    append(svg, utf8<"理論（当り確率1/%s）">, odds_text(law.odds).c_str());
    append(svg, "</text>\n");
    if (lap == nullptr)
        return;
    append_legend_line(svg, x, y + kLegendRowHeight, kCycleColour, kCycleDashes);
    append(svg, utf8<"周期（%sの乱数）">, program_name(lap->program));
    append(svg, "</text>\n");
}

}  // namespace

std::string make_plot_svg(const Law& law, const IntervalCounts& counts, const LapLaw* lap)
{
    Bars bars = make_bars(law, counts);
    std::vector<double> cycle;
    if (lap != nullptr)
        cycle = cycle_bars(*lap, counts.intervals, bars);
    Scales scales = make_scales(bars, cycle);
    std::string svg;
    append_start(svg, law, counts);
    append_count_axis(svg, scales);
    append_bars(svg, scales, bars);
    append_line(svg, scales, bars, bars.expected, kLawColour, "");
    if (lap != nullptr)
        append_line(svg, scales, bars, cycle, kCycleColour, kCycleDashes);
    append_spin_axis(svg, scales, bars);
    append_legend(svg, law, lap);
    append(svg, "</g>\n</svg>\n");
    return svg;
}

bool write_plot_file(const char* path, const Law& law, const IntervalCounts& counts,
                     std::FILE* messages, const LapLaw* lap)
{
    return write_file_safely(path, make_plot_svg(law, counts, lap), messages);
}
