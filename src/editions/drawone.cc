#include "common/shift_jis.h"
#include "editions/edition.h"
#include "sim/lottery.h"
#include "sim/run.h"

const Edition kDrawOne = {
    "drawone",
    sjis<"ＲＯＵＮＤ・２－Ａ">,
    Colour::yellow,
    run_simulation<SingleStageLottery>,
};
