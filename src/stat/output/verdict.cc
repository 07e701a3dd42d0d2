/*
 * Writes the closing lines of a report: a verdict picked by the p-value with the test's figures
 * after it, or, where there was no test, the reason for that. The caller chooses the set of
 * sentences, so one path serves both the fit to a law and the comparison of two samples.
 */
#include "stat/output/verdict.h"

#include "common/text_encoding.h"

namespace {

constexpr double kStrictLevel = 0.01;
constexpr double kUsualLevel = 0.05;

void write_verdict(std::FILE* out, const Verdicts& verdicts, double p_value)
{
    // A p-value that could not be worked out has no verdict.
    if (!(p_value >= 0))
        return;
    // A p-value of exactly 0.01 falls in the middle case and one of exactly 0.05 holds. The
    // unrounded value decides, so 0.00996 departs although write_test prints it as 0.0100.
    const char* verdict = p_value < kStrictLevel  ? verdicts.departs
                          : p_value < kUsualLevel ? verdicts.departs_at_5
                                                  : verdicts.holds;
    // The sentences contain plain percent signs, so they must not be used as a printf format.
    std::fputs(verdict, out);
}

void write_test(std::FILE* out, const FitTest& test)
{
    std::fprintf(out, encoded<"カイ二乗＝%.2f（自由度%d）　p＝%.4f\n">, test.chi_square,
                 test.degrees_of_freedom, test.p_value);
}

}  // namespace

// Whether the sample departs from the law, and whether two samples depart from each other.
const Verdicts kFitVerdicts = {
    encoded<"判定：1%水準でも5%水準でも、理論の分布からずれています.\n">,
    encoded<"判定：5%水準では理論の分布からずれていますが、1%水準ではそうとは言えません.\n">,
    encoded<"判定：5%水準でも1%水準でも、理論の分布からずれているとは言えません.\n">,
};
const Verdicts kHomogeneityVerdicts = {
    encoded<"判定：1%水準でも5%水準でも、ＡとＢの分布は違っています.\n">,
    encoded<"判定：5%水準ではＡとＢの分布は違っていますが、1%水準ではそうとは言えません.\n">,
    encoded<"判定：5%水準でも1%水準でも、ＡとＢの分布が違っているとは言えません.\n">,
};

void write_conclusion(std::FILE* out, bool has_test, const FitTest& test, const Verdicts& verdicts,
                      const std::string& reason)
{
    std::fputs("\n", out);
    // A reason counts only without a test, and it must bring its own line feed.
    if (!has_test && !reason.empty()) {
        std::fputs(reason.c_str(), out);
        return;
    }
    if (!has_test) {
        std::fprintf(out, encoded<"カイ二乗検定にははまりが%lld個以上必要です.\n">,
                     kFewestIntervalsForFit);
        return;
    }
    write_verdict(out, verdicts, test.p_value);
    write_test(out, test);
}
