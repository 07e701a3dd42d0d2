#include "common/text_encoding.h"
#include "editions/editions.h"
#include "sim/lottery.h"
#include "sim/run.h"

const Edition kDrawTwo = {
    "drawtwo",
    encoded<"ＲＯＵＮＤ・２－Ｂ">,
    Colour::red,
    run_simulation<TwoStageLottery>,
};
