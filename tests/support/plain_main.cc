// `draw_plain one ARGUMENTS` runs as drawone would, `draw_plain two ARGUMENTS` as drawtwo, the
// straightforward way.
#include <cstdio>
#include <cstring>

#include "front/program.h"
#include "plain_program.h"

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "one") != 0 && std::strcmp(argv[1], "two") != 0)) {
        std::fputs("usage: draw_plain one|two [drawone or drawtwo arguments]\n", stderr);
        return 1;
    }
    const Edition& edition = std::strcmp(argv[1], "one") == 0 ? kPlainDrawOne : kPlainDrawTwo;
    argv[1] = argv[0];
    return run_program(argc - 1, argv + 1, edition);
}
