#include "common/shift_jis.h"
#include "editions/edition.h"
#include "sim/lottery.h"
#include "sim/run.h"

const Edition kDrawTwo = {
    "drawtwo",
    sjis<"ＲＯＵＮＤ・２－Ｂ">,
    Colour::red,
    run_simulation<TwoStageLottery>,
};
