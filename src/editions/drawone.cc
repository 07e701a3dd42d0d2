// drawone's edition and its run: built here and nowhere else, so that drawtwo holds none of them.
// Its kernel is chosen in drawone_kernel.cc.
#include "common/screen_texts.h"
#include "common/text_encoding.h"
#include "editions/editions.h"
#include "sim/lottery.h"
#include "sim/run_loop.h"

template void run_simulation<SingleStageLottery>(const RunOptions&, const PostHitHook&,
                                                 RandomSource&);

const Edition kDrawOne = {
    "drawone",
    encoded<kDrawOneLabel>,
    Colour::yellow,
    run_simulation<SingleStageLottery>,
};
