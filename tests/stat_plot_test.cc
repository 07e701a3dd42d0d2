// The plot: its whole text for a small sample, and that a strict XML parser accepts it and
// librsvg draws it, for ordinary samples and for ones that stretch its axes.
#include "stat/output/svg_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "stat_helpers.h"

namespace {

// drawone -s1 -w12: twelve bars of 20 spins up to the law's 99.9 % quantile, 1379, so 69 bars
// and ticks every 200 spins; counts from 0.1 to 10, above the highest bar of 2.
// drawone -s1 -w12, with the law of drawone's lap of the cycle as a second, dashed line.
TEST(StatPlot, DrawsTheBarsAndTheLawAsTheFileInTheRepositoryShows)
{
    std::string expected = plot_of_twelve_hits();
    ASSERT_FALSE(expected.empty());
    LapLaw lap = lap_law(Program::drawone);
    EXPECT_EQ(expected, make_plot_svg(law_for_odds(200), counts_of(kOneSeedOneIntervals), &lap));
}

// One interval of 9223372036854775000 spins at 1/3: the most bars, 250, each 36893488147419100
// spins wide, the last holding the interval; ticks every 2 x 10^18 spins; and the legend without
// the generator's line.
TEST(StatPlot, StretchesItsSpinAxisToAnIntervalNear2To63AsTheFileInTheRepositoryShows)
{
    std::string expected = read_file(std::string(DRAW_TEST_DATA) + "/plot_interval_near_2_to_63.svg");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, make_plot_svg(law_for_odds(3), counts_of({9223372036854775000})));
}

std::string tool_path(const std::string& name)
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return "";
}

struct Sample {
    const char* what;
    Count odds;
    std::vector<Count> intervals;
};

std::vector<Sample> samples()
{
    std::vector<Sample> samples = {
        {"twelve hits", 200, kOneSeedOneIntervals},
        {"one interval", 200, {1}},
        {"an interval of 14 digits", 2, {1, 2, 1, 3, 99999999999999}},
        {"odds of a billion", 1000000000, {5, 3000000000}},
        {"an interval near 2^63", 3, {9223372036854775000}},
    };
    Sample many = {"ten thousand hits", 200, {}};
    for (Count i = 0; i < 10000; ++i)
        many.intervals.push_back(1 + (i * 7919) % 1400);
    samples.push_back(many);
    return samples;
}

// Writes the plot of every sample into a folder of its own and runs `tool` on it with the
// arguments `arguments` gives for the plot's path and the folder; `check` looks at the folder.
template <class Arguments, class Check>
void run_on_every_plot(const std::string& tool, Arguments arguments, Check check)
{
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.what);
        TemporaryFolder folder;
        std::string path = folder.file("plot.svg");
        ASSERT_TRUE(write_plot_file(path.c_str(), law_for_odds(sample.odds),
                                    counts_of(sample.intervals), stderr));
        ProgramResult result = run_program(tool, arguments(path, folder));
        EXPECT_EQ("", result.out + result.err);
        EXPECT_EQ(0, result.status);
        check(folder);
    }
}

TEST(StatPlot, IsWellFormedXml)
{
    std::string xmllint = tool_path("xmllint");
    if (xmllint.empty())
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    run_on_every_plot(
        xmllint,
        [](const std::string& path, const TemporaryFolder&) {
            return std::vector<std::string>{"--noout", path};
        },
        [](const TemporaryFolder&) {});
}

// The size of a PNG image, from the header chunk right after the signature.
std::string png_signature_and_size(const std::string& png)
{
    if (png.size() < 24)
        return "too short";
    auto word = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        return std::to_string(value);
    };
    return png.substr(0, 8) + png.substr(12, 4) + " " + word(16) + "x" + word(20);
}

TEST(StatPlot, RendersWithLibrsvg)
{
    std::string rsvg = tool_path("rsvg-convert");
    if (rsvg.empty())
        GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    run_on_every_plot(
        rsvg,
        [](const std::string& path, const TemporaryFolder& folder) {
            return std::vector<std::string>{path, "-o", folder.file("plot.png")};
        },
        [](const TemporaryFolder& folder) {
            EXPECT_EQ("\x89PNG\r\n\x1a\nIHDR 800x500",
                      png_signature_and_size(read_file(folder.file("plot.png"))));
        });
}

}  // namespace
