#include "common/text_encoding.h"
#include "editions/editions.h"
#include "sim/lottery.h"
#include "sim/run.h"

const Edition kDrawOne = {
    "drawone",
    encoded<"ＲＯＵＮＤ・２－Ａ">,
    Colour::yellow,
    run_simulation<SingleStageLottery>,
};
