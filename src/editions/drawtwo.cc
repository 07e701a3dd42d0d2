// drawtwo's edition and its run: built here and nowhere else, so that drawone holds none of them.
// Its kernel is chosen in drawtwo_kernel.cc.
#include "common/screen_texts.h"
#include "common/text_encoding.h"
#include "editions/editions.h"
#include "sim/lottery.h"
#include "sim/run_loop.h"

template void run_simulation<TwoStageLottery>(const RunOptions&, const PostHitHook&,
                                              RandomSource&);

const Edition kDrawTwo = {
    "drawtwo",
    encoded<kDrawTwoLabel>,
    Colour::red,
    run_simulation<TwoStageLottery>,
};
