#include "stat/output/run_odds.h"

#include <string>

#include "common/text_encoding.h"
#include "stat/figures/hit_chance.h"

namespace {

// 1/x with two decimals, as machines' odds are read, in room enough for a billion.
constexpr int kOddsRoom = 12;

std::string odds_of_chance(double chance)
{
    double odds = 1 / chance;
    return "1/" + fitted(formatted("%.2f", odds), odds, kOddsRoom);
}

}  // namespace

// The interval is written from its highest chance to its lowest, the shorter odds first.
void write_run_odds(std::FILE* out, const Law& law, const Heading& sample_name,
                    Count hits, Count spins)
{
    HitChance chance = hit_chance(hits, spins);
    std::string of_sample = sample_name.text.empty() ? "" : sample_name.text + encoded<"の">;
    std::string confidence = formatted("%.0f%%", kHitChanceConfidence * kPercent);
    std::fprintf(out, encoded<"　%s当り確率：%s（%sの範囲：%s～%s）\n">, of_sample.c_str(),
                 odds_of_chance(chance.observed).c_str(), confidence.c_str(),
                 odds_of_chance(chance.highest).c_str(), odds_of_chance(chance.lowest).c_str());
    bool inside = chance.lowest <= law.p && law.p <= chance.highest;
    std::fprintf(out,
                 inside ? encoded<"　理論の1/%sは%s範囲に入ります.\n">
                        : encoded<"　理論の1/%sは%s範囲に入りません.\n">,
                 odds_text(law.odds).c_str(),
                 sample_name.text.empty() ? encoded<"この"> : of_sample.c_str());
}
