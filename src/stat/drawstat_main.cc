/*
 * Hands the command line to run_drawstat and returns its result as exit status.
 */
#include "stat/program.h"

int main(int argc, char** argv)
{
    return run_drawstat(argc, argv);
}
