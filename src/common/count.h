#pragma once

// Counts are 64-bit so that runs of billions of spins keep exact totals and intervals.
using Count = long long;
