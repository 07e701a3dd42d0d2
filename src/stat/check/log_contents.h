#pragma once
#include "common/count.h"
#include "stat/read/label.h"
#include "stat/read/records.h"

// What a run's lines hold, as far as the check has accepted them: what the steps after it (the
// replay of the run, the pooled statistics) may rely on, without the check's own state.
struct LogContents {
    Layout layout = Layout::none;
    LabelEncoding encoding = LabelEncoding::unknown;

    // The intervals accepted.
    Count intervals = 0;
    Count spins = 0;
    Count longest = 0;
    // The spins at the end of the run, when a padded last row gave them.
    Count final_spins = -1;

    // The blank line that begins the totals has been read.
    bool totals_begun = false;
    // The closing totals, as their lines give them; -1 until their line has been read.
    Count summary_spins = -1;
    Count summary_hits = -1;
    Count summary_longest = -1;
};
